// The tree of level-ups, worked out from the run's own results and nothing
// of the game's rules: the offers of every level-up of every path, the skill
// each choice took, and which paths do not fit the tree.
//
// At every level-up the game offers two different skills, or one that it
// takes without a choice, or none. Two paths that differ only at the last
// level-up therefore end with the set before it plus one level of each
// offer: the pointwise minimum of their two final sets is the set before it,
// and what each has beyond it is its offer. Where the two are equal the game
// made one offer or none, and the level sum tells which. Up the tree the
// same holds of whole subtrees, so the leaves alone give every node.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "results/path_index.h"
#include "skills/catalogue.h"

namespace vetlomar::results {

inline constexpr const char* kTreeFileName = "Res\\tree.csv";

// A hero's secondary skills: for each of the 28, its level, 0 (not known) to
// 3 (Expert).
using SkillLevels = std::array<std::uint8_t, skills::kSkillCount>;

enum class NodeKnown {
  Exact,     // two offers, both known
  OneOffer,  // the game took a lone offer without a choice: both keys give it
  NoOffer,   // nothing left to learn: the level-up added no skill
  Partial,   // a subtree is incomplete or does not fit: the offers are not known
};

// "exact", "one offer", "no offer", "partial": tree.csv's `known`.
const char* KnownText(NodeKnown known);

// How a node stands with what the level-up dialog showed on the paths
// through it (the reading most of them agree on).
enum class DialogMark {
  NotSeen,  // no path through it read the dialog, or the run's dialog could not be read
  Agrees,   // the dialog offered what the final skills imply
  Differs,  // it offered something else
  Seen,     // read, but the final skills do not tell the offers (a partial node)
};

// Whether the run read the level-up dialog at all.
enum class DialogRead {
  NotRead,     // no path read it (no icon files to name it by, an index read back)
  Unreadable,  // read, and nothing named at the offer places on any path
  Read,
};

// A node as the level-up dialog showed it.
struct NodeDialog {
  DialogMark mark = DialogMark::NotSeen;
  run::DialogOffers seen{};  // what the dialog offered, when it was seen
  friend bool operator==(const NodeDialog&, const NodeDialog&) = default;
};

struct LevelUpNode {
  std::string prefix;  // the letters of the choices before it, "" for the first level-up
  int level = 1;       // 1 to N
  NodeKnown known = NodeKnown::Partial;
  SkillLevels before{};  // the skills before this level-up; all 0 when Partial
  int first = -1;   // the icon index (skills::IconIndexOf) of the first offer; -1 none
  int second = -1;  // the same for the second; -1 also for OneOffer, where key 2 takes the first
  friend bool operator==(const LevelUpNode&, const LevelUpNode&) = default;
};

struct PathFit {
  std::uint32_t number = 0;  // the path index, as PathEntry::number
  std::vector<int> taken;    // per level-up 1..N, the icon index it gave; -1 none or not known
  std::string check;         // why the path does not fit the tree; "" when it fits
  friend bool operator==(const PathFit&, const PathFit&) = default;
};

struct ChoiceTree {
  int levelCount = 0;
  std::vector<LevelUpNode> nodes;  // in path order: a node, then its L subtree, then its R subtree
  std::vector<PathFit> paths;      // one per entry, in path order
  DialogRead dialog = DialogRead::NotRead;
  // Beside `nodes`, one each, when the dialog was read; else empty.
  std::vector<NodeDialog> dialogs = {};
  // Beside `nodes`: true where its offers are not as the game offers (see
  // NotAsTheGameOffers); empty when every node's are.
  std::vector<bool> unlikeTheGame = {};
  DialogMark MarkOf(std::size_t node) const {
    return node < dialogs.size() ? dialogs[node].mark : DialogMark::NotSeen;
  }
  bool UnlikeTheGame(std::size_t node) const { return node < unlikeTheGame.size() && unlikeTheGame[node]; }
};

// The game's shape of a level-up, a second opinion on the tree: while the
// hero has fewer than eight skills and one of them below Expert, the first
// offer raises a skill it knows and the second brings a new one. True for
// a node with two offers that breaks that. A mod may change those rules,
// so it only marks the node and names its paths as candidates.
bool NotAsTheGameOffers(const LevelUpNode& node);

// The entries of one run of `levelCount` level-ups (1 to 20), in any order.
// A path counts as not there when it is missing, of another length, shows a
// cell of no icon file ("?"), shows a skill twice, or names no skill at all
// (the icon files unread: a hero has a skill after any level-up); such a
// path's check stays empty, as nothing is known against it, except that a
// picture of no icon at all, where other paths name skills, is named as one
// not taken at the hero screen: its keys went out of step (an extra
// level-up, as the HotA rules' Learning gives, leaves the run at the map).
//
// The paths that do not fit are found in this order, each left out of the
// tree once found: a level sum other than that of most paths (a lost or an
// extra level-up; a path whose eight skills are all at Expert may have
// stopped gaining levels and is let be, and its sum is a floor of the
// run's); then, below a node whose children no level-up explains, deepest
// first, a path that ends as its twin (the path that chose the other key at
// one level: a lost key 1 or 2), having read the same dialogs where both
// read them: the one without which the tree around the node fits and tells
// the most sets, or it and its twin together where both do as well; and
// where no such path explains a node, every path below it. The nodes above
// a path left out are known where the paths that remain tell their sets.
// The checks name skills in `language`.
ChoiceTree BuildChoiceTree(const std::vector<PathEntry>& paths, int levelCount,
                           texts::Language language = texts::Language::Russian);

// The whole index, Res\index.csv, of `paths` in their order, each line with
// its check from `tree` (the tree of these paths), its cells named in `language`.
std::string CheckedIndex(const std::vector<PathEntry>& paths, const ChoiceTree& tree,
                         const std::vector<std::string>& iconProblems,
                         texts::Language language = texts::Language::Russian);

// Res\tree.csv: a UTF-8 byte-order mark, the header
// "prefix,level,first,second,known,seen,agree", one line per node, CR LF;
// the offers named in `language`. `seen` is "yes" where the dialog was read
// on the paths through the node, `agree` then "yes" or "no" as it offered
// what the final skills imply, empty where those do not tell.
std::string TreeCsv(const ChoiceTree& tree, texts::Language language = texts::Language::Russian);

}  // namespace vetlomar::results
