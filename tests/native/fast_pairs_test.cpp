// Fast mode's pairs: which paths a fast run drives, and the progress it
// tells in paths driven, half of them and every one once the run leaves
// fast mode, also for a run that goes on where it was cut short.
#include "run/fast_pairs.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/run_plans.h"

namespace vetlomar {
namespace {

using testing::Plan;

// The caption counts the paths driven: half of them, and every one once the
// run leaves fast mode.
TEST(FastPairs, ProgressCountsThePathsDriven) {
  run::FastPairs fast(Plan(3, true));
  EXPECT_EQ(fast.Progress(0, 0), (run::RunProgress{1, 4, std::nullopt}));
  EXPECT_TRUE(fast.DerivesAfter(0));
  EXPECT_EQ(fast.Progress(2, 1000), (run::RunProgress{2, 4, std::nullopt}));
  EXPECT_FALSE(fast.CouldNotDerive());
  EXPECT_FALSE(fast.CouldNotDerive());
  EXPECT_EQ(fast.Progress(3, 2000), (run::RunProgress{3, 5, 1000 * 3}));
  EXPECT_TRUE(fast.CouldNotDerive()) << "the third";
  EXPECT_FALSE(fast.DerivesAfter(4));
  EXPECT_EQ(fast.Progress(4, 3000), (run::RunProgress{4, 7, 1000 * 4}));

  run::FastPairs resumed({{0, 7}, 5, true});
  EXPECT_EQ(resumed.Progress(5, 0), (run::RunProgress{4, 5, std::nullopt}))
      << "LLL, LRL and RLL before it, then RLR and RRL";
  run::FastPairs full(Plan(3, false));
  EXPECT_FALSE(full.DerivesAfter(0));
  EXPECT_EQ(full.Progress(0, 0), (run::RunProgress{1, 8, std::nullopt}));
}

}  // namespace
}  // namespace vetlomar
