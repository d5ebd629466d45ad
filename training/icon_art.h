// The training game's own skill icons and sound, generated rather than stored:
// the icon files of a run directory and the training game's window are drawn
// from the same function, so a cell on screen equals its file pixel for pixel.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/game_port.h"

namespace vetlomar::training {

using game::To565;  // the colours of a 16-bit 5-6-5 display

inline constexpr int kIconSize = 44;
inline constexpr int kIconBorder = 4;  // the frame around the 36 by 36 inner square

using IconPixels = std::array<std::uint32_t, kIconSize * kIconSize>;

// Skill `number` (1 to 28) at `level` (0 to 2), as COLORREFs (red in the lowest
// byte), row-major, top row first. Each skill has its own hue and its number
// drawn as a glyph; one to three lit bars below the number show the level.
IconPixels SkillIcon(int number, int level);

// A complete RIFF/WAVE file: a short mono 16-bit PCM beep.
std::vector<std::uint8_t> BlipWave();

}  // namespace vetlomar::training
