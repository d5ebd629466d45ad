// Telling which icon a 44 by 44 square of the game's picture shows, around
// one skill cell: the one matcher of everything that names the icons it
// sees, the icon tool's check and capture and the index of a run's results.
//
// A square shows icon i exactly when its inner 36 by 36 equals the template
// cut from icon file i, as a run's checks compare it. Otherwise the nearest
// file names it when it is near enough, and far enough from the next: a
// 16-bit display's colour loss or something drawn over a corner still leaves
// the icon, another icon never does.
#pragma once

#include <span>

#include "game/game_port.h"
#include "skills/icon_set.h"

namespace vetlomar::skills {

// How near a square is to an icon file: the pixels of the whole 44 by 44
// where some channel differs by more than kChannelTolerance. The tolerance
// covers what a 16-bit display drops (the low 3 bits of red and blue, 2 or 3
// of green), so an icon shown in such a mode still counts as its file at
// every pixel.
inline constexpr int kChannelTolerance = 7;
// The nearest file is the icon when at most this many pixels stray (about
// 2 % of the icon: something drawn over a corner, never another icon) and
// the second nearest strays at this margin more; otherwise the two are too
// close to call.
inline constexpr int kMostStrayPixels = 40;
inline constexpr int kClearMargin = 60;

// The stray pixels of `screen` against `file`, counted up to `cap`: a file
// that strays more than that is only ever "far", so counting stops there.
int StrayPixels(std::span<const game::ColorRef> screen, std::span<const game::ColorRef> file,
                int cap = static_cast<int>(kIconPixels));

enum class Recognition {
  Exact,     // the inner square equals one file's template in every pixel
  Near,      // the nearest file, within the tolerance and clear of the next
  TooClose,  // two files equally good: exact both, or near both
  NoIcon,    // no file near: an empty cell, or an icon none of the files is
};

struct CellMatch {
  Recognition kind = Recognition::NoIcon;
  int icon = -1;  // the nearest file's index; -1 when no file was read
  int stray = 0;
  int runnerUp = -1;  // the second nearest, -1 when there is none
  int runnerUpStray = 0;
  bool Named() const { return kind == Recognition::Exact || kind == Recognition::Near; }
};

// `screen` is kIconPixels colours, row-major, top row first.
CellMatch Recognise(std::span<const game::ColorRef> screen, const IconFiles& files);

// Whether a square that no file names still shows an icon: its 4-pixel frame
// around the cell is near the frame of some file, as the frames of the
// game's icons are alike at each level, and an empty cell shows the screen
// behind it instead.
bool FramedLikeAnIcon(std::span<const game::ColorRef> screen, const IconFiles& files);

}  // namespace vetlomar::skills
