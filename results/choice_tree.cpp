#include "results/choice_tree.h"

#include <algorithm>
#include <optional>

#include "results/dialog_check.h"
#include "results/tree_inference.h"
#include "run/choice_path.h"
#include "skills/icon_set.h"

namespace vetlomar::results {
namespace {

using inference::Depth;
using inference::NodeState;
using Finals = std::vector<std::optional<SkillLevels>>;
using Readings = std::vector<run::DialogOffers>;

constexpr int kMostLevels = 20;
// Each round of the check takes out at least one path and works the tree
// out again; past this many the rest are named by the node they spoil.
constexpr int kMostRounds = 32;
// 2^10 paths: trying each start the paths allow stays within tens of ms.
constexpr int kMostLevelsToTryStarts = 10;
// The paths worked out again, in all, to find which twin explains a node
// that does not fit: a few ms.
constexpr std::size_t kMostTwinTrialPaths = std::size_t{1} << 14;

// The skills a path ends with; none when a cell shows an icon of no file, a
// skill shows twice, or no cell names a skill (the icon files unread: every
// hero has a skill after a level-up).
std::optional<SkillLevels> FinalSet(const PathEntry& entry) {
  SkillLevels levels{};
  bool any = false;
  for (const CellName& cell : entry.cells) {
    if (cell.kind == CellName::Kind::Unknown) return std::nullopt;
    if (!cell.Named()) continue;
    const skills::TSkillRef ref = skills::SkillOfIcon(cell.icon);
    std::uint8_t& level = levels[static_cast<std::size_t>(ref.skill - 1)];
    if (level != 0) return std::nullopt;
    level = static_cast<std::uint8_t>(ref.level + 1);
    any = true;
  }
  if (!any) return std::nullopt;
  return levels;
}

// Whether no cell of the path shows an icon at all.
bool ShowsNoIcon(const PathEntry& entry) {
  return std::all_of(entry.cells.begin(), entry.cells.end(),
                     [](const CellName& cell) { return cell.kind == CellName::Kind::Empty; });
}

// A path whose picture shows no skill at all, where others show theirs, was
// not at the hero screen when it was taken: its keys went out of step, as
// after an extra level-up (the HotA rules' Learning), whose dialog takes the
// next level-up's Enter, and the level-ups' Enters after it then open and
// close the hero screen in turn. Nothing else is known of it.
void CheckBlankPictures(const std::vector<const PathEntry*>& ordered, ChoiceTree& tree) {
  const bool anyNamed = std::any_of(ordered.begin(), ordered.end(), [](const PathEntry* entry) {
    return std::any_of(entry->cells.begin(), entry->cells.end(),
                       [](const CellName& cell) { return cell.Named(); });
  });
  if (!anyNamed) return;  // the icon files unread: no path names a skill
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    if (ShowsNoIcon(*ordered[i]) && tree.paths[i].check.empty())
      tree.paths[i].check =
          "no skill on its picture: the hero screen did not show, its keys went out of step "
          "(as after an extra level-up)";
  }
}

std::string CountWord(int count) {
  static const char* const kWords[] = {"no", "one", "two", "three", "four", "five"};
  return count < 6 ? kWords[count] : std::to_string(count);
}

std::string Levels(int count) { return CountWord(count) + (count == 1 ? " level" : " levels"); }

// The letters of the choices `bits`, `length` of them: a node's prefix.
std::string LettersOf(std::uint32_t bits, int length) {
  return run::LetterForm(run::BitForm(bits, length));
}

// Works the tree out from the paths not yet found wrong, and finds the
// paths that keep it from fitting, round by round.
class TreeCheck {
 public:
  // `readings[j]`: what path j read of its level-up dialogs, one a level;
  // none when it read none.
  TreeCheck(Finals finals, std::vector<const Readings*> readings, int levelCount)
      : finals_(std::move(finals)), readings_(std::move(readings)), levelCount_(levelCount),
        checks_(finals_.size()) {}

