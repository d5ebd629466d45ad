// A check that a sound file is a RIFF/WAVE file of PCM samples that the
// system's simple player can take, before it is needed at a run's end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vetlomar::ui {

// Why the bytes are not a playable PCM wave file, or nothing when they are.
std::optional<std::string> WaveFileProblem(const std::vector<std::uint8_t>& bytes);

}  // namespace vetlomar::ui
