// The skills and levels in the order the condition slots' combos offer them,
// and the icon file of each skill at each level.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vetlomar::skills {

inline constexpr int kSkillCount = 28;
inline constexpr int kLevelCount = 3;

// UTF-8. Level = the level combo's item index.
inline constexpr std::array<std::string_view, kLevelCount> kLevelTexts = {
    "Базовый", "Продвинутый", "Эксперт"};

// UTF-8. Skill number = the skill combo's item index + 1. Skill 7 really ends
// in a blank: the combos show it that way.
inline constexpr std::array<std::string_view, kSkillCount> kSkillTexts = {
    "Следопыт",     "Стрелок",       "Логистика",   "Разведка",
    "Дипломатия",   "Навигация",     "Лидерство ",  "Мудрость",
    "Мистицизм",    "Удача",         "Баллистика",  "Орлиный глаз",
    "Некромантия",  "Казначей",      "Магия Огня",  "Магия Воздуха",
    "Магия Воды",   "Магия Земли",   "Книжник",     "Тактика",
    "Боевая машина", "Обучение",     "Атака",       "Защита",
    "Разум",        "Ворожба",       "Устойчивость к магии", "Лечение",
};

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
