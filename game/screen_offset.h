// Where the game's 800 by 600 screens lie in its client area. The HD mod
// plays the game in a larger window and draws the hero screen and its dialogs
// at their original size at the centre, so every fixed place of the 800 by
// 600 game lies that much further in. A client area of 800 by 600 or less on
// an axis is read from its corner on that axis, as the original game draws
// it: no centred screen of a smaller window is known, and there the places
// that lie outside cannot be read anyway.
#pragma once

#include "game/game_port.h"

namespace vetlomar::game {

struct ScreenOffset {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenOffset&, const ScreenOffset&) = default;
};

// Each axis on its own: half the client's excess over 800 by 600, rounded
// down, as a centring game draws it.
constexpr ScreenOffset ScreenOffsetOf(WindowSize client) {
  const auto half = [](int size, int original) { return size > original ? (size - original) / 2 : 0; };
  return {half(client.width, kGameClientSize.width), half(client.height, kGameClientSize.height)};
}

}  // namespace vetlomar::game
