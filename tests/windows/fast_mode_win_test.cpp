// Fast mode against the training game in its own process: half the paths
// driven, and the results a full run's; a stop condition first shown on a
// derived path ends the run there. The run driver, fast mode's pairs, the
// sibling's cells and the results together.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "skills/icon_set.h"
#include "tests/support/win32_training_runs.h"
#include "texts/window_texts.h"

namespace vetlomar {
namespace {

using testing::ClientRun;
using testing::Fields;
using testing::RunAgainst;

// Fast mode against the training game, N = 3 for the first hero: the game's
// log shows 4 drives instead of 8, the index is the full run's line for line
// (`derived` for the R paths, which have no capture), the tree is the same;
// and a stop condition whose skill first shows on a derived path ends the
// run there, naming the cell as the full run's capture shows it.
TEST(FastRun, HalfThePathsAreDrivenAndTheResultsAreAFullRuns) {
  const ClientRun full = RunAgainst(std::nullopt, {}, 3);
  const ClientRun fast = RunAgainst(std::nullopt, {}, 3, {.fast = true});
  ASSERT_EQ(full.end, run::RunEnd::Completed);
  ASSERT_EQ(fast.end, run::RunEnd::Completed);
  ASSERT_EQ(full.logged.size(), 8u);
  std::vector<std::string> driven;
  for (const driver::LoggedPath& path : fast.logged) driven.push_back(path.letters);
  EXPECT_EQ(driven, (std::vector<std::string>{"LLL", "LRL", "RLL", "RRL"}));

  ASSERT_EQ(fast.lines.size(), full.lines.size());
  for (std::size_t n = 1; n < full.lines.size(); ++n) {
    std::vector<std::string> fastFields = Fields(fast.lines[n]);
    std::vector<std::string> fullFields = Fields(full.lines[n]);
    ASSERT_EQ(fastFields.size(), 12u) << fast.lines[n];
    EXPECT_EQ(fastFields[2], n % 2 == 0 ? "derived" : "kept") << fast.lines[n];
    fastFields[2] = fullFields[2];
    EXPECT_EQ(fastFields, fullFields);
  }
  EXPECT_EQ(fast.tree, full.tree);
  EXPECT_EQ(fast.captures.size(), 4u);
  for (const auto& [name, bytes] : fast.captures) EXPECT_TRUE(full.captures.at(name) == bytes);

  // The first skill, in path order, that first shows on an R path.
  std::vector<bool> seen(skills::kIconCount, false);
  int wanted = -1, cell = 0;
  std::size_t stoppedAt = 0;
  for (const results::PathEntry& path : full.paths) {
    for (std::size_t n = 0; n < path.cells.size(); ++n) {
      const results::CellName& name = path.cells[n];
      if (!name.Named() || seen[static_cast<std::size_t>(name.icon)]) continue;
      if (path.number % 2 == 1 && wanted < 0) {
        wanted = name.icon;
        cell = static_cast<int>(n) + 1;
        stoppedAt = path.number;
      }
      seen[static_cast<std::size_t>(name.icon)] = true;
    }
    if (wanted >= 0) break;
  }
  ASSERT_GE(wanted, 0);
  const ClientRun stopped = RunAgainst(std::nullopt, {}, 3, {.fast = true, .stopIcon = wanted});
  EXPECT_EQ(stopped.end, run::RunEnd::Stopped);
  const std::string message = "message: " + texts::StopMessage(1, cell);
  EXPECT_EQ(std::count(stopped.shown.begin(), stopped.shown.end(), message), 1) << message;
  ASSERT_EQ(stopped.lines.size(), stoppedAt + 2);
  EXPECT_EQ(Fields(stopped.lines.back())[2], "stopped");
  EXPECT_EQ(stopped.captures.size(), (stoppedAt + 1) / 2) << "the derived path has none";
}

}  // namespace
}  // namespace vetlomar
