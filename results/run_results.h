// The results of a run as it goes: each path that the checks decided has its
// line added to Res\index.csv at once, its cells as the run named them,
// so a run that ends in any way leaves the index of every path it finished;
// Res\index.html is rewritten at the first path, then at most every 30
// seconds, and at the run's end. At every end of the run the index is
// written whole again, now with each path's check, and Res\tree.csv beside it.
//
// None of these files ends the run when it cannot be written (a spreadsheet
// holds index.csv open, say): the lines the index lacks are kept (the journal
// keeps them too), and the file is written whole at the next path that can,
// at the latest at the run's end; a file that still cannot be written then
// has its copy beside it, "Res\index (1).csv", and the end says where.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/file_port.h"
#include "results/path_index.h"
#include "results/results_page.h"
#include "run/run_services.h"
#include "skills/condition_slots.h"
#include "skills/icon_set.h"
#include "texts/language.h"

namespace vetlomar::results {

inline constexpr std::uint64_t kPageInterval = 30'000;  // milliseconds

// Milliseconds on the clock that a run's waits run by, from some fixed moment.
using RunClock = std::function<std::uint64_t()>;

// "2026-12-17 05:12", the local time now.
std::string LocalTimeText();

// The active slots as the page names them: "stop: Мудрость Эксперт", then
// "never: …", each kind in slot order, the skills in `language`.
std::vector<std::string> ActiveConditions(const skills::ConditionSlots& slots,
                                          texts::Language language = texts::Language::Russian);

// A text that comes back is the error box's ("Cannot create file …").
class RunResults {
 public:
  // `clock` times the page's rewrites; `slots` are read at each start.
  RunResults(files::FilePort& files, RunClock clock, const skills::ConditionSlots& slots);

  // A run begins; `when` is the time its page gives for the run's start,
  // `icons` the icon files it names its cells by, which the page shows. A
  // run that goes on from an earlier one keeps the index's lines of the
  // paths before its start, named anew in this run's language: an index
  // speaks one language, and the cells are known whichever it was.
  // `earlierLines` are the lines the earlier run's journal kept of those its
  // index lacked. An index that a crash or another program damaged is read
  // as far as it can be, and kept as it was beside it ("index.csv.damaged-1").
  void Start(const run::TRunSettings& settings, const run::RunPlan& plan, std::string when,
             const skills::IconFiles& icons, const std::vector<std::string>& earlierLines = {});
  // The offers that a run's journal kept of the paths before its start,
  // from `first` on, given to the lines kept of them.
  void KeepEarlierOffers(std::uint32_t first,
                         const std::vector<std::vector<run::DialogOffers>>& offers);
  // The pages of the runs that an earlier start moved aside, which this
  // run's page links to ("earlier/2026-12-18 06-30-12/index.html").
  void KeepEarlierRuns(std::vector<std::string> pages) { description_.earlierRuns = std::move(pages); }
  // Nothing comes back: a file that cannot be written now is written later.
  // A path told again (driven again at the run's end) replaces its entry,
  // and the page lists it with what became of it.
  void PathFinished(const run::FinishedPath& path);
  // At every end of the run, whichever way it ended: the text of a box that
  // names each file that could not be written and where its copy went.
  std::optional<std::string> RunEnded();
  // The paths that the check at the last end found do not fit, in path order.
  const std::vector<std::uint32_t>& Misfits() const { return misfits_; }
  // The index lines, without their line ends, that Res\index.csv lacks now.
  std::vector<std::string> UnwrittenLines() const;
  // A fast run drives every path from now on: its page says so.
  void FastModeLeft() { description_.fastModeLeft = true; }

  // The paths of the run so far, in the index's order.
  const std::vector<PathEntry>& paths() const { return paths_; }

 private:
  void WritePage();
  void WriteIndex(const PathEntry& entry);
  bool Replaced(const run::FinishedPath& path);
  void KeepEarlierLines(const run::RunPlan& plan, const std::vector<std::string>& earlierLines);
  std::string KeepDamaged(const std::string& text);
  std::string CopyOf(const std::string& name, const std::string& bytes,
                     const files::FileError& failure);
  static constexpr std::uint64_t kLargestIndex = 1ull << 30;

  files::FilePort& files_;
  RunClock clock_;
  const skills::ConditionSlots& slots_;

  skills::IconFiles icons_;
  RunDescription description_;
  std::vector<PathEntry> paths_;
  // Of the last end's check: the paths that do not fit, and why.
  std::vector<std::uint32_t> misfits_;
  std::vector<std::string> misfitChecks_;
  std::optional<std::uint64_t> pageWrittenAt_;
  bool pageBehind_ = false;  // the page's last rewrite failed: the next path tries again
  // This run has lines of its own to write: it finished a path, or goes on
  // where every path was driven.
  bool recorded_ = false;
  bool fileOurs_ = false;    // this run has written the index whole
  // How many of paths_ the index file holds, in order: all but those whose
  // lines could not be written. Of a run that goes on, none until it has
  // written the index whole.
  std::size_t inFile_ = 0;
};

}  // namespace vetlomar::results
