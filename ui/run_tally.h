// What the window tells at the end of a run, in its status line: counted
// from the paths the run decided, as they go to the run's records, and from
// how the run ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "run/run_services.h"
#include "texts/window_texts.h"

namespace vetlomar::ui {

// Passes everything on to the run's records, when there are any, and counts
// the paths of this run by their result.
class RunTally final : public run::PathRecorder {
 public:
  explicit RunTally(run::PathRecorder* records) : records_(records) {}

  void RunStarted(const run::TRunSettings& settings, const run::RunPlan& plan,
                  const skills::IconFiles& icons) override;
  std::optional<std::string> PathFinished(const run::FinishedPath& path) override;
  std::optional<std::string> RunEnded(run::RunEnd end) override;
  void FastModeLeft() override;

  // A stopped path has its capture, so it counts as kept.
  std::uint32_t kept() const { return kept_; }
  std::uint32_t dropped() const { return dropped_; }
  std::uint32_t derived() const { return derived_; }
  std::uint32_t decided() const { return kept_ + dropped_ + derived_; }
  bool fast() const { return fast_; }
  const std::string& stoppedAt() const { return stoppedAt_; }

 private:
  run::PathRecorder* records_;
  std::uint32_t kept_ = 0;
  std::uint32_t dropped_ = 0;
  std::uint32_t derived_ = 0;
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
