// The results of a run as it goes: each path that the checks decided has its
// line added to Res\index.csv at once, its cells as the run named them,
// so a run that ends in any way leaves the index of every path it finished;
// Res\index.html is rewritten at the first path, then at most every 30
// seconds, and at the run's end. At every end of the run the index is
// written whole again, now with each path's check, and Res\tree.csv beside it.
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
  void Start(const run::TRunSettings& settings, const run::RunPlan& plan, std::string when,
             const skills::IconFiles& icons);
  // The offers that a run's journal kept of the paths before its start,
  // from `first` on, given to the lines kept of them.
  void KeepEarlierOffers(std::uint32_t first,
                         const std::vector<std::vector<run::DialogOffers>>& offers);
  std::optional<std::string> PathFinished(const run::FinishedPath& path);
  // At every end of the run, whichever way it ended.
  std::optional<std::string> RunEnded();
  // A fast run drives every path from now on: its page says so.
  void FastModeLeft() { description_.fastModeLeft = true; }

  // The paths of the run so far, in the index's order.
  const std::vector<PathEntry>& paths() const { return paths_; }

 private:
  std::optional<std::string> WritePage(const ChoiceTree* tree = nullptr);
  void KeepEarlierLines(const run::RunPlan& plan);
  static constexpr std::uint64_t kLargestIndex = 1ull << 30;

  files::FilePort& files_;
  RunClock clock_;
  const skills::ConditionSlots& slots_;

  skills::IconFiles icons_;
  RunDescription description_;
  std::vector<PathEntry> paths_;
  std::optional<std::uint64_t> pageWrittenAt_;
  bool indexStarted_ = false;  // this run has written its index's first line
};

}  // namespace vetlomar::results
