// The level-up dialog's offers as the tests make and name them: a hero whose
// level-ups soon offer one skill and then none, and what the training game
// offers, named as the run names a dialog's offers.
#pragma once

#include <vector>

#include "run/run_services.h"
#include "skills/icon_set.h"
#include "training/game_model.h"

namespace vetlomar::testing {

// What the model offers, as the run names it.
inline run::DialogOffers OffersOf(const std::vector<training::Skill>& offers) {
  const auto iconOf = [](const training::Skill& skill) {
    return skills::IconIndexOf({.skill = skill.number, .level = skill.level});
  };
  run::DialogOffers named{run::kOfferNotNamed, run::kOfferNotNamed};
  if (!offers.empty()) named.first = iconOf(offers[0]);
  if (offers.size() > 1) named.second = iconOf(offers[1]);
  return named;
}

// A hero of seven skills at Expert: its new skill is then offered alone up to
// Expert, and after that nothing is.
inline training::Hero NearlyLearned() {
  return {"Near", 0x2545F491u, 1, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}};
}

}  // namespace vetlomar::testing
