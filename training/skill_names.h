// The texts the training game shows for skills and levels, in the order of
// their numbers. UTF-8.
#pragma once

#include <array>
#include <string_view>

namespace vetlomar::training {

inline constexpr std::array<std::string_view, 28> kSkillNames = {
    "Следопыт",      "Стрелок",       "Логистика",     "Разведка",
    "Дипломатия",    "Навигация",     "Лидерство ",    "Мудрость",
    "Мистицизм",     "Удача",         "Баллистика",    "Орлиный глаз",
    "Некромантия",   "Казначей",      "Магия Огня",    "Магия Воздуха",
    "Магия Воды",    "Магия Земли",   "Книжник",       "Тактика",
    "Боевая машина", "Обучение",      "Атака",         "Защита",
    "Разум",         "Ворожба",       "Устойчивость к магии", "Лечение",
};

inline constexpr std::array<std::string_view, 3> kLevelNames = {"Базовый", "Продвинутый",
                                                                "Эксперт"};

// Skill numbers run from 1.
constexpr std::string_view SkillName(int number) { return kSkillNames.at(number - 1); }
constexpr std::string_view LevelName(int level) { return kLevelNames.at(level); }

}  // namespace vetlomar::training
