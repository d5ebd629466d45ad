// The results of a run as its only recorder, without the journal that the
// program keeps beside them: for tests of what the index and the page hold.
#pragma once

#include <string>
#include <utility>

#include "results/run_results.h"
#include "run/run_services.h"

namespace vetlomar::testing {

class ResultsRecorder final : public run::PathRecorder {
 public:
  // `when` is the run's start as its page gives it.
  explicit ResultsRecorder(results::RunResults& results, std::string when = "2026-12-17 05:12")
      : results_(results), when_(std::move(when)) {}
  void RunStarted(const run::TRunSettings& settings, const run::RunPlan& plan,
                  const skills::IconFiles& icons) override {
    results_.Start(settings, plan, when_, icons);
  }
  std::optional<std::string> PathFinished(const run::FinishedPath& path) override {
    results_.PathFinished(path);
    return std::nullopt;
  }
  run::RecordEnd RunEnded(run::RunEnd) override {
    auto error = results_.RunEnded();
    return {error, results_.Misfits()};
  }
  void FastModeLeft() override { results_.FastModeLeft(); }

 private:
  results::RunResults& results_;
  std::string when_;
};

}  // namespace vetlomar::testing
