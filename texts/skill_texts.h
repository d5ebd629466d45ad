// The skills and levels as each language's game names them, in the order the
// condition slots' combos offer them: level = the level combo's item index,
// skill number = the skill combo's item index + 1. UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "texts/language.h"

namespace vetlomar::texts {

inline constexpr std::size_t kSkillCount = 28;
inline constexpr std::size_t kLevelCount = 3;

using SkillTexts = std::array<std::string_view, kSkillCount>;
using LevelTexts = std::array<std::string_view, kLevelCount>;

inline constexpr LevelTexts kRussianLevelTexts = {"Базовый", "Продвинутый", "Эксперт"};
inline constexpr LevelTexts kEnglishLevelTexts = {"Basic", "Advanced", "Expert"};

// Skill 7 of the Russian list really ends in a blank: the combos have always
// shown it that way, and the index's and captures' texts follow them.
inline constexpr SkillTexts kRussianSkillTexts = {
    "Следопыт",     "Стрелок",       "Логистика",   "Разведка",
    "Дипломатия",   "Навигация",     "Лидерство ",  "Мудрость",
    "Мистицизм",    "Удача",         "Баллистика",  "Орлиный глаз",
    "Некромантия",  "Казначей",      "Магия Огня",  "Магия Воздуха",
    "Магия Воды",   "Магия Земли",   "Книжник",     "Тактика",
    "Боевая машина", "Обучение",     "Атака",       "Защита",
    "Разум",        "Ворожба",       "Устойчивость к магии", "Лечение",
};
inline constexpr SkillTexts kEnglishSkillTexts = {
    "Pathfinding",  "Archery",       "Logistics",   "Scouting",
    "Diplomacy",    "Navigation",    "Leadership",  "Wisdom",
    "Mysticism",    "Luck",          "Ballistics",  "Eagle Eye",
    "Necromancy",   "Estates",       "Fire Magic",  "Air Magic",
    "Water Magic",  "Earth Magic",   "Scholar",     "Tactics",
    "Artillery",    "Learning",      "Offense",     "Armorer",
    "Intelligence", "Sorcery",       "Resistance",  "First Aid",
};

constexpr const SkillTexts& SkillTextsOf(Language language) {
  return language == Language::English ? kEnglishSkillTexts : kRussianSkillTexts;
}
constexpr const LevelTexts& LevelTextsOf(Language language) {
  return language == Language::English ? kEnglishLevelTexts : kRussianLevelTexts;
}

}  // namespace vetlomar::texts
