// The end-of-run sound: the whole file read and checked at start-up, played
// from memory so that a later change of the file cannot break a run's end.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/form_services.h"
#include "ui/wave_file.h"

namespace vetlomar::ui {

// The wave mapper, which the player's sounds go through, asked whether it
// would open a format (waveOutOpen with WAVE_FORMAT_QUERY); it takes in the
// formats that the installed codecs can turn into one a device plays.
class Win32WaveDevice final : public WaveDevice {
 public:
  DeviceAnswer Asked(std::span<const std::uint8_t> format) override;
};

class Win32SoundPlayer final : public SoundPlayer {
 public:
  Win32SoundPlayer() = default;
  ~Win32SoundPlayer() override;
  Win32SoundPlayer(const Win32SoundPlayer&) = delete;
  Win32SoundPlayer& operator=(const Win32SoundPlayer&) = delete;

  std::optional<std::string> Open(const std::string& fileName) override;
  void Play() override;

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace vetlomar::ui
