// Everything a run keeps besides its captures: the index and the page of its
// results, and the journal that lets a run that was cut short go on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "files/file_port.h"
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
      : results_(files, std::move(clock), slots), journal_(files, slots, std::move(localTime)),
        slots_(slots) {}

  // Where a run of these settings, over `range`, with the slots as they are
  // now, goes on: the path after the last that the journal's run finished.
  std::optional<std::uint32_t> ResumePoint(const run::TRunSettings& settings,
                                           const run::PathRange& range) {
    return results::ResumePoint(journal_.Read(), settings, SlotStatesOf(slots_), range);
  }
  // Whether the journal's run, which a run that goes on continues, was fast.
  bool JournalFast() {
    const auto journal = journal_.Read();
    return journal && journal->fast;
  }

  void RunStarted(const run::TRunSettings& settings, const run::RunPlan& plan,
                  const skills::IconFiles& icons) override {
    journal_.Start(settings, plan);
    results_.Start(settings, plan, journal_.started(), icons);
    results_.KeepEarlierOffers(plan.range.first, journal_.EarlierOffers());
  }
  // The journal follows the index: it never names a path that the index
  // does not have.
  std::optional<std::string> PathFinished(const run::FinishedPath& path) override {
    if (auto error = results_.PathFinished(path)) return error;
    return journal_.PathFinished(path);
  }
  std::optional<std::string> RunEnded(run::RunEnd end) override {
    auto error = results_.RunEnded();
    auto journal = journal_.RunEnded(end);
    return error ? error : journal;
  }
  void FastModeLeft() override { results_.FastModeLeft(); }

  const RunResults& results() const { return results_; }

 private:
  RunResults results_;
  RunJournal journal_;
  const skills::ConditionSlots& slots_;
};

}  // namespace vetlomar::results