  std::vector<Depth> Run() {
    CheckSums();
    // Without the start's level sum a lone offer cannot be told from none,
    // and a tree of paths that all end all learned is nearly all such nodes:
    // it is left partial rather than worked through candidate by candidate.
    if (!start_) return inference::InferNodes(Finals(finals_.size()), levelCount_, std::nullopt);
    std::vector<Depth> depths;
    for (int round = 0;; ++round) {
      depths = inference::InferNodes(finals_, levelCount_, start_);
      std::vector<std::pair<int, std::size_t>> misfits = Misfits(depths);
      if (misfits.empty()) return depths;
      // The deepest first: it lies nearest the path that spoils it, and a
      // path named there may leave the nodes above it fitting.
      std::stable_sort(misfits.begin(), misfits.end(),
                       [](const auto& a, const auto& b) { return a.first > b.first; });
      bool found = false;
      for (const auto& [depth, node] : misfits)
        if ((found = NameChoiceLost(depth, node))) break;
      if (!found || round == kMostRounds) {
        for (const auto& [depth, node] : misfits) NameMisfit(depth, node);
        return inference::InferNodes(finals_, levelCount_, start_);
      }
    }
  }

  const std::vector<std::string>& checks() const { return checks_; }

 private:
  // Every path that offered something at each level ends with the same
  // level sum; one that has fewer or more lost or gained a level-up.
  void CheckSums() {
    const std::optional<int> common = inference::CommonSum(finals_);
    if (!common) {
      // Every path that is not all learned ends below one that is, whose
      // sum is at most the run's: each of them is short of a level-up.
      int floor = 0;
      for (const auto& final : finals_)
        if (final && inference::AllLearned(*final)) floor = std::max(floor, inference::LevelSum(*final));
      for (std::size_t j = 0; j < finals_.size(); ++j)
        if (finals_[j] && !inference::AllLearned(*finals_[j]))
          Flag(j, Levels(floor - inference::LevelSum(*finals_[j])) +
                      " fewer than the other paths: a level-up did not happen");
      start_ = StartOfLearnedPaths();
      return;
    }
    start_ = *common - levelCount_;
    for (std::size_t j = 0; j < finals_.size(); ++j) {
      if (!finals_[j]) continue;
      const int sum = inference::LevelSum(*finals_[j]);
      if (sum > *common) {
        Flag(j, Levels(sum - *common + 1) + " more than its parent at level " +
                    std::to_string(levelCount_));
      } else if (sum < *common && !inference::AllLearned(*finals_[j])) {
        Flag(j, Levels(*common - sum) + " fewer than the other paths: a level-up did not happen");
      }
    }
  }

  // Every path ends all learned, and may have stopped gaining levels at any
  // depth: the start is the one of those the paths allow with which every
  // node fits and the first level-up's offers follow, when only one does.
  // Each start tried works the whole tree out, so only for runs small
  // enough; a larger one leaves the start untold, and its tree partial.
  std::optional<int> StartOfLearnedPaths() const {
    if (levelCount_ > kMostLevelsToTryStarts) return std::nullopt;
    int least = 0, most = -1;
    for (const auto& final : finals_) {
      if (!final) continue;
      const int sum = inference::LevelSum(*final);
      least = most < 0 ? sum : std::min(least, sum);
      most = std::max(most, sum);
    }
    std::optional<int> found;
    for (int start = std::max(0, most - levelCount_); most >= 0 && start <= least; ++start) {
      const std::vector<Depth> depths = inference::InferNodes(finals_, levelCount_, start);
      if (depths[0].state[0] != NodeState::Fits || !Misfits(depths).empty()) continue;
      if (found) return std::nullopt;
      found = start;
    }
    return found;
  }

  static std::vector<std::pair<int, std::size_t>> Misfits(const std::vector<Depth>& depths) {
    std::vector<std::pair<int, std::size_t>> misfits;
    for (std::size_t d = 0; d < depths.size(); ++d)
      for (std::size_t i = 0; i < depths[d].state.size(); ++i)
        if (depths[d].state[i] == NodeState::Misfit) misfits.emplace_back(static_cast<int>(d), i);
    return misfits;
  }

  std::pair<std::size_t, std::size_t> PathsBelow(int depth, std::size_t node) const {
    const int below = levelCount_ - depth;
    return {node << below, (node + 1) << below};
  }

