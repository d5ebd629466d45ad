// The eight skill cells of a capture, each named by the icon files' matcher.
// A capture holds the whole 44 by 44 icon around every cell: the cell of
// column c and row r has its 36 by 36 square at (6 + 143c, 5 + 48r) of the
// capture, its icon 4 pixels further out.
#pragma once

#include "results/path_index.h"
#include "skills/bmp_reader.h"
#include "skills/icon_set.h"

namespace vetlomar::results {

// The icon square around cell `cellNumber` in `capture`: kIconPixels
// colours, kInvalidColor where the capture does not reach.
skills::IconImage IconSquare(const skills::Picture& capture, int cellNumber);

// Every cell of a capture, as the index names them. With icon files missing
// no cell is named: a cell showing a missing file's icon could be taken for
// another.
CellNames NameCells(const skills::Picture& capture, const skills::IconFiles& icons);

// A capture as the run holds it, decoded as its file would be.
skills::Picture PictureOf(const game::CaptureImage& capture);

}  // namespace vetlomar::results
