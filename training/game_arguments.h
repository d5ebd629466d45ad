// The training game's command line, read without the window system so that
// its errors can be shown and tested anywhere:
//
//   training-game.exe [--title russian|english] [--log <file>] [--colors 565]
//                     [--save <name>] [--ansi-title cp1251] [--client <width>x<height>]
//                     [--map icons] [--pace <percent>] [--map-size 0-3] [--seed <n>]
//                     [--rules plain|hota]
//
// Each option comes with its value, in any order; a later one wins.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/game_titles.h"
#include "training/game_model.h"
#include "training/screen_drawing.h"
#include "training/screen_words.h"

namespace vetlomar::training {

inline constexpr unsigned kMaxPace = 1000;

struct GameArguments {
  const char* title = game::kRussianGameTitle;
  const ScreenWords* words = &kRussianScreens;
  std::string logPath;  // UTF-8; empty: no log
  ModelOptions model;
  bool ansiTitle = false;
  int clientWidth = kClientWidth, clientHeight = kClientHeight;
};

extern const char* const kGameUsage;

// The arguments after the program's name; none when they are wrong, and then
// `error` says which and why.
std::optional<GameArguments> ParseGameArguments(const std::vector<std::string>& argv,
                                                std::string& error);

}  // namespace vetlomar::training
