#include "skills/cell_checks.h"

#include <array>
#include <vector>

namespace vetlomar::skills {
namespace {

// Pixel (x, y) of a cell, wherever it comes from, compared on the bits the
// display keeps (`compared`): a display of fewer than 24 bits cannot show the
// icon files' full colours, and shows each of them as the one it keeps.
template <typename ReadPixel>
bool CellMatches(const TSkillTemplate& skillTemplate, game::ColorRef compared, ReadPixel read) {
  // Column by column, as the template is stored; the first difference ends
  // the cell, so a cell that differs at once costs one read.
  for (int x = 0; x < kTemplateSide; ++x) {
    for (int y = 0; y < kTemplateSide; ++y) {
      if (((read(x, y) ^ skillTemplate.At(x, y)) & compared) != 0) return false;
    }
  }
  return true;
}

using CellSet = std::array<bool, kCellCount>;  // [n - 1] for cell n
constexpr CellSet kEveryCell = {true, true, true, true, true, true, true, true};

// The cells of `cells` compared; the others do not match.
// Cell n's top left in the window: its 800 by 600 place moved by `offset`.
CellOrigin WindowOriginOf(int cellNumber, game::ScreenOffset offset) {
  const CellOrigin origin = CellOriginOf(cellNumber);
  return {origin.x + offset.x, origin.y + offset.y};
}

template <typename ReadWindowPixel>
TCellVerdict ScanCells(const TSkillTemplate& skillTemplate, game::ColorRef compared,
                       const CellSet& cells, game::ScreenOffset offset, ReadWindowPixel read) {
  TCellVerdict verdict;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const auto at = static_cast<std::size_t>(cell - 1);
    if (!cells[at]) continue;
    const CellOrigin origin = WindowOriginOf(cell, offset);
    verdict.flags[at] = CellMatches(skillTemplate, compared,
                                    [&](int x, int y) { return read(origin.x + x, origin.y + y); });
  }
  return verdict;
}

TCellVerdict ScanPointByPoint(game::GamePort& port, game::DcHandle dc,
                              const TSkillTemplate& skillTemplate, game::ColorRef compared,
                              game::ScreenOffset offset, const CellSet& cells = kEveryCell) {
  return ScanCells(skillTemplate, compared, cells, offset,
                   [&](int x, int y) { return port.GetPixel(dc, x, y); });
}

// Each cell's first pixel point by point, and only if one of them matches,
// the area in one transfer for the cells still open: most templates differ
// from most cells at once, and eight reads cost less than a transfer. Where
// the area cannot be read at once, the open cells go on point by point with
// their early stops, never with a read of every point.
TCellVerdict ScanArea(game::GamePort& port, game::DcHandle dc,
                      const TSkillTemplate& skillTemplate, game::ColorRef compared,
                      game::ScreenOffset offset) {
  CellSet open{};
  bool anyOpen = false;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const CellOrigin origin = WindowOriginOf(cell, offset);
    const game::ColorRef first = port.GetPixel(dc, origin.x, origin.y);
    open[static_cast<std::size_t>(cell - 1)] = ((first ^ skillTemplate.At(0, 0)) & compared) == 0;
    anyOpen = anyOpen || open[static_cast<std::size_t>(cell - 1)];
  }
  if (!anyOpen) return {};
  const int left = kCellsLeft + offset.x;
  const int top = kCellsTop + offset.y;
  const std::vector<game::ColorRef> area =
      port.ReadPixels(dc, left, top, kCellsWidth, kCellsHeight);
  if (area.size() != static_cast<std::size_t>(kCellsWidth) * kCellsHeight) {
    return ScanPointByPoint(port, dc, skillTemplate, compared, offset, open);
  }
  return ScanCells(skillTemplate, compared, open, offset, [&](int x, int y) {
    return area[static_cast<std::size_t>(y - top) * kCellsWidth +
                static_cast<std::size_t>(x - left)];
  });
}

}  // namespace

int TCellVerdict::LowestMatch() const {
  for (int cell = 1; cell <= kCellCount; ++cell) {
    if (Matches(cell)) return cell;
  }
  return 0;
}

TCellVerdict ScanSkillCells(game::GamePort& port, game::DcHandle dc,
                            const TSkillTemplate& skillTemplate, PixelSource source,
                            game::ScreenOffset offset) {
  // The top byte takes part too: it tells kInvalidColor from white.
  const game::ColorRef compared = port.KeptColorBits(dc) | 0xFF000000u;
  return source == PixelSource::Area
             ? ScanArea(port, dc, skillTemplate, compared, offset)
             : ScanPointByPoint(port, dc, skillTemplate, compared, offset);
}

int CellShowing(game::GamePort& port, game::DcHandle dc, const TConditionSlot& slot,
                PixelSource source, game::ScreenOffset offset) {
  if (!slot.active) return 0;
  return ScanSkillCells(port, dc, slot.skillTemplate, source, offset).LowestMatch();
}

}  // namespace vetlomar::skills
