// The eight skill cells of the game window compared, pixel by pixel and
// exactly, with the slots' templates: which cell, if any, shows a slot's
// skill. Recognition only: what a run does with the answer is the run's.
#pragma once

#include <array>

#include "game/game_port.h"
#include "game/screen_offset.h"
#include "skills/condition_slots.h"

namespace vetlomar::skills {

inline constexpr int kCellCount = 8;

struct CellOrigin {
  int x = 0;
  int y = 0;
};

// Cell number 4 x column + row + 1: cells 1-4 down the left column, 5-8 the
// right. These are the places of an 800 by 600 client area; a larger one
// shows them further in by its screen offset (game/screen_offset.h).
constexpr CellOrigin CellOriginOf(int cellNumber) {
  const int column = (cellNumber - 1) / 4;
  const int row = (cellNumber - 1) % 4;
  return {86 + 143 * column, 287 + 48 * row};
}

// The smallest rectangle that holds all eight cells.
inline constexpr int kCellsLeft = 86;
inline constexpr int kCellsTop = 287;
inline constexpr int kCellsWidth = 229 + kTemplateSide - kCellsLeft;  // to x = 264
inline constexpr int kCellsHeight = 431 + kTemplateSide - kCellsTop;  // to y = 466

struct TCellVerdict {
  std::array<bool, kCellCount> flags{};  // flags[n - 1] for cell n

  bool Matches(int cellNumber) const { return flags[static_cast<std::size_t>(cellNumber - 1)]; }
  // The lowest matching cell number, 0 when no cell matches.
  int LowestMatch() const;
  friend bool operator==(const TCellVerdict&, const TCellVerdict&) = default;
};

// How a scan gets the window's pixels. Both give the same verdicts; they
// differ only in how many trips to the window system they make.
enum class PixelSource {
  PointByPoint,  // one GetPixel per comparison, as few as the early stops allow
  Area,          // each cell's first pixel, then if need be one read of the
                 // cells' rectangle, compared in memory
};

// The source the checks use. Measured under Wine (bench-scan), at 32 and at
// 16 bits alike: eight matching cells took 1.1-2 s point by point and 2-4 ms
// by area; a scan that differs at each cell's first pixel 0.4-0.9 ms either
// way. A few milliseconds on a path that takes seconds anyway buy a worst
// case five hundred times shorter.
inline constexpr PixelSource kScanSource = PixelSource::Area;

// The cells are read at their places moved by `offset`, the screen offset of
// the window's client size.
TCellVerdict ScanSkillCells(game::GamePort& port, game::DcHandle dc,
                            const TSkillTemplate& skillTemplate,
                            PixelSource source = kScanSource, game::ScreenOffset offset = {});

// The lowest cell number whose cell shows the skill of `slot`; 0 when none
// does, and for a slot that is off, which reads no pixel at all.
int CellShowing(game::GamePort& port, game::DcHandle dc, const TConditionSlot& slot,
                PixelSource source = kScanSource, game::ScreenOffset offset = {});

}  // namespace vetlomar::skills
