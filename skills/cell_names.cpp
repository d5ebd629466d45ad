/*
 * Names a capture's cells by cutting the icon square around each and passing it to the matcher.
 * NameCells then folds the matcher's verdict into a CellName. An icon index survives only where
 * the match is exact or near.
 */
#include "skills/cell_names.h"

#include <algorithm>

#include "skills/condition_slots.h"
#include "skills/icon_match.h"

namespace vetlomar::skills {

IconImage IconSquare(const Picture& capture, int cellNumber) {
  const CellOrigin cell = CellOriginOf(cellNumber);
  // Cell 1's square starts at (2, 1) of the capture, cell 5's at (145, 1).
  const int left = cell.x - kTemplateInset - game::kCaptureLeft;
  const int top = cell.y - kTemplateInset - game::kCaptureTop;
  IconImage square;
  square.reserve(kIconPixels);
  for (int y = 0; y < kIconSide; ++y)
    for (int x = 0; x < kIconSide; ++x) square.push_back(capture.PixelAt(left + x, top + y));
  return square;
}

CellNames NameCells(const Picture& capture, const IconFiles& icons) {
  CellNames names{};
  if (icons.Loaded() != kIconCount) return names;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const IconImage square = IconSquare(capture, cell);
    const CellMatch match = Recognise(square, icons);
    CellName& name = names[static_cast<std::size_t>(cell - 1)];
    switch (match.kind) {
      case Recognition::Exact: name = {CellName::Kind::Exact, match.icon}; break;
      case Recognition::Near: name = {CellName::Kind::Near, match.icon}; break;
      // Two files fit, so the index is dropped rather than guessed.
      case Recognition::TooClose: name = {CellName::Kind::Unknown, -1}; break;
      case Recognition::NoIcon:
        // The name stays Empty unless the frame alone fits some icon file.
        if (FramedLikeAnIcon(square, icons)) name = {CellName::Kind::Unknown, -1};
        break;
    }
  }
  return names;
}

bool AnyNamed(const CellNames& cells) {
  return std::any_of(cells.begin(), cells.end(), [](const CellName& cell) { return cell.Named(); });
}

}  // namespace vetlomar::skills
