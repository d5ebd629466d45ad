// One run driven in ranges on several computers (vetlomar.exe --paths A-B on
// each), put together: the Res folders of its ranges merged into one, as one
// run over all of them would have written it. Every index line (kept,
// dropped, derived, stopped) with its dialog readings, the captures, one
// journal, the tree, tree.csv and the page. Folders of another run (another
// hero, N, map size, window title or conditions) are refused, and so are
// folders whose shared paths or first level-up's dialog disagree: another
// save of the game.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "files/file_port.h"
#include "texts/language.h"

namespace vetlomar::results {

struct MergedRun {
  int levelCount = 0;
  std::size_t paths = 0;     // the index lines merged
  std::size_t captures = 0;  // the captures copied
  // The paths no folder holds, as the --paths ranges that drive them:
  // "5-7", "12".
  std::vector<std::string> missing;
};

// Merges the run folders `folders` (each a Res: run.ini, index.csv and the
// captures) into `into`, made when it is not there. `when` is no part of
// it: the page gives the first range's start. The cells are named in
// `language`. The text of why not: a folder of another run, another save,
// a folder without a journal, or files that cannot be written.
std::variant<MergedRun, std::string> MergeRuns(files::FilePort& files,
                                               const std::vector<std::string>& folders,
                                               const std::string& into,
                                               texts::Language language = texts::Language::Russian);

// The ranges of consecutive path numbers, "5-7" or "12", of `numbers` in order.
std::vector<std::string> PathRanges(const std::vector<std::uint32_t>& numbers);

}  // namespace vetlomar::results
