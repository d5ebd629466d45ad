// Everything a run keeps besides its captures: the index and the page of its
// results, and the journal that lets a run that was cut short go on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "files/file_port.h"
#include "results/choice_tree.h"
#include "results/earlier_runs.h"
#include "results/index_reading.h"
#include "results/run_journal.h"
#include "results/run_results.h"
#include "run/path_range.h"
#include "run/run_services.h"
#include "skills/condition_slots.h"

namespace vetlomar::results {

// The one recorder of a run: the results and the journal, kept together.
class RunRecords final : public run::PathRecorder {
 public:
  RunRecords(files::FilePort& files, RunClock clock, const skills::ConditionSlots& slots,
             std::function<std::string()> localTime = LocalTimeText)
      : files_(files), results_(files, std::move(clock), slots),
        journal_(files, slots, std::move(localTime)), slots_(slots) {}

  // Where a run of these settings, over `range`, with the slots as they are
  // now, goes on: the path after the last that the journal's run finished,
  // or the first before it that neither the index nor the journal holds a
  // good line of; past the range's last when every path has its line and
  // the check names paths to drive again. Nothing when that is the range's
  // first (nothing is kept), or when every path has its line and fits.
  std::optional<std::uint32_t> ResumePoint(const run::TRunSettings& settings,
                                           const run::PathRange& range) {
    const auto journal = journal_.Read();
    const auto point = results::ResumePoint(journal, settings, SlotStatesOf(slots_), range);
    if (!point) return std::nullopt;
    const auto index = files::ReadText(files_, kIndexFileName, 1ull << 30);
    IndexReading reading = ReadIndexLines(index.value_or(std::string()), settings.levelCount,
                                          range, journal->lines);
    const std::uint32_t start = FirstMissing(reading.entries, range, *point, journal->fast);
    if (start == range.first) return std::nullopt;
    if (start > range.last && !AnyMisfit(reading.entries, OffersOf(*journal), range.first,
                                         settings.levelCount))
      return std::nullopt;
    return start;
  }
  // The journal's run when it was cut short, before its last path or while
  // it drove paths again after it: its settings and slots are those a run
  // that goes on from it must have.
  std::optional<Journal> CutShortRun() {
    auto journal = journal_.Read();
    if (!journal || !journal->lastFinished || journal->end == run::RunEnd::Completed ||
        journal->end == run::RunEnd::Stopped)
      return std::nullopt;
    return journal;
  }
  // Whether the journal's run, which a run that goes on continues, was fast.
  bool JournalFast() {
    const auto journal = journal_.Read();
    return journal && journal->fast;
  }
  // Whether it watched the game.
  bool JournalWatch() {
    const auto journal = journal_.Read();
    return journal && journal->watch;
  }

  // A new run first moves what an earlier one left in Res aside; a run that
  // goes on keeps its files where they are.
  void RunStarted(const run::TRunSettings& settings, const run::RunPlan& plan,
                  const skills::IconFiles& icons) override {
    if (!plan.Resumed()) MoveEarlierRun(files_, LocalFolderTime());
    journal_.Start(settings, plan);
    results_.Start(settings, plan, journal_.started(), icons, journal_.EarlierLines());
    results_.KeepEarlierRuns(EarlierRunPages(files_));
    results_.KeepEarlierOffers(plan.range.first, journal_.EarlierOffers());
  }
  // The journal follows the index: it names a path only once the index
  // has its line, or keeps the line itself while the index cannot take it.
  std::optional<std::string> PathFinished(const run::FinishedPath& path) override {
    results_.PathFinished(path);
    return journal_.PathFinished(path, results_.UnwrittenLines());
  }
  // The paths the check finds do not fit, which a run that drove its last
  // path drives again.
  run::RecordEnd RunEnded(run::RunEnd end) override {
    auto error = results_.RunEnded();
    auto journal = journal_.RunEnded(end, results_.UnwrittenLines());
    return {error ? error : journal, results_.Misfits()};
  }
  void FastModeLeft() override { results_.FastModeLeft(); }

  const RunResults& results() const { return results_; }

 private:
  // Whether the check of `entries`, with the dialogs `offers` read from
  // path `first` on, names any path, as the end of a run of them would.
  static bool AnyMisfit(std::vector<PathEntry>& entries,
                        const std::vector<std::vector<run::DialogOffers>>& offers,
                        std::uint32_t first, int levelCount) {
    for (PathEntry& entry : entries)
      if (entry.number >= first && entry.number - first < offers.size())
        entry.offers = offers[entry.number - first];
    const ChoiceTree tree = BuildChoiceTree(entries, levelCount);
    return std::any_of(tree.paths.begin(), tree.paths.end(),
                       [](const PathFit& fit) { return !fit.check.empty(); });
  }

  files::FilePort& files_;
  RunResults results_;
  RunJournal journal_;
  const skills::ConditionSlots& slots_;
};

}  // namespace vetlomar::results
