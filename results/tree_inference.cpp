#include "results/tree_inference.h"

#include <algorithm>
#include <map>

namespace vetlomar::results::inference {
namespace {

// Beyond this many candidates a node says nothing its parent could use:
// 8 lone offers to Expert on each side make 64 at most.
constexpr std::size_t kMostCandidates = 64;

constexpr std::uint32_t kNone = ~0u;

SkillLevels Minimum(const SkillLevels& a, const SkillLevels& b) {
  SkillLevels least{};
  for (std::size_t s = 0; s < least.size(); ++s) least[s] = std::min(a[s], b[s]);
  return least;
}

// The skill that `above` has one level more of than `base`, with every other
// skill equal; -1 when they differ otherwise.
int OneLevelMore(const SkillLevels& above, const SkillLevels& base) {
  int skill = -1;
  for (std::size_t s = 0; s < above.size(); ++s) {
    if (above[s] == base[s]) continue;
    if (above[s] != base[s] + 1 || skill >= 0) return -1;
    skill = static_cast<int>(s);
  }
  return skill;
}

// The offer that brought skill `skill` (its place in `levels`) to the level
// `levels` holds it at: that skill's icon at that level.
int OfferOf(const SkillLevels& levels, int skill) {
  return skills::IconIndexOf(
      {.skill = skill + 1, .level = levels[static_cast<std::size_t>(skill)] - 1});
}

SkillLevels WithoutOneLevel(SkillLevels levels, int skill) {
  --levels[static_cast<std::size_t>(skill)];
  return levels;
}

// The sets that a node at `depth` can have before its level-up, given that
// its children have `left` and `right` after it. With the start's level
// sum, every node that offered something has exactly start + depth levels.
// Adds a candidate unless the node has it already: two pairs of the
// children's candidates that give the same leave the children undecided.
void Add(std::vector<Candidate>& out, std::size_t from, const Candidate& candidate) {
  for (std::size_t i = from; i < out.size(); ++i) {
    Candidate& had = out[i];
    if (had.before == candidate.before && had.known == candidate.known &&
        had.first == candidate.first && had.second == candidate.second) {
      if (had.left != candidate.left) had.left = kNone;
      if (had.right != candidate.right) had.right = kNone;
      return;
    }
  }
  out.push_back(candidate);
}

void FitChildren(const SkillLevels& left, const SkillLevels& right, std::optional<int> start,
                 int depth, std::uint32_t li, std::uint32_t ri, std::vector<Candidate>& out,
                 std::size_t from) {
  const int sum = LevelSum(left);
  if (left != right) {
    const SkillLevels before = Minimum(left, right);
    const int first = OneLevelMore(left, before);
    const int second = OneLevelMore(right, before);
    if (first < 0 || second < 0 || (start && LevelSum(before) != *start + depth)) return;
    Add(out, from,
        {before, NodeKnown::Exact, OfferOf(left, first), OfferOf(right, second), li, ri});
    return;
  }
  // Both keys gave the same: the game offered one skill or none. That
  // happens only to a hero of eight skills with one or none below Expert.
  if (KnownSkills(left) != kMostSkills) return;
  std::vector<int> below;
  for (std::size_t s = 0; s < left.size(); ++s)
    if (left[s] != 0 && left[s] < kExpert) below.push_back(static_cast<int>(s));
  if (!start || sum == *start + depth + 1) {
    // The lone offer was the one skill below Expert before it; a skill
    // brought to Expert by it could be any of the eight.
    std::vector<int> offers = below;
    if (below.empty()) {
      for (std::size_t s = 0; s < left.size(); ++s)
        if (left[s] != 0) offers.push_back(static_cast<int>(s));
    }
    if (offers.size() <= 1 || below.empty()) {
      for (const int skill : offers) {
        if (left[static_cast<std::size_t>(skill)] < 2) continue;  // the lone offer is no new skill
        Add(out, from, {WithoutOneLevel(left, skill), NodeKnown::OneOffer, OfferOf(left, skill),
                        -1, li, ri});
      }
    }
  }
  if (below.empty() && (!start || sum <= *start + depth))
    Add(out, from, {left, NodeKnown::NoOffer, -1, -1, li, ri});
}

class Inference {
 public:
  Inference(int levelCount, std::optional<int> start)
      : levelCount_(levelCount), start_(start), depths_(static_cast<std::size_t>(levelCount) + 1) {}

  std::vector<Depth> Run(const std::vector<std::optional<SkillLevels>>& finals) {
    SetPaths(finals);
    // The pointwise minimum of the known paths below each node of the depth
    // in hand, and the one below it.
    std::vector<std::optional<SkillLevels>> lower = finals;
    for (int depth = levelCount_ - 1; depth >= 0; --depth) {
      const std::size_t count = std::size_t{1} << depth;
      std::vector<std::optional<SkillLevels>> upper(count);
      Depth& here = depths_[static_cast<std::size_t>(depth)];
      here.state.assign(count, NodeState::Missing);
      here.begin.assign(count + 1, 0);
      for (std::size_t i = 0; i < count; ++i) {
        const auto& l = lower[2 * i];
        const auto& r = lower[2 * i + 1];
        if (l && r) upper[i] = Minimum(*l, *r);
        else upper[i] = l ? l : r;
        here.begin[i] = static_cast<std::uint32_t>(here.candidates.size());
        here.state[i] = Infer(depth, i, upper[i]);
      }
      here.begin[count] = static_cast<std::uint32_t>(here.candidates.size());
      lower = std::move(upper);
    }
    Resolve();
    return std::move(depths_);
  }

