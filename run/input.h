// The only operations that produce input for the game: three ways of pressing
// a key, a click on the game window and a wait.
#pragma once

#include <cstdint>

#include "game/game_port.h"

namespace vetlomar::run {

inline constexpr std::uint8_t kKeyTab = 9;
inline constexpr std::uint8_t kKeyEnter = 13;
inline constexpr std::uint8_t kKeyControl = 17;

// One key-down through the input stream; no key-up ever follows it.
void PressKey(game::GamePort& port, std::uint8_t key, std::uint32_t flags);
// The key-down with Control held by its own down and up events around it.
void PressCtrlKey(game::GamePort& port, std::uint8_t key, std::uint32_t flags);
// The key-down, then ClickAtOrigin.
void PressKeyAndClick(game::GamePort& port, game::WindowHandle window, std::uint8_t key,
                      std::uint32_t flags);
// A left click at the window's client point (0, 0), by message, 50 ms apart.
void ClickAtOrigin(game::GamePort& port, game::WindowHandle window);
void Wait(game::GamePort& port, unsigned milliseconds);

}  // namespace vetlomar::run
