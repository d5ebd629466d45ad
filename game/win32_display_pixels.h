// A rectangle of a window's pixels read in one transfer, each exactly as
// GetPixel reads it, at the display's own depth; and the colour bits that
// display keeps.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/game_port.h"

namespace vetlomar::game {

class DisplayPixels {
 public:
  // The one of this process: what it learns of the display (its pixel format
  // costs DirectDraw a second to tell under Wine) holds for every run.
  static DisplayPixels& Shared();

  // Row by row from the top; kInvalidColor outside the DC's visible region.
  // Empty where one transfer cannot be made.
  std::vector<ColorRef> Read(HDC dc, int left, int top, int width, int height);
  ColorRef KeptBits(HDC dc);

  // A display below 24 bits: where each channel sits in its pixels, and what
  // GetPixel has been seen to report for each value of each channel.
  struct HighColor {
    int bits = 0;                          // the display's bits a pixel
    std::array<std::uint32_t, 3> masks{};  // red, green, blue
    std::array<int, 3> shifts{};
    std::array<std::array<std::int16_t, 256>, 3> widened{};  // -1: not seen yet

    ColorRef KeptBits() const;
  };

 private:
  HighColor* HighColorOf(HDC dc);

  std::optional<HighColor> highColor_;  // of the display last asked about
};

}  // namespace vetlomar::game
