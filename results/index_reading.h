// What can be read of an index that a run goes on from, whatever became of
// the file meanwhile: cut short by a crash, saved again by a spreadsheet
// (no byte-order mark, LF line ends, ';' between the fields), a line twice,
// lines out of order, bytes of nothing. Each good line is kept; the paths
// whose lines are missing or bad are driven again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "results/path_index.h"
#include "run/path_range.h"
#include "texts/language.h"

namespace vetlomar::results {

struct IndexReading {
  std::vector<PathEntry> entries;  // the good lines, in path order, one a path
  std::size_t unreadable = 0;   // lines that are no whole line of a path of the run
  std::size_t repeated = 0;     // lines that stood twice or more, kept once
  std::size_t conflicting = 0;  // paths with two different lines: neither kept
  bool reordered = false;       // lines out of path order
  bool reformed = false;        // written otherwise than the run writes it
  bool unended = false;         // the last line without its line end
  bool Mended() const {
    return unreadable + repeated + conflicting > 0 || reordered || reformed || unended;
  }
};

// The good lines of `text` for paths of `range` of a run of `levelCount`
// level-ups. The header is not needed: a line is read as what it is. The
// journal's `journalLines`, those the index could not take, are newer than
// the file's and stand over them.
IndexReading ReadIndexLines(std::string_view text, int levelCount, const run::PathRange& range,
                            const std::vector<std::string>& journalLines = {});

// What was mended, as the page says it in `language`: "2 lines that could
// not be read, 1 line that stood twice, lines out of path order". Empty when
// nothing was.
std::string MendedText(const IndexReading& reading, texts::Language language);

// The first path of `range` from which a run goes on, at most `limit`,
// such that every path before it has its entry in `entries` (in path
// order). A fast run drives a last pair's first path and derives the
// second: it goes on from the pair's first.
std::uint32_t FirstMissing(const std::vector<PathEntry>& entries, const run::PathRange& range,
                           std::uint32_t limit, bool fast);

}  // namespace vetlomar::results
