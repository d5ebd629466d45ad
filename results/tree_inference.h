// How the tree of level-ups is read out of the paths' final skills: the
// bottom-up pass that gives every node the sets it can have, and the one
// back down that picks, for each, the set its parent rests on. Apart from
// the tree's text and checks (choice_tree.h) because this is the part that
// reasons, and it is easier to follow on its own.
//
// A node's candidates are the sets before its level-up, each with the
// offers that make its two children's sets: usually one; more where the
// children alone cannot tell (a lone offer that brought a skill to Expert
// could have been any of the eight), and the parent then keeps the one that
// fits its own other child. A node whose subtree lacks paths gets, at most,
// the pointwise minimum of the paths it has, and only when that set has the
// level sum the node must have: the minimum is never below the node's set,
// so an equal sum makes it the node's set.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "results/choice_tree.h"

namespace vetlomar::results::inference {

// A hero shows at most as many skills as there are cells.
inline constexpr int kMostSkills = skills::kCellCount;
inline constexpr std::uint8_t kExpert = 3;

int LevelSum(const SkillLevels& levels);
int KnownSkills(const SkillLevels& levels);
// Eight skills known, all at Expert: no level-up can offer anything more.
bool AllLearned(const SkillLevels& levels);

struct Candidate {
  SkillLevels before{};
  NodeKnown known = NodeKnown::Partial;  // Partial: the set only, from the paths' minimum
  int first = -1;
  int second = -1;
  std::uint32_t left = 0;   // the candidates of the two children it rests on
  std::uint32_t right = 0;
};

enum class NodeState : std::uint8_t {
  Missing,    // no set: paths missing or unknown below, and no minimum to stand in
  Fits,       // candidates with their offers
  SetOnly,    // one candidate, the set only
  Misfit,     // both children have sets, and no level-up makes the one into the two
  Ambiguous,  // too many candidates to carry up
};

// One depth of the tree, 2^depth nodes in path order.
struct Depth {
  std::vector<NodeState> state;
  std::vector<std::uint32_t> begin;  // node i's candidates: [begin[i], begin[i + 1])
  std::vector<Candidate> candidates;
  std::vector<std::int64_t> chosen;  // after Resolve: the candidate taken, -1 none
};

// depths[d] for d = 0..N; depths[N] holds the paths, one candidate each
// (known Exact) or none. `finals[j]` is path j's final set, none when it is
// unknown or left out. `start` is the level sum before the first level-up,
// when the paths tell it.
std::vector<Depth> InferNodes(const std::vector<std::optional<SkillLevels>>& finals,
                              int levelCount, std::optional<int> start);

// The level sum every path ends with that offered something at each level:
// the commonest among the paths not all learned (a path all learned may
// have stopped gaining levels) that is not below the sum of any path all
// learned. None when no path tells.
std::optional<int> CommonSum(const std::vector<std::optional<SkillLevels>>& finals);

}  // namespace vetlomar::results::inference
