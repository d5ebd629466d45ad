// The texts the training game shows for skills and levels: the same words
// as the utility's combos in the game's language, skill numbers from 1.
#pragma once

#include <string_view>

#include "skills/catalogue.h"
#include "texts/skill_texts.h"

namespace vetlomar::training {

constexpr std::string_view SkillName(int number,
                                     texts::Language language = texts::Language::Russian) {
  return texts::SkillTextsOf(language).at(static_cast<std::size_t>(number - 1));
}
constexpr std::string_view LevelName(int level,
                                     texts::Language language = texts::Language::Russian) {
  return texts::LevelTextsOf(language).at(static_cast<std::size_t>(level));
}

}  // namespace vetlomar::training
