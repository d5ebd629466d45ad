// What the results page shows, worked out from the index's entries before a
// line of HTML is written: the paths grouped by the skills they end with,
// largest group first, and every skill seen with the paths that give it.
// Plain data, apart from the page, so that the grouping the player reads the
// page for can be checked as data rather than read back out of markup.
#pragma once

#include <cstddef>
#include <vector>

#include "results/path_index.h"
#include "skills/icon_set.h"

namespace vetlomar::results {

// A skill as the page counts it: an icon index, or kUnknownSkill for a cell
// that shows an icon none of the files is. "?" sorts after every skill.
inline constexpr int kUnknownSkill = skills::kIconCount;

// Sorted, one entry per cell that shows an icon: which skills a path ends
// with, whichever cells show them and however near ("~" does not count).
using SkillSet = std::vector<int>;

struct PathGroup {
  SkillSet skills;
  std::vector<std::size_t> paths;  // indices into the entries, in path order
  friend bool operator==(const PathGroup&, const PathGroup&) = default;
};

struct SkillSeen {
  int skill = kUnknownSkill;
  std::size_t paths = 0;  // the paths that show it, each once however many cells do
  std::size_t first = 0;  // the index into the entries of the first of them in path order
  friend bool operator==(const SkillSeen&, const SkillSeen&) = default;
};

struct PathGroups {
  // Largest first, and of equal ones the group of the earlier path, so that
  // the page reads the same for the same run. Every path is in one group.
  std::vector<PathGroup> groups;
  std::vector<SkillSeen> skills;  // in the catalogue's order, "?" last
  friend bool operator==(const PathGroups&, const PathGroups&) = default;
};

// The entries in any order; path order is that of their numbers.
PathGroups GroupPaths(const std::vector<PathEntry>& paths);

// The entries' indices in path order; of equal numbers, in the entries' order.
std::vector<std::size_t> InPathOrder(const std::vector<PathEntry>& paths);

// GroupPaths(paths).skills alone, without the groups' cost.
std::vector<SkillSeen> SkillsSeenIn(const std::vector<PathEntry>& paths);

}  // namespace vetlomar::results
