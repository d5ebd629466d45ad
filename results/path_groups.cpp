// The groups and the table from one ordering of the entries by number, so
// that a group's paths and a skill's first path follow the same path order.
#include "results/path_groups.h"

#include <algorithm>
#include <array>
#include <map>

namespace vetlomar::results {
namespace {

// An icon outside 0 to kIconCount - 1 counts as unknown even in a named cell, which keeps the
// result usable as an index in SkillsSeen.
int SkillOfCell(const CellName& cell) {
  if (cell.Named() && cell.icon >= 0 && cell.icon < skills::kIconCount) return cell.icon;
  return kUnknownSkill;
}

SkillSet SkillSetOf(const PathEntry& path) {
  SkillSet skills;
  for (const CellName& cell : path.cells)
    if (cell.kind != CellName::Kind::Empty) skills.push_back(SkillOfCell(cell));
  // Sorting makes the order of the cells irrelevant: icons 7, 3 and 3, 7 give one key. Duplicates
  // stay, so 3, 3 is another set than 3.
  std::sort(skills.begin(), skills.end());
  return skills;
}

std::vector<PathGroup> GroupsOf(const std::vector<PathEntry>& paths,
                                const std::vector<std::size_t>& ordered) {
  std::vector<PathGroup> groups;
  // Holds positions, not pointers, since `groups` moves its elements as it grows; the final sort
  // makes them stale.
  std::map<SkillSet, std::size_t> groupOfSet;  // a run of 20 level-ups has a million paths
  for (const std::size_t path : ordered) {
    SkillSet skills = SkillSetOf(paths[path]);
    const auto [at, isNew] = groupOfSet.try_emplace(skills, groups.size());
    // The map has copied the key, so the set can be moved from here.
    if (isNew) groups.push_back({std::move(skills), {}});
    groups[at->second].paths.push_back(path);
  }
  // Stable, so groups of equal size stay in the order of their first paths.
  std::stable_sort(groups.begin(), groups.end(), [](const PathGroup& a, const PathGroup& b) {
    return a.paths.size() > b.paths.size();
  });
  return groups;
}

std::vector<SkillSeen> SkillsSeen(const std::vector<PathEntry>& paths,
                                  const std::vector<std::size_t>& ordered) {
  // The slot past the icons is for kUnknownSkill, which must not exceed kIconCount.
  std::array<SkillSeen, skills::kIconCount + 1> all{};
  for (const std::size_t path : ordered) {
    SkillSet skills = SkillSetOf(paths[path]);
    // Counts a path once per skill; unique relies on the set being sorted.
    skills.erase(std::unique(skills.begin(), skills.end()), skills.end());
    for (const int skill : skills) {
      SkillSeen& seen = all[static_cast<std::size_t>(skill)];
      // The first path met has the lowest number, as `ordered` rises.
      if (seen.paths == 0) seen = {skill, 0, path};
      ++seen.paths;
    }
  }
  std::vector<SkillSeen> seen;
  for (const SkillSeen& skill : all)
    if (skill.paths > 0) seen.push_back(skill);
  return seen;
}

}  // namespace

// Returns positions in `paths`; entries with equal numbers keep their given order.
std::vector<std::size_t> InPathOrder(const std::vector<PathEntry>& paths) {
  std::vector<std::size_t> ordered(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) ordered[i] = i;
  std::stable_sort(ordered.begin(), ordered.end(), [&](std::size_t a, std::size_t b) {
    return paths[a].number < paths[b].number;
  });
  return ordered;
}

PathGroups GroupPaths(const std::vector<PathEntry>& paths) {
  const std::vector<std::size_t> ordered = InPathOrder(paths);
  return {GroupsOf(paths, ordered), SkillsSeen(paths, ordered)};
}

std::vector<SkillSeen> SkillsSeenIn(const std::vector<PathEntry>& paths) {
  return SkillsSeen(paths, InPathOrder(paths));
}

}  // namespace vetlomar::results
