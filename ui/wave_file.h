// A check that a sound file is a well-formed RIFF/WAVE file whose format the
// sound device plays, before it is needed at a run's end. The device is asked
// through WaveDevice, so that the check itself stays portable.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vetlomar::ui {

enum class DeviceAnswer {
  Plays,
  DoesNotPlay,
  CannotTell,  // no sound device, or none that can answer now
};

class WaveDevice {
 public:
  virtual ~WaveDevice() = default;
  // `format`: a WAVEFORMATEX as the file holds it, with its extra bytes; at
  // least 18 bytes, the size of extra bytes filled in as 0 where the file's
  // format chunk is a bare 16-byte PCM one.
  virtual DeviceAnswer Asked(std::span<const std::uint8_t> format) = 0;
};

// Why the bytes are not a playable wave file, or nothing when they are. The
// device is asked only once the file's structure holds; when it cannot tell,
// the structure alone decides: a machine without sound plays no format at
// all, and the sound is not worth refusing to start over.
std::optional<std::string> WaveFileProblem(const std::vector<std::uint8_t>& bytes,
                                           WaveDevice& device);

}  // namespace vetlomar::ui
