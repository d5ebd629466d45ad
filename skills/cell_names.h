// What the eight skill cells of a capture show, each named by the icon
// files' matcher (icon_match.h): the one naming of a path's skills that the
// run, its results and the offline index share. A capture holds the whole
// 44 by 44 icon around every cell: the cell of column c and row r has its
// 36 by 36 square at (6 + 143c, 5 + 48r) of the capture, its icon 4 pixels
// further out.
#pragma once

#include <array>

#include "skills/bmp_reader.h"
#include "skills/cell_checks.h"
#include "skills/icon_set.h"

namespace vetlomar::skills {

// What one skill cell of a capture shows.
struct CellName {
  enum class Kind {
    Empty,    // no icon
    Unknown,  // an icon that none of the icon files is
    Exact,    // icon `icon`, equal to its file's template in every pixel
    Near,     // icon `icon`, within the colour tolerance of its file
  };
  Kind kind = Kind::Empty;
  int icon = -1;  // the icon files' index, for Exact and Near

  bool Named() const { return kind == Kind::Exact || kind == Kind::Near; }
  friend bool operator==(const CellName&, const CellName&) = default;
};

using CellNames = std::array<CellName, kCellCount>;  // [n - 1] for cell n

// The icon square around cell `cellNumber` in `capture`: kIconPixels
// colours, kInvalidColor where the capture does not reach.
IconImage IconSquare(const Picture& capture, int cellNumber);

// Every cell of a capture. With icon files missing no cell is named: a cell
// showing a missing file's icon could be taken for another.
CellNames NameCells(const Picture& capture, const IconFiles& icons);

// Whether any cell is named a skill, exactly or near.
bool AnyNamed(const CellNames& cells);

}  // namespace vetlomar::skills
