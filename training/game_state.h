// What the training game's three parts share: a hero's skills in the order of
// the skill cells, and which screen the window shows. The model
// (game_model.h) changes them as keys come in, the level-up offers
// (level_up_offers.h) are drawn from a hero, and the drawing
// (screen_drawing.h) paints them.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace vetlomar::training {

inline constexpr int kMaxSkills = 8;
inline constexpr int kSkillCount = 28;   // skill numbers 1 to 28
inline constexpr int kLevelCount = 3;    // 0 basic, 1 advanced, 2 expert
inline constexpr int kHeroCount = 8;

struct Skill {
  int number = 0;  // 1 to 28
  int level = 0;   // 0 to 2
  friend auto operator<=>(const Skill&, const Skill&) = default;
};

struct Hero {
  std::string name;
  std::uint32_t seed = 0;
  int level = 1;
  std::vector<Skill> skills;  // in cell order: cells 1-4 left column, 5-8 right
  friend bool operator==(const Hero&, const Hero&) = default;
};

enum class Screen {
  Map,
  SaveDialog,   // a text line holding the save name; Enter saves
  SaveNotice,   // "saved"; Enter closes
  LoadDialog,   // the newest save; Enter loads it
  TurnNotice,   // after a load; Enter closes
  CheatLine,    // the text line that Tab opens; Enter submits
  LevelUp,      // two offered skills; "1"/"2" picks, Enter takes it
  HeroScreen,   // the selected hero's skills in the cells; Enter closes
};

}  // namespace vetlomar::training