  // A lost key takes the other offer: the path then ends as its twin, the
  // one that chose the other key at that level. Of the paths below the node
  // that end as a twin, those without which the tree around the node fits
  // and tells the most nodes' sets explain it: one alone is named; a path
  // and its twin that explain it as well are named together, as the check
  // cannot tell which of the two lost its key.
  bool NameChoiceLost(int depth, std::size_t node) {
    const auto [from, to] = PathsBelow(depth, node);
    struct Twin {
      std::size_t path, twin;
      int level;
    };
    std::vector<Twin> twins;
    for (std::size_t j = from; j < to; ++j) {
      if (!finals_[j]) continue;
      for (int level = levelCount_; level >= 1; --level) {
        const std::size_t t = j ^ std::size_t{1} << (levelCount_ - level);
        if (finals_[t] && *finals_[t] == *finals_[j] && ReadAlike(j, t)) {
          twins.push_back({j, t, level});
          break;  // its deepest: the level-up nearest the end
        }
      }
    }
    if (twins.empty()) return false;
    // The tree around the node: the subtree of its highest ancestor that
    // can be worked out again once for each twin within the budget.
    int around = depth;
    while (around > 0 && twins.size() << (levelCount_ - around + 1) <= kMostTwinTrialPaths) --around;
    const std::size_t ancestor = node >> (depth - around);
    int best = -1;
    std::vector<const Twin*> explaining;
    for (const Twin& twin : twins) {
      const int known = KnownWithout(around, ancestor, twin.path);
      if (known < best) continue;
      if (known > best) explaining.clear();
      best = known;
      explaining.push_back(&twin);
    }
    if (best < 0) return false;
    if (explaining.size() == 2 && explaining[0]->twin == explaining[1]->path) {
      // The one that chose key 2 there first: a lost key 2 is the commoner.
      const std::size_t second = std::max(explaining[0]->path, explaining[1]->path);
      const std::size_t first = std::min(explaining[0]->path, explaining[1]->path);
      const std::string why = LettersOf(static_cast<std::uint32_t>(second), levelCount_) + " or " +
                              LettersOf(static_cast<std::uint32_t>(first), levelCount_) +
                              ": one of them did not take its key at level " +
                              std::to_string(explaining[0]->level);
      Flag(second, why);
      Flag(first, why);
      return true;
    }
    if (explaining.size() != 1) return false;
    const Twin& lost = *explaining[0];
    Flag(lost.path, "the same skills as " + LettersOf(static_cast<std::uint32_t>(lost.twin), levelCount_) +
                        ": the choice at level " + std::to_string(lost.level) + " changed nothing");
    return true;
  }

  // A path that lost its key went on as its twin did, and read the same
  // dialogs; two paths that only end alike read other dialogs on the way.
  // Paths whose dialogs were not read may be twins either way.
  bool ReadAlike(std::size_t a, std::size_t b) const {
    const Readings* ra = readings_[a];
    const Readings* rb = readings_[b];
    if (ra == nullptr || rb == nullptr) return true;
    for (std::size_t d = 0; d < ra->size(); ++d)
      if ((*ra)[d].Read() && (*rb)[d].Read() && (*ra)[d] != (*rb)[d]) return false;
    return true;
  }

  // How many nodes of the subtree of node `node` at `depth` have their sets
  // once path `path` is left out; -1 when the subtree then does not fit.
  int KnownWithout(int depth, std::size_t node, std::size_t path) const {
    const auto [from, to] = PathsBelow(depth, node);
    Finals below(finals_.begin() + static_cast<std::ptrdiff_t>(from),
                 finals_.begin() + static_cast<std::ptrdiff_t>(to));
    below[path - from].reset();
    const std::vector<Depth> depths = inference::InferNodes(below, levelCount_ - depth, *start_ + depth);
    if (!Misfits(depths).empty()) return -1;
    int known = 0;
    for (std::size_t d = 0; d + 1 < depths.size(); ++d)
      for (const NodeState state : depths[d].state)
        known += state == NodeState::Fits || state == NodeState::SetOnly;
    return known;
  }

  void NameMisfit(int depth, std::size_t node) {
    const auto [from, to] = PathsBelow(depth, node);
    const std::string from_text =
        depth == 0 ? std::string("the paths")
                   : "the paths from " + LettersOf(static_cast<std::uint32_t>(node), depth);
    for (std::size_t j = from; j < to; ++j)
      if (finals_[j])
        Flag(j, from_text + " do not differ by one skill level each at level " +
                    std::to_string(depth + 1));
  }

  void Flag(std::size_t path, std::string why) {
    checks_[path] = std::move(why);
    finals_[path].reset();
  }

