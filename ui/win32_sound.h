// The end-of-run sound: the whole file read and checked at start-up, played
// from memory so that a later change of the file cannot break a run's end.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/form_services.h"

namespace vetlomar::ui {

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
