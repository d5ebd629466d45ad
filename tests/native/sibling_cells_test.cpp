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
using run::kOfferNotNamed;
using skills::CellName;
using SkillCells = skills::CellNames;

// An offer of skill `skill` at level `level`.
constexpr int Icon(int skill, int level) { return skills::IconIndexOf({skill, level}); }
// A cell that shows that icon, equal to its file, or near it.
constexpr CellName Cell(int skill, int level) { return {CellName::Kind::Exact, Icon(skill, level)}; }
constexpr CellName Near(int skill, int level) { return {CellName::Kind::Near, Icon(skill, level)}; }
// A free cell. Free cells stand after the taken ones, so undoing a new skill has to close the gap
// it leaves.
constexpr CellName E{};
// Unlike E this cell counts as taken: it keeps its place while the cells after it move up, and it
// does not stop the sibling from being derived.
constexpr CellName kCellUnknown{CellName::Kind::Unknown, -1};
// A hero whose eight cells are all taken.
constexpr SkillCells kFull = {Cell(1, 0), Cell(2, 1), Cell(4, 2), Cell(6, 0),
                              Cell(8, 1), Cell(10, 0), Cell(11, 2), Cell(13, 0)};

struct Case {
  std::string what;
  SkillCells driven;
  // Icon indices in the order of the dialog's places. The driven path took the first, so its cells
  // already hold it; the sibling takes the second instead.
  DialogOffers last;
  // Empty when nothing may be derived from the cells and the offers.
  std::optional<SkillCells> sibling;
};

// The undoing has to come before the applying. With kFull and the offers 13 at level 0 and 20 at
// level 0, no cell is free until skill 13 is taken out; then skill 20 fits into the eighth. Level
// 0 is a new skill and takes or frees a cell, while levels 1 and 2 change a skill in the cell it
// already has.
TEST(SiblingCells, TheFirstOfferIsUndoneAndTheSecondApplied) {
  const std::vector<Case> cases = {
      {"a new skill for a new skill: the same cell",
       {Cell(3, 1), Cell(7, 0), E, E, E, E, E, E}, {Icon(7, 0), Icon(9, 0)},
       SkillCells{Cell(3, 1), Cell(9, 0), E, E, E, E, E, E}},
      {"an upgrade to Expert for a new skill: one level down, the new one in the next free cell",
       {Cell(3, 2), Cell(7, 0), E, E, E, E, E, E}, {Icon(3, 2), Icon(12, 0)},
       SkillCells{Cell(3, 1), Cell(7, 0), Cell(12, 0), E, E, E, E, E}},
      {"a new skill for an upgrade: the cells after it close up",
       {Cell(3, 0), Cell(7, 1), Cell(5, 0), E, E, E, E, E}, {Icon(5, 0), Icon(3, 1)},
       SkillCells{Cell(3, 1), Cell(7, 1), E, E, E, E, E, E}},
      {"an upgrade for an upgrade, each in its own cell",
       {Cell(3, 1), Cell(7, 2), E, E, E, E, E, E}, {Icon(7, 2), Icon(3, 2)},
       SkillCells{Cell(3, 2), Cell(7, 1), E, E, E, E, E, E}},
      {"eight cells full: a new skill takes the cell the first one left",
       kFull,
       {Icon(13, 0), Icon(20, 0)},
       SkillCells{Cell(1, 0), Cell(2, 1), Cell(4, 2), Cell(6, 0), Cell(8, 1), Cell(10, 0),
                  Cell(11, 2), Cell(20, 0)}},
      {"eight cells full: an upgrade for an upgrade",
       kFull,
       {Icon(4, 2), Icon(6, 1)},
       SkillCells{Cell(1, 0), Cell(2, 1), Cell(4, 1), Cell(6, 1), Cell(8, 1), Cell(10, 0),
                  Cell(11, 2), Cell(13, 0)}},
      {"a lone offer: the sibling ends as the driven path",
       {Cell(3, 2), Cell(7, 2), E, E, E, E, E, E}, {Icon(7, 2), kOfferNotNamed},
       SkillCells{Cell(3, 2), Cell(7, 2), E, E, E, E, E, E}},
      {"an unknown cell stays where it is",
       {kCellUnknown, Cell(9, 0), Cell(7, 0), E, E, E, E, E}, {Icon(7, 0), Icon(9, 1)},
       SkillCells{kCellUnknown, Cell(9, 1), E, E, E, E, E, E}},
  };
  for (const Case& c : cases) EXPECT_EQ(run::SiblingCells(c.driven, c.last), c.sibling) << c.what;
}