 private:
  void SetPaths(const std::vector<std::optional<SkillLevels>>& finals) {
    Depth& paths = depths_[static_cast<std::size_t>(levelCount_)];
    paths.state.assign(finals.size(), NodeState::Missing);
    paths.begin.assign(finals.size() + 1, 0);
    for (std::size_t j = 0; j < finals.size(); ++j) {
      paths.begin[j] = static_cast<std::uint32_t>(paths.candidates.size());
      if (!finals[j]) continue;
      paths.candidates.push_back({*finals[j], NodeKnown::Exact, -1, -1, kNone, kNone});
      paths.state[j] = NodeState::Fits;
    }
    paths.begin[finals.size()] = static_cast<std::uint32_t>(paths.candidates.size());
  }

  NodeState Infer(int depth, std::size_t i, const std::optional<SkillLevels>& least) {
    Depth& here = depths_[static_cast<std::size_t>(depth)];
    const Depth& below = depths_[static_cast<std::size_t>(depth) + 1];
    const auto has = [&](std::size_t child) {
      return below.state[child] == NodeState::Fits || below.state[child] == NodeState::SetOnly;
    };
    NodeState state = NodeState::Missing;
    if (has(2 * i) && has(2 * i + 1)) {
      const std::size_t from = here.candidates.size();
      for (std::uint32_t l = below.begin[2 * i]; l < below.begin[2 * i + 1]; ++l) {
        for (std::uint32_t r = below.begin[2 * i + 1]; r < below.begin[2 * i + 2]; ++r) {
          FitChildren(below.candidates[l].before, below.candidates[r].before, start_, depth,
                      l, r, here.candidates, from);
          if (here.candidates.size() - from > kMostCandidates) break;
        }
        if (here.candidates.size() - from > kMostCandidates) break;
      }
      const std::size_t found = here.candidates.size() - from;
      if (found > 0 && found <= kMostCandidates) return NodeState::Fits;
      here.candidates.resize(from);
      state = found == 0 ? NodeState::Misfit : NodeState::Ambiguous;
    }
    // The node's set stands in for what its subtree cannot say: the
    // minimum is never below it, so an equal level sum makes it the set.
    if (state != NodeState::Misfit && least && start_ && LevelSum(*least) == *start_ + depth) {
      here.candidates.push_back({*least, NodeKnown::Partial, -1, -1, kNone, kNone});
      return NodeState::SetOnly;
    }
    return state;
  }

  // Down from the first level-up: a node takes the candidate its parent
  // rests on, or its only one; a node with several and no parent to choose
  // stays undecided, and its children decide for themselves.
  void Resolve() {
    for (int depth = 0; depth <= levelCount_; ++depth) {
      Depth& here = depths_[static_cast<std::size_t>(depth)];
      here.chosen.assign(here.state.size(), -1);
      for (std::size_t i = 0; i < here.state.size(); ++i) {
        if (depth > 0) {
          const Depth& above = depths_[static_cast<std::size_t>(depth) - 1];
          const std::int64_t parent = above.chosen[i / 2];
          if (parent >= 0) {
            const Candidate& c = above.candidates[static_cast<std::size_t>(parent)];
            const std::uint32_t pick = i % 2 == 0 ? c.left : c.right;
            if (pick != kNone) {
              here.chosen[i] = pick;
              continue;
            }
          }
        }
        if (here.begin[i + 1] - here.begin[i] == 1) here.chosen[i] = here.begin[i];
      }
    }
  }

  int levelCount_;
  std::optional<int> start_;
  std::vector<Depth> depths_;
};

}  // namespace

int LevelSum(const SkillLevels& levels) {
  int sum = 0;
  for (const std::uint8_t level : levels) sum += level;
  return sum;
}

int KnownSkills(const SkillLevels& levels) {
  return static_cast<int>(std::count_if(levels.begin(), levels.end(),
                                        [](std::uint8_t level) { return level != 0; }));
}

bool AllLearned(const SkillLevels& levels) {
  return KnownSkills(levels) == kMostSkills &&
         std::all_of(levels.begin(), levels.end(),
                     [](std::uint8_t level) { return level == 0 || level == kExpert; });
}

std::vector<Depth> InferNodes(const std::vector<std::optional<SkillLevels>>& finals,
                              int levelCount, std::optional<int> start) {
  return Inference(levelCount, start).Run(finals);
}

std::optional<int> CommonSum(const std::vector<std::optional<SkillLevels>>& finals) {
  // A path all learned may have stopped gaining levels, so its sum is at
  // most the run's: the largest of those is a floor that a path short of a
  // level-up cannot pass for the run's sum, even when it alone is not all
  // learned.
  int floor = 0;
  for (const auto& final : finals)
    if (final && AllLearned(*final)) floor = std::max(floor, LevelSum(*final));
  std::map<int, std::size_t> counts;
  for (const auto& final : finals)
    if (final && !AllLearned(*final) && LevelSum(*final) >= floor) ++counts[LevelSum(*final)];
  std::optional<int> common;
  std::size_t most = 0;
  for (const auto& [sum, count] : counts) {
    if (count >= most) {  // of two as common, the larger: a lost level-up lowers a sum
      common = sum;
      most = count;
    }
  }
  return common;
}

}  // namespace vetlomar::results::inference
