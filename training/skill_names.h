// The texts the training game shows for skills and levels: the same words
// as the utility's combos, skill numbers from 1.
#pragma once

#include <string_view>

#include "skills/catalogue.h"

namespace vetlomar::training {

constexpr std::string_view SkillName(int number) {
  return skills::kSkillTexts.at(static_cast<std::size_t>(number - 1));
}
constexpr std::string_view LevelName(int level) {
  return skills::kLevelTexts.at(static_cast<std::size_t>(level));
}

}  // namespace vetlomar::training
