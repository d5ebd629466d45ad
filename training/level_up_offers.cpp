/*
 * DrawOffers counts the skills the hero could upgrade and those it could learn, draws an index
 * below each count it needs, and has Upgrade or NewSkill walk the candidates to that index.
 * Counting and walking must leave out the same skills, or an index could run past the last
 * candidate and yield a skill numbered 0. The generator lives for one call, so nothing carries
 * over between level-ups.
 */
#include "training/level_up_offers.h"

namespace vetlomar::training {
namespace {

// splitmix64: small, fast, and the same everywhere.
class OfferDraw {
 public:
  // Seed and level fill separate halves of the state, so no two pairs start the generator alike.
  OfferDraw(std::uint32_t seed, int level)
      : state_(static_cast<std::uint64_t>(seed) << 32 | static_cast<std::uint32_t>(level)) {}
  // `count` must be above 0, since the remainder by zero is undefined; DrawOffers tests each count
  // before drawing.
  int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }

 private:
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t state_;
};

bool Upgradable(const Skill& skill, int without) {
  return skill.level < kLevelCount - 1 && skill.number != without;
}

// The `pick`-th skill (from 0) that `hero` may upgrade, in cell order.
Skill Upgrade(const Hero& hero, int pick, int without) {
  for (const Skill& skill : hero.skills) {
    if (Upgradable(skill, without) && pick-- == 0) return {skill.number, skill.level + 1};
  }
  return {};
}

// The `pick`-th skill number (from 0) that `hero` does not know, other than
// `besides` and `without`.
Skill NewSkill(const Hero& hero, int pick, int besides, int without) {
  for (int number = 1; number <= kSkillCount; ++number) {
    bool known = number == besides || number == without;
    for (const Skill& skill : hero.skills) known = known || skill.number == number;
    if (!known && pick-- == 0) return {number, 0};
  }
  return {};
}

}  // namespace

void DrawOffers(const Hero& hero, std::vector<Skill>& offers, int without) {
  offers.clear();
  int upgradable = 0;
  bool withoutKnown = false;
  for (const Skill& skill : hero.skills) {
    upgradable += Upgradable(skill, without);
    withoutKnown = withoutKnown || skill.number == without;
  }
  const int known = static_cast<int>(hero.skills.size());
  // A left-out skill the hero already has is counted in `known`, so it is subtracted only when
  // unknown: with 5 skills and 22 left out but not known, 28 - 5 - 1 = 22 remain.
  const int leftOut = without != 0 && !withoutKnown ? 1 : 0;
  const int unknown = known < kMaxSkills ? kSkillCount - known - leftOut : 0;

  OfferDraw draw(hero.seed, hero.level);
  if (upgradable > 0 && unknown > 0) {
    offers.push_back(Upgrade(hero, draw.Below(upgradable), without));
    offers.push_back(NewSkill(hero, draw.Below(unknown), 0, without));
  } else if (unknown > 0) {
    const Skill first = NewSkill(hero, draw.Below(unknown), 0, without);
    offers.push_back(first);
    // The first skill is skipped during the walk, hence one candidate fewer to draw from.
    if (unknown > 1) offers.push_back(NewSkill(hero, draw.Below(unknown - 1), first.number, without));
  } else if (upgradable > 0) {
    const int firstPick = draw.Below(upgradable);
    offers.push_back(Upgrade(hero, firstPick, without));
    if (upgradable > 1) {
      // Drawn from one fewer and shifted past the first pick, so the two differ: with 3 upgradable
      // and first pick 1, draws 0 and 1 become 0 and 2.
      const int secondPick = draw.Below(upgradable - 1);
      offers.push_back(
          Upgrade(hero, secondPick >= firstPick ? secondPick + 1 : secondPick, without));
    }
  }
}

}  // namespace vetlomar::training
