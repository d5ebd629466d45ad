// The skills and levels in the order the condition slots' combos offer them,
// and the icon file of each skill at each level.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "texts/skill_texts.h"

namespace vetlomar::skills {

inline constexpr int kSkillCount = static_cast<int>(texts::kSkillCount);
inline constexpr int kLevelCount = static_cast<int>(texts::kLevelCount);

// UTF-8, as the Russian game names them (texts/skill_texts.h holds both
// languages). Level = the level combo's item index; skill number = the skill
// combo's item index + 1.
inline constexpr const texts::LevelTexts& kLevelTexts = texts::kRussianLevelTexts;
inline constexpr const texts::SkillTexts& kSkillTexts = texts::kRussianSkillTexts;

// One skill at one level: skill 1 to 28, level 0 to 2.
struct TSkillRef {
  int skill = 1;
  int level = 0;
  friend bool operator==(const TSkillRef&, const TSkillRef&) = default;
};

// Relative to the current directory, in Windows spelling:
// Data\Skills\44x44\ + level digit + two-digit skill number + .bmp.
std::string SkillIconFileName(TSkillRef ref);

}  // namespace vetlomar::skills
