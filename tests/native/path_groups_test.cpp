// The results page's grouping as data: which groups the entries make and in
// which order, that every path is in exactly one, and what the skills table
// counts. The same answers read back from the page's markup are in
// results_page_test.cpp; here a wrong group shows as the group it is.
#include "results/path_groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace vetlomar::results {

// Read by gtest through ADL, so outside the unnamed namespace; static, so
// that no other test file's printer meets them.
static void PrintTo(const PathGroup& group, std::ostream* out) {
  *out << "{skills";
  for (const int skill : group.skills) *out << " " << skill;
  *out << ": paths";
  for (const std::size_t path : group.paths) *out << " " << path;
  *out << "}";
}

static void PrintTo(const SkillSeen& skill, std::ostream* out) {
  *out << "{skill " << skill.skill << ": " << skill.paths << " paths, first " << skill.first << "}";
}

namespace {

// Wisdom expert, leadership basic and necromancy basic: leadership comes
// first in the catalogue, necromancy last of the three.
constexpr int kW = skills::IconIndexOf({8, 2});
constexpr int kL = skills::IconIndexOf({7, 0});
constexpr int kN = skills::IconIndexOf({13, 0});
constexpr int kU = kUnknownSkill;

CellName Exact(int icon) { return {CellName::Kind::Exact, icon}; }
CellName Near(int icon) { return {CellName::Kind::Near, icon}; }
constexpr CellName kUnknownCell{CellName::Kind::Unknown, -1};
constexpr CellName kNoIcon{};

PathEntry Path(std::uint32_t number, std::vector<CellName> shown) {
  PathEntry path;
  path.number = number;
  std::copy(shown.begin(), shown.end(), path.cells.begin());
  return path;
}

TEST(PathGroups, GroupsBySkillsEndedWithLargestFirstAndCountsEachSkillOncePerPath) {
  struct Case {
    const char* what;
    std::vector<PathEntry> paths;
    std::vector<PathGroup> groups;
    std::vector<SkillSeen> skills;
  };
  const Case cases[] = {
      {"neither the cells' order, nor their gaps, nor a near match part two paths",
       {Path(0, {Exact(kW), Exact(kL)}),
        Path(1, {Near(kL), kNoIcon, Exact(kW)}),
        Path(2, {kNoIcon, kNoIcon, kNoIcon, kNoIcon, kNoIcon, kNoIcon, Exact(kL), Near(kW)})},
       {{{kL, kW}, {0, 1, 2}}},
       {{kL, 3, 0}, {kW, 3, 0}}},
      {"a skill in two cells is another set than in one; no skill is a set too",
       {Path(0, {Exact(kW)}), Path(1, {Exact(kW), Near(kW)}), Path(2, {}), Path(3, {Exact(kW)})},
       {{{kW}, {0, 3}}, {{kW, kW}, {1}}, {{}, {2}}},
       {{kW, 3, 0}}},
      {"largest first though its first path comes late; equal ones by their first paths",
       {Path(0, {Exact(kW)}), Path(1, {Exact(kL)}), Path(2, {Exact(kL)}), Path(3, {Exact(kN)}),
        Path(4, {Exact(kW)}), Path(5, {Exact(kN)}), Path(6, {Exact(kN)}),
        Path(7, {Exact(kW), Exact(kL)})},
       {{{kN}, {3, 5, 6}}, {{kW}, {0, 4}}, {{kL}, {1, 2}}, {{kL, kW}, {7}}},
       {{kL, 3, 1}, {kW, 3, 0}, {kN, 3, 3}}},
      {"an icon no file is, or a named cell outside the files, is \"?\", after every skill",
       {Path(0, {kUnknownCell, Exact(kW)}), Path(1, {Exact(skills::kIconCount), Exact(kW)}),
        Path(2, {Near(-1), Exact(kW)}), Path(3, {kUnknownCell, kUnknownCell})},
       {{{kW, kU}, {0, 1, 2}}, {{kU, kU}, {3}}},
       {{kW, 3, 0}, {kU, 4, 0}}},
      {"entries out of path order: groups and first paths by number, each the entry's index",
       {Path(3, {Exact(kW)}), Path(1, {Exact(kL)}), Path(0, {Exact(kW)}), Path(2, {Exact(kL)})},
       {{{kW}, {2, 0}}, {{kL}, {1, 3}}},
       {{kL, 2, 1}, {kW, 2, 2}}},
      {"no entries", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PathGroups grouped = GroupPaths(c.paths);
    EXPECT_EQ(grouped.groups, c.groups);
    EXPECT_EQ(grouped.skills, c.skills);
    EXPECT_EQ(SkillsSeenIn(c.paths), c.skills);
  }
}

// A thousand paths shuffled, in a few hundred sets: what no small case can
// show, that the groups' order and the paths' order hold at size.
TEST(PathGroups, PutsEveryPathInOneGroupInPathOrderGroupsNeverGrowing) {
  std::vector<PathEntry> paths;
  for (std::uint32_t i = 0; i < 1024; ++i) {
    const std::uint32_t number = (i * 389) % 1024;  // every number once, out of order
    paths.push_back(Path(number, {Exact(static_cast<int>(number % 7)),
                                  number % 3 ? kNoIcon : Near(static_cast<int>(number % 11)),
                                  number % 5 ? kNoIcon : kUnknownCell}));
  }
  const PathGroups grouped = GroupPaths(paths);
  std::vector<int> seen(paths.size(), 0);
  for (std::size_t g = 0; g < grouped.groups.size(); ++g) {
    const std::vector<std::size_t>& members = grouped.groups[g].paths;
    ASSERT_FALSE(members.empty());
    if (g > 0) {
      EXPECT_LE(members.size(), grouped.groups[g - 1].paths.size()) << "group " << g;
    }
    for (std::size_t m = 0; m < members.size(); ++m) {
      ++seen.at(members[m]);
      if (m > 0) {
        EXPECT_LT(paths[members[m - 1]].number, paths[members[m]].number);
      }
    }
  }
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int count) { return count == 1; }));
}

}  // namespace
}  // namespace vetlomar::results
