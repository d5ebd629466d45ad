// What the game's window looks like at one moment, as a run that watches the
// game sees it: a sparse grid of points over its 800 by 600 screen, read in
// one transfer, each colour on the bits the display keeps. A look learned
// from two looks a moment apart keeps only the points equal in both, so that
// the moving parts of a screen (the map's, say) are left out.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/game_port.h"
#include "game/screen_offset.h"

namespace vetlomar::run {

// Pixels between two points of the grid, on both axes.
inline constexpr int kLookStep = 10;

struct Look {
  std::vector<game::ColorRef> points;  // row by row, grid point by grid point
  std::vector<bool> kept;              // beside each point: it is part of the look
  bool Empty() const { return points.empty(); }
  friend bool operator==(const Look&, const Look&) = default;
};

// A look as one read shows it: every point kept.
Look LookOf(std::vector<game::ColorRef> points);

// The points that are equal in both, kept; the others left out. Two looks of
// another size learn nothing.
Look Learned(const Look& first, const Look& second);

// The points kept in both looks whose colours differ.
std::size_t Differing(const Look& a, const Look& b);

// Whether `seen` shows the screen `target`, which a wait of the run learned
// as coming after `before`: nearer to it than a quarter of the way from
// `before`. A screen that differs from one path to the next in a few places
// (the hero's skills, the offers of a dialog) still shows as itself, and one
// that differs from its screen before in a few places (a dialog's text line
// shown or gone) is still told apart from it.
bool Shows(const Look& seen, const Look& target, const Look& before);

// One look at the game window's screen: the grid over the 800 by 600 screen
// at its offset, as far as the client area reaches, read through `dc` in one
// transfer. Nothing when the window system cannot read it so.
std::optional<Look> ReadLook(game::GamePort& port, game::DcHandle dc, game::WindowSize client,
                             game::ScreenOffset offset);

}  // namespace vetlomar::run
