/*
 * Checks the skill offers drawn for a hero at a level. One set of cases fixes how many upgrades
 * and how many new skills each skill set must bring, and repeats the check over many seeds and
 * levels. A second test follows a single hero through the levels, to see that draws repeat exactly
 * yet vary from level to level.
 */
#include "training/level_up_offers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace vetlomar::training {
namespace {

// Offers for heroes set up by hand: the rules at their limits.
struct OfferCase {
  // This becomes part of the test's name, where GoogleTest takes only letters, digits and
  // underscores, and it must be unique within the suite.
  const char* name;
  // Each pair is a skill's number and its level; level 2 is expert and cannot be upgraded.
  std::vector<Skill> skills;
  int upgrades;  // how many offers upgrade a known skill
  int newOnes;   // how many bring a new one
};

class OfferRules : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferRules, OffersFollowTheSkillSet) {
  const OfferCase& c = GetParam();
  // Many seeds and levels, so a rule that holds by luck shows.
  for (std::uint32_t seed = 1; seed < 40; ++seed) {
    for (int level = 2; level < 12; ++level) {
      // The unsigned product wraps around, which spreads the small seeds over the 32-bit range.
      const Hero hero{"Test", seed * 0x9E3779B9u, level, c.skills};
      std::vector<Skill> offers;
      DrawOffers(hero, offers);
      // The loop below tells the two kinds apart by position, so a wrong count has to stop the
      // test first.
      ASSERT_EQ(offers.size(), static_cast<std::size_t>(c.upgrades + c.newOnes));
      for (std::size_t i = 0; i < offers.size(); ++i) {
        const Skill& offer = offers[i];
        const Skill* known = nullptr;
        for (const Skill& skill : c.skills)
          if (skill.number == offer.number) known = &skill;
        // Upgrades come first and new skills after them: with one of each, offer 0 must be known
        // and offer 1 unknown.
        if (static_cast<int>(i) < c.upgrades) {
          ASSERT_NE(known, nullptr) << "offer " << i << " should upgrade";
          EXPECT_EQ(offer.level, known->level + 1);
        } else {
          EXPECT_EQ(known, nullptr) << "offer " << i << " should be new";
          EXPECT_EQ(offer.level, 0);
          EXPECT_GE(offer.number, 1);
          EXPECT_LE(offer.number, kSkillCount);
        }
      }
      if (offers.size() == 2) {
        EXPECT_NE(offers[0].number, offers[1].number);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, OfferRules,
    ::testing::Values(
        OfferCase{"OneOfEach", {{3, 0}, {7, 2}}, 1, 1},
        OfferCase{"AllExpertSoTwoNew", {{3, 2}, {7, 2}}, 0, 2},
        OfferCase{"NoSkillYet", {}, 0, 2},
        OfferCase{"SevenKnownStillLearns",
                  {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}, 1, 1},
        OfferCase{"EightKnownSoTwoUpgrades",
                  {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}, 2, 0},
        OfferCase{"EightKnownOneUpgradable",
                  {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 1}}, 1, 0},
        OfferCase{"EightKnownAllExpert",
                  {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OfferDraw, SpreadsOverTheSkillsAndRepeatsForTheSameHeroAndLevel) {
  std::set<int> newNumbers;
  std::set<int> upgraded;
  // With three skills, none at level 2, each draw holds one upgrade and then one new skill, so
  // at(0) and at(1) below are of known kinds.
  const std::vector<Skill> skills{{3, 0}, {7, 1}, {9, 0}};
  for (int level = 2; level < 60; ++level) {
    const Hero hero{"Test", 0x1234567u, level, skills};
    std::vector<Skill> offers, again;
    DrawOffers(hero, offers);
    DrawOffers(hero, again);
    ASSERT_EQ(offers, again);
    upgraded.insert(offers.at(0).number);
    newNumbers.insert(offers.at(1).number);
  }
  // Over the 58 levels from 2 to 59, each of the three skills must have been offered as an upgrade
  // at least once.
  EXPECT_EQ(upgraded.size(), 3u);
  EXPECT_GT(newNumbers.size(), 12u);
}

}  // namespace
}  // namespace vetlomar::training
