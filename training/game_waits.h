// How long the game takes to change its screen, by what the run allows for
// it: each change takes its share of the run's fixed wait after the key that
// causes it. The figures are the run's own (run/run_driver.cpp), stated here
// a second time on purpose, as the cheat code is: the training game sits
// below the run and must not read its waits, and a paced game has to keep
// the real game's time even when the run's figures change.
#pragma once

namespace vetlomar::training {

// s: the map size index, 0 to 3; h: the selected hero's index, 0 to 7.
constexpr unsigned SaveDialogWait(int s) { return 100u * static_cast<unsigned>(s) + 800u; }
constexpr unsigned SaveConfirmWait(int s) { return 100u * static_cast<unsigned>(s) + 250u; }
constexpr unsigned LoadWait(int s) { return 100u * static_cast<unsigned>(s) + 600u; }
constexpr unsigned MapWait(int s) { return 500u * static_cast<unsigned>(s) + 1300u; }
constexpr unsigned CheatWait(int h) { return 10u * static_cast<unsigned>(h) + 50u; }
// After L opens the load dialog, and after Enter opens the hero screen.
inline constexpr unsigned kLoadDialogWait = 250;
inline constexpr unsigned kHeroScreenWait = 250;

// The largest map size index.
inline constexpr int kMaxMapSize = 3;

}  // namespace vetlomar::training
