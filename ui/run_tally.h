// What the window tells at the end of a run, in its status line: counted
// from the paths the run decided, as they go to the run's records, and from
// how the run ended.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "run/run_services.h"
#include "texts/window_texts.h"

namespace vetlomar::ui {

// Passes everything on to the run's records, when there are any, and counts
// the paths of this run by their result; a path driven again at the run's
// end counts by its last.
class RunTally final : public run::PathRecorder {
 public:
  explicit RunTally(run::PathRecorder* records) : records_(records) {}

  void RunStarted(const run::TRunSettings& settings, const run::RunPlan& plan,
                  const skills::IconFiles& icons) override;
  std::optional<std::string> PathFinished(const run::FinishedPath& path) override;
  run::RecordEnd RunEnded(run::RunEnd end) override;
  void FastModeLeft() override;

  // A stopped path has its capture, so it counts as kept.
  std::uint32_t kept() const {
    return Count(run::PathResult::Kept) + Count(run::PathResult::Stopped);
  }
  std::uint32_t dropped() const { return Count(run::PathResult::Dropped); }
  std::uint32_t derived() const { return Count(run::PathResult::Derived); }
  std::uint32_t decided() const { return static_cast<std::uint32_t>(results_.size()); }
  bool fast() const { return fast_; }
  const std::string& stoppedAt() const { return stoppedAt_; }

 private:
  std::uint32_t Count(run::PathResult result) const;

  run::PathRecorder* records_;
  std::map<std::uint32_t, run::PathResult> results_;  // by path number
  bool fast_ = false;
  std::string stoppedAt_;  // the letters of the path a stop condition ended the run at
};

// The status line after a run: "Прогон окончен, путей: 8" and, on a line of
// its own, "оставлено 4, отброшено 2, выведено 2"; for an early end, where
// it ended: "Окно игры закрылось на пути 3 из 8". `last` is the progress the
// run showed last, none when it drove no path.
std::string EndStatus(run::RunEnd end, const RunTally& tally,
                      const std::optional<run::RunProgress>& last,
                      const texts::WindowTexts& words);

}  // namespace vetlomar::ui
