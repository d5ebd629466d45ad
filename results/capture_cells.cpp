/*
 * Cuts the icon square around each skill cell out of a capture and names it by comparing it with
 * the loaded icon files. PictureOf first brings a capture held in memory into the form that
 * NameCells and IconSquare read.
 */
#include "results/capture_cells.h"

#include <variant>

#include "run/bmp_file.h"
#include "run/run_driver.h"
#include "skills/icon_match.h"

namespace vetlomar::results {

skills::IconImage IconSquare(const skills::Picture& capture, int cellNumber) {
  const skills::CellOrigin cell = skills::CellOriginOf(cellNumber);
  // From the cell's origin out to the icon's edge, then into the capture's own coordinates.
  const int left = cell.x - skills::kTemplateInset - run::kCaptureLeft;
  const int top = cell.y - skills::kTemplateInset - run::kCaptureTop;
  skills::IconImage square;
  square.reserve(skills::kIconPixels);
  // Row by row, so pixel (x, y) lands at y * kIconSide + x.
  for (int y = 0; y < skills::kIconSide; ++y)
    for (int x = 0; x < skills::kIconSide; ++x) square.push_back(capture.PixelAt(left + x, top + y));
  return square;
}

CellNames NameCells(const skills::Picture& capture, const skills::IconFiles& icons) {
  CellNames names{};
  if (icons.Loaded() != skills::kIconCount) return names;
  for (int cell = 1; cell <= skills::kCellCount; ++cell) {
    const skills::IconImage square = IconSquare(capture, cell);
    const skills::CellMatch match = skills::Recognise(square, icons);
    CellName& name = names[static_cast<std::size_t>(cell - 1)];
    switch (match.kind) {
      case skills::Recognition::Exact: name = {CellName::Kind::Exact, match.icon}; break;
      case skills::Recognition::Near: name = {CellName::Kind::Near, match.icon}; break;
      case skills::Recognition::TooClose: name = {CellName::Kind::Unknown, -1}; break;
      case skills::Recognition::NoIcon:
        // A framed square holds an icon of no file; an unframed one keeps its initial value. One
        // Unknown cell makes the choice tree disregard the path's final skills.
        if (skills::FramedLikeAnIcon(square, icons)) name = {CellName::Kind::Unknown, -1};
        break;
    }
  }
  return names;
}

skills::Picture PictureOf(const game::CaptureImage& capture) {
  auto decoded = skills::DecodeBmp(run::EncodeBmp(capture));
  if (auto* picture = std::get_if<skills::Picture>(&decoded)) return std::move(*picture);
  return {};  // a capture with no pixels names no cell
}

}  // namespace vetlomar::results
