// A run's entries as the training game's model plays them, every path or
// one with a fault: a lost first-offer key (the path took the second offer
// where it chose the first), a lost second-offer key (the first where it
// chose the second), or a lost level-up (no dialog came, and the later
// choices went to the level-ups after it). Each entry has the cells and the
// dialog readings a run would record, the path out of step reading the
// dialogs of the path it really followed. For the benchmark of the tree's
// check and for its tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "results/path_index.h"
#include "run/choice_path.h"
#include "skills/icon_set.h"
#include "training/game_state.h"
#include "training/level_up_offers.h"

namespace vetlomar::tools {

enum class Fault { None, LostFirstKey, LostSecondKey, LostLevelUp };

inline const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::LostFirstKey: return "lost first-offer key";
    case Fault::LostSecondKey: return "lost second-offer key";
    case Fault::LostLevelUp: return "lost level-up";
    case Fault::None: break;
  }
  return "none";
}

inline int IconOfSkill(const training::Skill& skill) {
  return skills::IconIndexOf({.skill = skill.number, .level = skill.level});
}

// What the model offers, as the run names it.
inline run::DialogOffers NamedOffers(const std::vector<training::Skill>& offers) {
  run::DialogOffers named{run::kOfferNotNamed, run::kOfferNotNamed};
  if (!offers.empty()) named.first = IconOfSkill(offers[0]);
  if (offers.size() > 1) named.second = IconOfSkill(offers[1]);
  return named;
}

// Path `letters` as the game plays it from `hero`, with `fault` at level-up
// `level` (1 to N): its final cells and what each dialog showed.
inline results::PathEntry PlayPath(training::Hero hero, const std::string& letters,
                                   Fault fault = Fault::None, int level = 0) {
  results::PathEntry entry{run::PathIndexOf(letters), letters, run::PathResult::Kept, {}, {}};
  for (int k = 1; k <= static_cast<int>(letters.size()); ++k) {
    if (fault == Fault::LostLevelUp && k == level) {
      // No dialog came: the run read nothing at its places.
      entry.offers.push_back({run::kOfferNotNamed, run::kOfferNotNamed});
      continue;
    }
    ++hero.level;
    std::vector<training::Skill> offers;
    training::DrawOffers(hero, offers);
    entry.offers.push_back(NamedOffers(offers));
    if (offers.empty()) continue;
    std::size_t key = letters[static_cast<std::size_t>(k - 1)] == 'R' ? 1 : 0;
    if (k == level && fault == Fault::LostSecondKey) key = 0;
    if (k == level && fault == Fault::LostFirstKey) key = 1;
    const training::Skill taken = offers[key < offers.size() ? key : 0];
    bool raised = false;
    for (training::Skill& skill : hero.skills) {
      if (skill.number != taken.number) continue;
      skill.level = taken.level;  // in place, as the game raises a skill
      raised = true;
    }
    if (!raised) hero.skills.push_back(taken);  // a new one in the next free cell
  }
  for (std::size_t cell = 0; cell < hero.skills.size(); ++cell)
    entry.cells[cell] = {skills::CellName::Kind::Exact, IconOfSkill(hero.skills[cell])};
  return entry;
}

// Every path of `levelCount` level-ups, as a good run records them.
inline std::vector<results::PathEntry> GoodRun(const training::Hero& hero, int levelCount) {
  std::vector<results::PathEntry> entries;
  for (std::uint32_t j = 0; j < run::PathCount(levelCount); ++j)
    entries.push_back(PlayPath(hero, run::LetterForm(run::BitForm(j, levelCount))));
  return entries;
}

// Whether `fault` at `level` changes anything `path` does: a lost key only
// where two offers stood and the path chose the key that was lost.
inline bool FaultApplies(const results::PathEntry& path, Fault fault, int level) {
  if (fault == Fault::LostLevelUp) return true;
  if (path.offers[static_cast<std::size_t>(level - 1)].second < 0) return false;
  const char letter = path.letters[static_cast<std::size_t>(level - 1)];
  return fault == Fault::LostSecondKey ? letter == 'R' : letter == 'L';
}

}  // namespace vetlomar::tools
