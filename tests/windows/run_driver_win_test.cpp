// Whole runs against the training game in its own process, as the run
// driver takes them: in larger windows, its screens centred as the HD mod
// draws them, the captures equal those of an 800 by 600 game and the index
// names every cell; and icon files that are not the game's make the run
// ask after its first path.
#include "run/run_driver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/win32_files.h"
#include "tests/support/win32_training_runs.h"
#include "win32/text.h"

namespace vetlomar {
namespace {

using testing::ClientRun;
using testing::ExpectCellsAsLogged;
using testing::Fields;
using testing::RunAgainst;

// The game in larger windows, its screens centred as the HD mod draws them,
// the HD mod's default among them: every capture equals the 800 by 600
// game's byte for byte, every line names the cells as the game's log shows,
// and nothing is asked.
TEST(LargerWindows, CapturesEqualThoseOfAn800By600GameAndTheIndexNamesEveryCell) {
  const ClientRun reference = RunAgainst(std::nullopt);
  ASSERT_EQ(reference.captures.size(), 4u);
  for (const wchar_t* client : {L"1024x768", L"1180x664"}) {
    SCOPED_TRACE(win32::WideToUtf8(client));
    const ClientRun run = RunAgainst(client);
    EXPECT_EQ(run.end, run::RunEnd::Completed);
    EXPECT_EQ(run.shown, std::vector<std::string>{"sound"});
    EXPECT_TRUE(run.captures == reference.captures) << "the captures differ";
    ASSERT_EQ(run.lines.size(), 5u);
    ASSERT_EQ(run.logged.size(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
      const std::vector<std::string> fields = Fields(run.lines[j + 1]);
      ASSERT_EQ(fields.size(), 12u) << run.lines[j + 1];
      EXPECT_EQ(fields[0], run.logged[j].letters);
      EXPECT_EQ(fields[2], "kept");
      ExpectCellsAsLogged(fields, run.logged[j]);
    }
  }
}

// A run that watches the real window of a game that takes 30 % of the fixed
// waits for its screens, read through the window system, drives the paths
// as the fixed waits do: the same index line for line, every cell as the
// game's log shows it. The share of the fixed run's
// wall time is printed, not held.
TEST(WatchingRun, IndexEqualsTheFixedRunsAgainstTheRealWindow) {
  const std::vector<std::wstring> pace30 = {L"--pace", L"30"};
  const ClientRun fixed = RunAgainst(std::nullopt, {}, 3, {.game = pace30});
  const ClientRun watched = RunAgainst(std::nullopt, {}, 3, {.game = pace30, .watch = true});
  EXPECT_EQ(watched.end, run::RunEnd::Completed);
  EXPECT_EQ(watched.lines, fixed.lines);
  ASSERT_EQ(watched.logged.size(), 8u);
  for (std::size_t j = 0; j < 8 && j + 1 < watched.lines.size(); ++j)
    ExpectCellsAsLogged(Fields(watched.lines[j + 1]), watched.logged[j]);
  std::printf("N=3 against the training game at pace 30: fixed waits %.1f s, watching %.1f s, ratio %.3f\n",
              static_cast<double>(fixed.wallMs) / 1000.0, static_cast<double>(watched.wallMs) / 1000.0,
              static_cast<double>(watched.wallMs) / static_cast<double>(fixed.wallMs));
}

// Icon files that are not the game's (ours, every colour inverted) name no
// cell of the first path: the run asks, and No ends it with that path's file
// and index line.
TEST(FirstPathQuestion, IconFilesNotTheGamesAskAndNoEndsTheRunAfterTheFirstPath) {
  const ClientRun run = RunAgainst(std::nullopt, testing::InvertIconFiles);
  EXPECT_EQ(run.end, run::RunEnd::Cancelled);
  EXPECT_EQ(run.shown, (std::vector<std::string>{"minimize", "restore",
                                                 std::string("confirm: ") + run::kNoSkillQuestion,
                                                 "message: Program was cancelled!"}));
  EXPECT_EQ(run.captures.size(), 1u);
  EXPECT_EQ(run.captures.count(L"LL.bmp"), 1u);
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[1], "LL,0,kept,,,,,,,,,");
}

}  // namespace
}  // namespace vetlomar
