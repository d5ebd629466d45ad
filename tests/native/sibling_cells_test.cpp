// The sibling of a driven path, from its final cells and its last dialog.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "run/sibling_cells.h"
#include "skills/icon_set.h"

namespace vetlomar {
namespace {

using run::DialogOffers;
using run::kCellEmpty;
using run::kCellUnknown;
using run::kOfferNotNamed;
using run::SkillCells;

constexpr int Icon(int skill, int level) { return skills::IconIndexOf({skill, level}); }
constexpr int E = kCellEmpty;
// A hero whose eight cells are all taken.
constexpr SkillCells kFull = {Icon(1, 0), Icon(2, 1), Icon(4, 2), Icon(6, 0),
                              Icon(8, 1), Icon(10, 0), Icon(11, 2), Icon(13, 0)};

struct Case {
  std::string what;
  SkillCells driven;
  DialogOffers last;
  std::optional<SkillCells> sibling;
};

TEST(SiblingCells, TheFirstOfferIsUndoneAndTheSecondApplied) {
  const std::vector<Case> cases = {
      {"a new skill for a new skill: the same cell",
       {Icon(3, 1), Icon(7, 0), E, E, E, E, E, E}, {Icon(7, 0), Icon(9, 0)},
       SkillCells{Icon(3, 1), Icon(9, 0), E, E, E, E, E, E}},
      {"an upgrade to Expert for a new skill: one level down, the new one in the next free cell",
       {Icon(3, 2), Icon(7, 0), E, E, E, E, E, E}, {Icon(3, 2), Icon(12, 0)},
       SkillCells{Icon(3, 1), Icon(7, 0), Icon(12, 0), E, E, E, E, E}},
      {"a new skill for an upgrade: the cells after it close up",
       {Icon(3, 0), Icon(7, 1), Icon(5, 0), E, E, E, E, E}, {Icon(5, 0), Icon(3, 1)},
       SkillCells{Icon(3, 1), Icon(7, 1), E, E, E, E, E, E}},
      {"an upgrade for an upgrade, each in its own cell",
       {Icon(3, 1), Icon(7, 2), E, E, E, E, E, E}, {Icon(7, 2), Icon(3, 2)},
       SkillCells{Icon(3, 2), Icon(7, 1), E, E, E, E, E, E}},
      {"eight cells full: a new skill takes the cell the first one left",
       kFull,
       {Icon(13, 0), Icon(20, 0)},
       SkillCells{Icon(1, 0), Icon(2, 1), Icon(4, 2), Icon(6, 0), Icon(8, 1), Icon(10, 0),
                  Icon(11, 2), Icon(20, 0)}},
      {"eight cells full: an upgrade for an upgrade",
       kFull,
       {Icon(4, 2), Icon(6, 1)},
       SkillCells{Icon(1, 0), Icon(2, 1), Icon(4, 1), Icon(6, 1), Icon(8, 1), Icon(10, 0),
                  Icon(11, 2), Icon(13, 0)}},
      {"a lone offer: the sibling ends as the driven path",
       {Icon(3, 2), Icon(7, 2), E, E, E, E, E, E}, {Icon(7, 2), kOfferNotNamed},
       SkillCells{Icon(3, 2), Icon(7, 2), E, E, E, E, E, E}},
      {"an unknown cell stays where it is",
       {kCellUnknown, Icon(9, 0), Icon(7, 0), E, E, E, E, E}, {Icon(7, 0), Icon(9, 1)},
       SkillCells{kCellUnknown, Icon(9, 1), E, E, E, E, E, E}},
  };
  for (const Case& c : cases) EXPECT_EQ(run::SiblingCells(c.driven, c.last), c.sibling) << c.what;
}

// Offers that cannot be this path's last: the sibling must be driven.
TEST(SiblingCells, OffersThatDoNotFitThePathDeriveNothing) {
  const SkillCells two = {Icon(3, 1), Icon(7, 0), E, E, E, E, E, E};
  const std::vector<Case> cases = {
      {"nothing named", two, {kOfferNotNamed, kOfferNotNamed}, std::nullopt},
      {"not read", two, {}, std::nullopt},
      {"only the second place named", two, {kOfferNotNamed, Icon(9, 0)}, std::nullopt},
      {"the first offer is not among the cells", two, {Icon(12, 0), Icon(9, 0)}, std::nullopt},
      {"the first offer's skill at another level", two, {Icon(3, 2), Icon(9, 0)}, std::nullopt},
      {"a lone offer the cells do not hold", two, {Icon(12, 0), kOfferNotNamed}, std::nullopt},
      {"a new skill offered that the hero holds", two, {Icon(7, 0), Icon(3, 0)}, std::nullopt},
      {"an upgrade two levels up",
       {Icon(3, 0), Icon(7, 0), E, E, E, E, E, E}, {Icon(7, 0), Icon(3, 2)}, std::nullopt},
      {"an upgrade of a skill not held", two, {Icon(7, 0), Icon(9, 1)}, std::nullopt},
      {"one skill offered twice", two, {Icon(7, 0), Icon(7, 0)}, std::nullopt},
      {"a new skill with no cell free", kFull, {Icon(4, 2), Icon(20, 0)}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(run::SiblingCells(c.driven, c.last), c.sibling) << c.what;
}

TEST(SiblingCells, CellHoldingNamesTheLowestCell) {
  const SkillCells cells = {Icon(3, 1), Icon(7, 0), E, E, E, E, E, E};
  EXPECT_EQ(run::CellHolding(cells, Icon(7, 0)), 2);
  EXPECT_EQ(run::CellHolding(cells, Icon(7, 1)), 0);
}

}  // namespace
}  // namespace vetlomar
