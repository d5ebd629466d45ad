#include "results/choice_tree.h"

namespace vetlomar::results {

const char* KnownText(NodeKnown known) {
  switch (known) {
    case NodeKnown::Exact: return "exact";
    case NodeKnown::OneOffer: return "one offer";
    case NodeKnown::NoOffer: return "no offer";
    case NodeKnown::Partial: return "partial";
  }
  return "partial";
}

// Not yet worked out: every node partial, every path fits.
ChoiceTree BuildChoiceTree(const std::vector<PathEntry>& paths, int levelCount) {
  ChoiceTree tree;
  tree.levelCount = levelCount;
  for (const PathEntry& entry : paths)
    tree.paths.push_back({entry.number, std::vector<int>(static_cast<std::size_t>(levelCount), -1), ""});
  return tree;
}

std::string TreeCsv(const ChoiceTree&) { return "\xEF\xBB\xBF" "prefix,level,first,second,known\r\n"; }

}  // namespace vetlomar::results
