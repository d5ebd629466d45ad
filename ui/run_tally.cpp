/*
 * Keeps the latest result of each path under its number while handing the recorder calls on, then
 * words the status line from those results. PathFinished fills the map, and the counts are worked
 * out from it when asked for. EndStatus combines them with the way the run ended and the last
 * progress shown, so it belongs after the last PathFinished.
 */
#include "ui/run_tally.h"

namespace vetlomar::ui {

// Only fast_ is set here; results_ and stoppedAt_ are not cleared, so one tally serves one run.
void RunTally::RunStarted(const run::TRunSettings& settings, const run::RunPlan& plan,
                          const skills::IconFiles& icons) {
  fast_ = plan.fast;
  if (records_ != nullptr) records_->RunStarted(settings, plan, icons);
}

std::optional<std::string> RunTally::PathFinished(const run::FinishedPath& path) {
  results_[path.number] = path.result;
  if (path.result == run::PathResult::Stopped) stoppedAt_ = path.letters;
  return records_ != nullptr ? records_->PathFinished(path) : std::nullopt;
}

run::RecordEnd RunTally::RunEnded(run::RunEnd end) {
  return records_ != nullptr ? records_->RunEnded(end) : run::RecordEnd{};
}

std::uint32_t RunTally::Count(run::PathResult result) const {
  std::uint32_t count = 0;
  for (const auto& [number, each] : results_) count += each == result ? 1 : 0;
  return count;
}

// fast_ stays set, so EndStatus still gives the derived count, even at 0, for a run that began
// fast.
void RunTally::FastModeLeft() {
  if (records_ != nullptr) records_->FastModeLeft();
}

namespace {

std::string Where(const char* pattern, const run::RunProgress& at) {
  return texts::Filled(pattern, {std::to_string(at.path), std::to_string(at.paths)});
}

// What ended the run; none when nothing more than the counts is to be said.
std::string EndLine(run::RunEnd end, const RunTally& tally,
                    const std::optional<run::RunProgress>& last, const texts::WindowTexts& words) {
  // Tested before `last`, so a missing window is named even when no progress was shown; the next
  // test guards each *last below.
  if (end == run::RunEnd::WindowMissingAtStart) return words.endWindowMissing;
  if (!last) return words.endNotStarted;
  switch (end) {
    case run::RunEnd::Completed:
      return texts::Filled(words.endCompleted, {std::to_string(tally.decided())});
    case run::RunEnd::Stopped:
      return texts::Filled(words.endStopped, {tally.stoppedAt()});
    case run::RunEnd::WindowMissingBeforeLevelUp: return Where(words.endWindowGone, *last);
    case run::RunEnd::ForegroundLost:
    case run::RunEnd::Cancelled: return Where(words.endInterrupted, *last);
    case run::RunEnd::WindowMissingAtStart:
    case run::RunEnd::WriteFailed:
    case run::RunEnd::GameCallFailed:
    case run::RunEnd::Failed: break;
  }
  return Where(words.endFailed, *last);
}

}  // namespace

std::string EndStatus(run::RunEnd end, const RunTally& tally,
                      const std::optional<run::RunProgress>& last,
                      const texts::WindowTexts& words) {
  std::string status = EndLine(end, tally, last, words);
  if (!last) return status;
  // With 3 paths Kept, 1 Stopped, 2 Dropped and 2 Derived this gives 4 kept and 2 dropped, while
  // decided() is 8.
  status += "\n" + texts::Filled(words.tally, {std::to_string(tally.kept()),
                                               std::to_string(tally.dropped())});
  if (tally.fast() || tally.derived() > 0)
    status += texts::Filled(words.tallyDerived, {std::to_string(tally.derived())});
  return status;
}

}  // namespace vetlomar::ui
