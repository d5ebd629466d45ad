// Windows bitmap files as we write them, the run's captures and the icon
// files alike: file header, 40-byte information header, colour table at 8
// bits or less, rows bottom-up.
#pragma once

#include <cstdint>
#include <vector>

#include "game/game_port.h"

namespace vetlomar::skills {

inline constexpr std::uint32_t kBmpHeadersSize = 14 + 40;

// The whole file for `image`. The image's rows must already be in file order.
std::vector<std::uint8_t> EncodeBmp(const game::CaptureImage& image);

// A 24-bit image from top-down COLORREF pixels (row-major), as the icon files are.
game::CaptureImage ImageFromColors(const std::vector<game::ColorRef>& topDown, int width,
                                   int height, int bitCount);

}  // namespace vetlomar::skills
