// The training game's level-up offers: the rules that pick the skills a
// level-up offers, drawn from a generator reseeded from the hero's seed and
// the new level, so that a reload gives the same offers.
//
// A skill below expert can be upgraded, a new skill (at basic) can be learnt
// while fewer than kMaxSkills are known. With both possible the first offer is
// an upgrade and the second a new skill; otherwise two of the one kind that is
// possible, or fewer when fewer exist. The same hero at the same level with
// the same skills always gets the same offers.
#pragma once

#include <vector>

#include "training/game_state.h"

namespace vetlomar::training {

// The offers a hero gets on reaching its current level (see the rules above),
// skill number `without` never among them (0: none left out), as though the
// hero could neither upgrade it nor learn it.
void DrawOffers(const Hero& hero, std::vector<Skill>& offers, int without = 0);

}  // namespace vetlomar::training
