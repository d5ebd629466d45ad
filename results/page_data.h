// What the results page's script builds its views from, carried inside the
// page as compact data rather than as markup: a page of 65,536 paths written
// out as elements took 26 MB and a browser seconds to open, while these
// columns take about 30 bytes a path and the script lays out only what is
// looked at. Worked out here as data, apart from the markup, so that what the
// views rest on can be checked without a browser.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "results/choice_tree.h"
#include "results/path_index.h"
#include "run/path_range.h"
#include "texts/language.h"

namespace vetlomar::results {

// One character for each value -1 (none) to kUnknownSkill: printable ASCII
// with no quote, backslash or '<', so that a column of them is a JSON string
// as it stands and cannot end the page's script.
char PageCode(int value);
int PageValue(char code);  // PageCode's inverse; -2 for a character it never writes

// The node `known` as one letter: e(xact), o(ne offer), n(o offer), p(artial).
char KnownCode(NodeKnown known);

// The node's dialog mark as one letter: '-' not seen, a(grees), d(iffers),
// s(een where the tree does not know the offers).
char DialogCode(DialogMark mark);

struct PageData {
  int levelCount = 0;
  // Per path in path order, column by column.
  std::vector<std::uint32_t> numbers;
  std::string results;               // 'k' kept, 'd' dropped, 's' stopped, 'v' derived
  std::vector<std::string> skills;   // the codes of its skill set, sorted: the group key
  std::string taken;                 // levelCount codes a path: the skill each level-up gave
  std::vector<std::string> checks;   // why it does not fit the tree; "" when it fits
  // Every level-up node of the whole tree of 2^N - 1 in path order (a node,
  // its L subtree, its R subtree), those the tree lacks as partial, so that
  // the script finds a node by arithmetic on its prefix.
  std::string offers;  // two codes a node: first, second
  std::string known;   // one KnownCode a node
  std::string dialog;  // one DialogCode a node
  std::string shape;   // one a node: 'x' not as the game offers, '-' as it does
  std::vector<int> icons;  // every icon that the cells, the offers and the choices show, sorted
};

PageData MakePageData(const std::vector<PathEntry>& paths, const ChoiceTree& tree);

// The paths that do not fit the tree as ranges of consecutive numbers, the
// least number of `--paths` ranges that drive exactly them again.
std::vector<run::PathRange> RerunRanges(const PageData& data);

// The script's words in `language` as one JSON object, by their keys: a text,
// or the three forms of a count as an array.
std::string ScriptWordsJson(texts::Language language);

// The data as one JSON object, with the labels of the skills and levels and
// the script's words in `language`.
std::string PageDataJson(const PageData& data, texts::Language language = texts::Language::Russian);

}  // namespace vetlomar::results