// Offers that cannot be this path's last: the sibling must be driven.
TEST(SiblingCells, OffersThatDoNotFitThePathDeriveNothing) {
  // Six cells are free here, so a refusal in the cases that use it comes from the offers and not
  // from a lack of room.
  const SkillCells two = {Cell(3, 1), Cell(7, 0), E, E, E, E, E, E};
  // Two cases would pass a careless check. Skill 7 offered twice fits once the first offer is
  // undone, and would give the driven path again as its own sibling. With kFull, undoing skill 4
  // at level 2 only lowers it to level 1, so no cell comes free for skill 20.
  const std::vector<Case> cases = {
      {"nothing named", two, {kOfferNotNamed, kOfferNotNamed}, std::nullopt},
      {"not read", two, {}, std::nullopt},
      {"only the second place named", two, {kOfferNotNamed, Icon(9, 0)}, std::nullopt},
      {"the first offer is not among the cells", two, {Icon(12, 0), Icon(9, 0)}, std::nullopt},
      {"the first offer's skill at another level", two, {Icon(3, 2), Icon(9, 0)}, std::nullopt},
      {"a lone offer the cells do not hold", two, {Icon(12, 0), kOfferNotNamed}, std::nullopt},
      {"a new skill offered that the hero holds", two, {Icon(7, 0), Icon(3, 0)}, std::nullopt},
      {"an upgrade two levels up",
       {Cell(3, 0), Cell(7, 0), E, E, E, E, E, E}, {Icon(7, 0), Icon(3, 2)}, std::nullopt},
      {"an upgrade of a skill not held", two, {Icon(7, 0), Icon(9, 1)}, std::nullopt},
      {"one skill offered twice", two, {Icon(7, 0), Icon(7, 0)}, std::nullopt},
      {"a new skill with no cell free", kFull, {Icon(4, 2), Icon(20, 0)}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(run::SiblingCells(c.driven, c.last), c.sibling) << c.what;
}

// A cell keeps how near its icon was; the cell the second offer changed is
// near when any of the driven path's was, as a 16-bit display shows every
// icon near its file.
TEST(SiblingCells, EachCellKeepsHowNearItWas) {
  // In the last case skill 5 goes, the near cell of skill 7 moves from third to second and stays
  // near, and skill 9 enters the third cell. It is near because skill 7's cell was, though skill
  // 3's cell remains exact.
  const std::vector<Case> cases = {
      {"on a 16-bit display every cell is near, the changed one too",
       {Near(3, 0), Near(7, 1), Near(5, 0), E, E, E, E, E}, {Icon(5, 0), Icon(3, 1)},
       SkillCells{Near(3, 1), Near(7, 1), E, E, E, E, E, E}},
      {"a new skill on a 16-bit display",
       {Near(3, 2), Near(7, 0), E, E, E, E, E, E}, {Icon(3, 2), Icon(12, 0)},
       SkillCells{Near(3, 1), Near(7, 0), Near(12, 0), E, E, E, E, E}},
      {"one cell near, the rest exact: the cells moved up keep theirs",
       {Cell(3, 0), Cell(5, 0), Near(7, 1), E, E, E, E, E}, {Icon(5, 0), Icon(9, 0)},
       SkillCells{Cell(3, 0), Near(7, 1), Near(9, 0), E, E, E, E, E}},
  };
  for (const Case& c : cases) EXPECT_EQ(run::SiblingCells(c.driven, c.last), c.sibling) << c.what;
}

}  // namespace
}  // namespace vetlomar
