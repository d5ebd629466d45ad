// The index of a run's results: one entry per path the run finished, with
// what each of its eight skill cells shows, and its lines in Res\index.csv.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/run_services.h"
#include "skills/cell_names.h"
#include "texts/language.h"

namespace vetlomar::results {

inline constexpr const char* kIndexFileName = "Res\\index.csv";
inline constexpr const char* kPageFileName = "Res\\index.html";

// Each cell as the run named it (skills/cell_names.h).
using skills::CellName;
using skills::CellNames;

struct PathEntry {
  std::uint32_t number = 0;  // the path index j
  std::string letters;       // "LRRL"
  run::PathResult result = run::PathResult::Kept;
  CellNames cells{};
  // Per level-up, what the run read of its dialog; empty when nothing was
  // read (an index read back from its file keeps no offers).
  std::vector<run::DialogOffers> offers{};
  // A watching run could not bring the game in step with the path's keys
  // (run::FinishedPath::outOfStep): its cells are not to be trusted.
  bool outOfStep = false;
  friend bool operator==(const PathEntry&, const PathEntry&) = default;
};

// The mark of a path out of step, at the start of its line's check, where
// an older reader, which reads no check, passes over it.
inline constexpr const char* kOutOfStepCheck =
    "out of step: the game did not show the screens the run learned";

// "kept", "dropped", "stopped", "derived".
const char* ResultText(run::PathResult result);

// The skill text and the level text as the window's combos hold them in
// `language`, joined by one blank: "Мудрость Эксперт", "Лидерство  Базовый"
// (that skill's Russian text keeps its own trailing blank), "Wisdom Expert".
// "?" for an unknown icon, "" for none.
std::string SkillLabel(const CellName& cell, texts::Language language = texts::Language::Russian);

// The CSV field of a cell: its label, with " ~" after a near match.
std::string CellField(const CellName& cell, texts::Language language = texts::Language::Russian);

// The start of the file: a UTF-8 byte-order mark, so that a spreadsheet on a
// Russian system reads it right, and the header line, the cells and then the
// check. When icon files could not be read, the header says so in a last
// column, and no cell is named.
std::string IndexStart(const std::vector<std::string>& iconProblems);

// One path's line, "LRRL,5,kept,Мудрость Эксперт,...,<check>", ending in CR
// LF. The check says why the path does not fit the tree of the run's
// level-ups (choice_tree.h); it is known only once the paths beside it are,
// so the lines written as the run goes leave it empty. The cells are named
// in the language of the run.
std::string IndexLine(const PathEntry& entry, const std::string& check = {},
                      texts::Language language = texts::Language::Russian);

// The entries of an index as IndexStart and IndexLine wrote it, or as they
// wrote it before the check column; nothing for any other text. The checks
// are not read: they are worked out anew with the tree. Cells named in
// either language are read, so that a run goes on from an index that a run
// in the other language began.
std::optional<std::vector<PathEntry>> ParseIndex(std::string_view text);

// One line of an index without its line end, with or without the check, its
// fields separated by `separator` (a spreadsheet may save them with ';'
// and quoted); nothing when it is not a path's whole line.
std::optional<PathEntry> ParseIndexLine(std::string_view line, char separator = ',');

}  // namespace vetlomar::results
