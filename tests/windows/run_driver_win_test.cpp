// Whole runs against the training game in its own process, as the run
// driver takes them: in larger windows, its screens centred as the HD mod
// draws them, the captures equal those of an 800 by 600 game and the index
// names every cell; icon files that are not the game's make the run ask
// after its first path; and Escape held through a path, the pause question
// answered No, has the path driven again.
#include "run/run_driver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "driver/win32_input.h"
#include "results/run_records.h"
#include "tests/support/lossy_game_port.h"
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
// wall time is printed, not held, and where each run's time went.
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
  std::printf("fixed waits: %s\nwatching: %s\n", fixed.costs.c_str(), watched.costs.c_str());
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

// What a run against the training game keeps, and what the game's log shows.
struct KeptGameRun {
  run::RunEnd end = run::RunEnd::Completed;
  std::vector<std::string> shown;
  std::vector<std::string> lines;  // the index's
  std::string journal;
  std::vector<std::string> driven;  // by the game's log
  int escapes = 0;                  // Escape key-downs the game took
};

// A run of N = 2 for the first hero against the training game, its index
// and journal kept. With `holdThrough`, the test's driver presses Escape on
// that drive right after the Enter that opens its first level-up dialog, as
// a player pressing the key would, and lets it go once the pause question
// shows; the question is answered No.
KeptGameRun RunHoldingEscape(std::optional<std::uint32_t> holdThrough) {
  win32::TemporaryFolder folder;
  testing::LayOutRunDirectory(folder.path());
  driver::TrainingGameOptions options;
  options.logPath = folder / L"game.log";
  driver::TrainingGame game(options);
  game.BringToFront(game.WaitForWindow(driver::RussianTitle()));
  game.SettleKeyboard();

  KeptGameRun kept;
  bool held = false;
  struct LetGo {
    bool& held;
    ~LetGo() {
      if (held) driver::KeyUp(VK_ESCAPE);
    }
  } letGo{held};
  {
    const win32::CurrentFolder inFolder(folder.path());
    game::Win32GamePort port;
    testing::LossyGamePort pressing(port);
    bool pressed = false;
    pressing.afterKey = [&](std::uint32_t drive, int level, unsigned key) {
      if (pressed || drive != holdThrough || level != 1 || key != VK_RETURN) return;
      pressed = held = true;
      driver::KeyDown(VK_ESCAPE);
    };
    files::Win32FilePort files;
    run::FileCaptureStore store(files);
    skills::ConditionSlots slots(skills::LoadDefaultPicture());
    results::RunRecords records(files, [&port] { return port.Milliseconds(); }, slots,
                                [] { return std::string("2027-01-05 03:30"); });
    run::FixedSettings settings(run::TRunSettings{2, 0, "Герои Меча и Магии III", 0});
    testing::RecordingUser user;
    user.onConfirm = [&] {
      driver::KeyUp(VK_ESCAPE);
      held = false;
    };
    kept.end = run::ExecuteRun(pressing,
                               {.settings = settings, .user = user, .store = store,
                                .slots = slots, .iconFiles = &files, .recorder = &records})
                   .end;
    kept.shown = user.Visible();
  }
  kept.lines = testing::IndexLines(folder / L"Res");
  kept.journal = testing::ReadRes(folder, L"run.ini");
  std::vector<std::string> log;
  driver::WaitUntil([&] { return driver::PathsInLog(log = game.AllLogLines()).size() >= 4; },
                    std::chrono::seconds(10), "the game's log of every path");
  kept.driven = driver::DrivenPaths(log);
  for (const std::string& line : log) kept.escapes += line.rfind("key 27 ", 0) == 0;
  return kept;
}

// Escape pressed as LR's first level-up dialog opens closes it unpicked:
// that drive goes astray (the game's log shows its two picks each followed
// by a hero screen the run never asked for). The run asks, No drives LR
// again, and the run ends with a clean run's index and journal.
TEST(EscapeHeldRun, APathThatEscapeWasHeldThroughIsDrivenAgainAndEndsAsInACleanRun) {
  const KeptGameRun clean = RunHoldingEscape(std::nullopt);
  const KeptGameRun held = RunHoldingEscape(1);
  ASSERT_EQ(clean.end, run::RunEnd::Completed);
  ASSERT_EQ(clean.lines.size(), 5u);
  EXPECT_EQ(clean.escapes, 0);
  EXPECT_EQ(clean.driven, (std::vector<std::string>{"LL", "LR", "RL", "RR"}));

  EXPECT_EQ(held.end, run::RunEnd::Completed);
  EXPECT_EQ(held.shown, (std::vector<std::string>{
                            std::string("confirm: ") + texts::kRussianWindowTexts.pauseQuestion,
                            "sound"}));
  EXPECT_EQ(held.escapes, 1);
  EXPECT_EQ(held.driven, (std::vector<std::string>{"LL", "L", "R", "LR", "RL", "RR"}));
  EXPECT_EQ(held.lines, clean.lines);
  EXPECT_EQ(held.journal, clean.journal);
}

}  // namespace
}  // namespace vetlomar