  Finals finals_;
  std::vector<const Readings*> readings_;
  int levelCount_;
  std::optional<int> start_;
  std::vector<std::string> checks_;
};

LevelUpNode NodeOf(const Depth& depth, std::size_t node, int level, std::string prefix) {
  LevelUpNode out{.prefix = std::move(prefix), .level = level};
  const std::int64_t chosen = depth.chosen[node];
  if (chosen < 0) return out;
  const inference::Candidate& c = depth.candidates[static_cast<std::size_t>(chosen)];
  if (c.known == NodeKnown::Partial) return out;
  out.known = c.known;
  out.before = c.before;
  out.first = c.first;
  out.second = c.second;
  return out;
}

// A node, then its subtree of key 1, then that of key 2.
std::vector<LevelUpNode> NodesInPathOrder(const std::vector<Depth>& depths, int levelCount) {
  std::vector<LevelUpNode> nodes;
  nodes.reserve((std::size_t{1} << levelCount) - 1);
  std::vector<std::pair<int, std::size_t>> stack{{0, 0}};
  while (!stack.empty()) {
    const auto [depth, node] = stack.back();
    stack.pop_back();
    nodes.push_back(NodeOf(depths[static_cast<std::size_t>(depth)], node, depth + 1,
                           LettersOf(static_cast<std::uint32_t>(node), depth)));
    if (depth + 1 < levelCount) {
      stack.emplace_back(depth + 1, 2 * node + 1);
      stack.emplace_back(depth + 1, 2 * node);
    }
  }
  return nodes;
}

// What key 1 or key 2 gave at each level-up of path `number`.
std::vector<int> Taken(const std::vector<Depth>& depths, int levelCount, std::uint32_t number) {
  std::vector<int> taken(static_cast<std::size_t>(levelCount), -1);
  for (int depth = 0; depth < levelCount; ++depth) {
    const Depth& here = depths[static_cast<std::size_t>(depth)];
    const std::int64_t chosen = here.chosen[number >> (levelCount - depth)];
    if (chosen < 0) continue;
    const inference::Candidate& c = here.candidates[static_cast<std::size_t>(chosen)];
    const bool second = (number >> (levelCount - depth - 1) & 1u) != 0;
    if (c.known == NodeKnown::Exact) taken[static_cast<std::size_t>(depth)] = second ? c.second : c.first;
    if (c.known == NodeKnown::OneOffer) taken[static_cast<std::size_t>(depth)] = c.first;
  }
  return taken;
}

// tree.csv's `seen` and `agree`.
const char* DialogFields(DialogMark mark) {
  switch (mark) {
    case DialogMark::Agrees: return "yes,yes";
    case DialogMark::Differs: return "yes,no";
    case DialogMark::Seen: return "yes,";
    case DialogMark::NotSeen: break;
  }
  return "no,";
}

}  // namespace

const char* KnownText(NodeKnown known) {
  switch (known) {
    case NodeKnown::Exact: return "exact";
    case NodeKnown::OneOffer: return "one offer";
    case NodeKnown::NoOffer: return "no offer";
    case NodeKnown::Partial: return "partial";
  }
  return "partial";
}

bool NotAsTheGameOffers(const LevelUpNode& node) {
  if (node.known != NodeKnown::Exact || node.first < 0 || node.second < 0) return false;
  const bool someBelowExpert = std::any_of(node.before.begin(), node.before.end(), [](std::uint8_t level) {
    return level != 0 && level < inference::kExpert;
  });
  if (inference::KnownSkills(node.before) >= inference::kMostSkills || !someBelowExpert) return false;
  const auto held = [&node](int icon) {
    return node.before[static_cast<std::size_t>(skills::SkillOfIcon(icon).skill - 1)] != 0;
  };
  return !held(node.first) || held(node.second);
}

