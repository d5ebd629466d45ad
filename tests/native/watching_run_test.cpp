#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/results_run.h"

namespace vetlomar::run {
namespace {

using testing::ResultsRun;

struct Runs {
  std::string fixedIndex, watchedIndex;
  std::uint64_t fixedMs = 0, watchedMs = 0;
};

Runs FixedAndWatched(training::SimOptions options, TRunSettings settings, bool fast = false) {
  Runs runs;
  {
    ResultsRun fixed(options, settings, "fixed");
    EXPECT_EQ(fixed.Run(nullptr, RunPlan{AllPaths(settings.levelCount), 0, fast}).end,
              RunEnd::Completed);
    runs.fixedIndex = fixed.Index();
    runs.fixedMs = fixed.desktop.now();
  }
  const auto t0 = std::chrono::steady_clock::now();
  ResultsRun watched(options, settings, "watched");
  RunPlan plan{AllPaths(settings.levelCount), 0, fast};
  plan.watch = true;
  EXPECT_EQ(watched.Run(nullptr, plan).end, RunEnd::Completed);
  runs.watchedIndex = watched.Index();
  runs.watchedMs = watched.desktop.now();
  std::printf("watched wall %lld ms, area reads %llu\n", (long long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now()-t0).count(), (unsigned long long)watched.desktop.areaReads());
  return runs;
}

TEST(WatchingRun, IndexIsTheFixedRunsOnTheInstantGame) {
  const Runs runs = FixedAndWatched({}, {4, 0, "Герои Меча и Магии III", 0});
  EXPECT_EQ(runs.watchedIndex, runs.fixedIndex);
  std::printf("fixed %llu ms, watched %llu ms\n", static_cast<unsigned long long>(runs.fixedMs),
              static_cast<unsigned long long>(runs.watchedMs));
}

}  // namespace
}  // namespace vetlomar::run