namespace {

// The paths below a node not as the game offers are named as candidates,
// unless a path below it is named already: that one explains the node. A
// lost key spoils the nodes along one path, at most one a level: more than
// that say the game plays by other rules, and the nodes are only marked.
void CheckTheGamesShape(ChoiceTree& tree) {
  std::vector<std::size_t> unlike;
  for (std::size_t n = 0; n < tree.nodes.size(); ++n)
    if (NotAsTheGameOffers(tree.nodes[n])) unlike.push_back(n);
  if (unlike.empty()) return;
  tree.unlikeTheGame.assign(tree.nodes.size(), false);
  for (const std::size_t n : unlike) tree.unlikeTheGame[n] = true;
  if (unlike.size() > static_cast<std::size_t>(tree.levelCount)) return;
  for (const std::size_t n : unlike) {
    const LevelUpNode& node = tree.nodes[n];
    const int below = tree.levelCount - static_cast<int>(node.prefix.size());
    const std::uint32_t place = node.prefix.empty() ? 0 : run::PathIndexOf(node.prefix);
    const auto number = [](const PathFit& fit, std::uint32_t value) { return fit.number < value; };
    const auto from = std::lower_bound(tree.paths.begin(), tree.paths.end(), place << below, number);
    const auto to = std::lower_bound(from, tree.paths.end(), (place + 1) << below, number);
    if (std::any_of(from, to, [](const PathFit& fit) { return !fit.check.empty(); })) continue;
    const std::string why = "not as the game offers at level " + std::to_string(node.level) + ": one of the paths " +
                            (node.prefix.empty() ? std::string("of the run") : "from " + node.prefix) +
                            " may have gone wrong";
    for (auto fit = from; fit != to; ++fit) fit->check = why;
  }
}

}  // namespace

ChoiceTree BuildChoiceTree(const std::vector<PathEntry>& paths, int levelCount,
                           texts::Language language) {
  ChoiceTree tree{.levelCount = levelCount, .nodes = {}, .paths = {}};
  std::vector<const PathEntry*> ordered;
  for (const PathEntry& entry : paths) ordered.push_back(&entry);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const PathEntry* a, const PathEntry* b) { return a->number < b->number; });
  const bool sized = levelCount >= 1 && levelCount <= kMostLevels;
  for (const PathEntry* entry : ordered)
    tree.paths.push_back({entry->number, std::vector<int>(sized ? static_cast<std::size_t>(levelCount) : 0, -1), ""});
  if (!sized) return tree;

  // A path of another length, or a number twice, is no leaf of this tree.
  Finals finals(run::PathCount(levelCount));
  for (const PathEntry* entry : ordered) {
    if (entry->number >= finals.size() || entry->letters.size() != static_cast<std::size_t>(levelCount))
      continue;
    finals[entry->number] = FinalSet(*entry);
  }
  std::vector<const Readings*> readings(finals.size());
  for (const PathEntry* entry : ordered)
    if (entry->number < readings.size() && entry->offers.size() == static_cast<std::size_t>(levelCount))
      readings[entry->number] = &entry->offers;
  TreeCheck check(std::move(finals), std::move(readings), levelCount);
  const std::vector<Depth> depths = check.Run();
  tree.nodes = NodesInPathOrder(depths, levelCount);
  for (PathFit& fit : tree.paths) {
    if (fit.number >= check.checks().size()) continue;
    fit.taken = Taken(depths, levelCount, fit.number);
    fit.check = check.checks()[fit.number];
  }
  CheckWithDialog(ordered, tree, language);
  CheckTheGamesShape(tree);
  CheckBlankPictures(ordered, tree);
  return tree;
}

std::string CheckedIndex(const std::vector<PathEntry>& paths, const ChoiceTree& tree,
                         const std::vector<std::string>& iconProblems,
                         texts::Language language) {
  std::string index = IndexStart(iconProblems);
  for (const PathEntry& entry : paths) {
    const auto fit = std::lower_bound(
        tree.paths.begin(), tree.paths.end(), entry.number,
        [](const PathFit& fit, std::uint32_t number) { return fit.number < number; });
    const bool fitted = fit != tree.paths.end() && fit->number == entry.number;
    index += IndexLine(entry, fitted ? fit->check : "", language);
  }
  return index;
}

std::string TreeCsv(const ChoiceTree& tree, texts::Language language) {
  const auto label = [language](int icon) {
    return icon < 0 ? std::string() : SkillLabel({CellName::Kind::Exact, icon}, language);
  };
  std::string csv = "\xEF\xBB\xBF" "prefix,level,first,second,known,seen,agree\r\n";
  for (std::size_t n = 0; n < tree.nodes.size(); ++n) {
    const LevelUpNode& node = tree.nodes[n];
    csv += node.prefix + "," + std::to_string(node.level) + "," + label(node.first) + "," +
           label(node.second) + "," + KnownText(node.known) + "," + DialogFields(tree.MarkOf(n)) + "\r\n";
  }
  return csv;
}

}  // namespace vetlomar::results
