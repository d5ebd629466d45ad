// A run against the training game in which one key never reaches it: the
// path that took the other offer is driven again at the end of the run, and
// its line is a clean run's.
#include "run/mending_pass.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "driver/wait.h"
#include "run/choice_path.h"
#include "tests/support/lossy_game_port.h"
#include "tests/support/win32_training_runs.h"

namespace vetlomar::testing {
namespace {

using namespace std::chrono_literals;

struct GameRun {
  std::vector<std::string> lines;   // the index's
  std::vector<std::string> driven;  // by the game's log
  std::string page;
};

// A run of N = 3 for the first hero, no condition on, in a run directory of
// its own against the training game, losing `lost` keys on the way.
GameRun RunAgainstTheGame(const std::vector<std::pair<std::string, int>>& lost) {
  win32::TemporaryFolder folder;
  LayOutRunDirectory(folder.path());
  driver::TrainingGameOptions options;
  options.logPath = folder / L"game.log";
  driver::TrainingGame game(options);
  game.BringToFront(game.WaitForWindow(driver::RussianTitle()));
  const win32::CurrentFolder inFolder(folder.path());
  game::Win32GamePort port;
  LossyGamePort lossy(port);
  for (const auto& [path, level] : lost) lossy.Lose(run::PathIndexOf(path), level, '2');
  files::Win32FilePort files;
  run::FileCaptureStore store(files);
  skills::ConditionSlots slots(skills::LoadDefaultPicture());
  results::RunResults results(files, [&port] { return port.Milliseconds(); }, slots);
  ResultsRecorder recorder(results);
  run::FixedSettings settings(run::TRunSettings{3, 0, "Герои Меча и Магии III", 0});
  RecordingUser user;
  EXPECT_EQ(run::ExecuteRun(lossy, {.settings = settings, .user = user, .store = store,
                                    .slots = slots, .iconFiles = &files, .recorder = &recorder})
                .end,
            run::RunEnd::Completed);
  // The game writes its log as it goes: the last path's hero screen is in it
  // once the log holds every path driven.
  std::vector<std::string> log;
  driver::WaitUntil(
      [&] { return driver::PathsInLog(log = game.AllLogLines()).size() >= user.progress.size(); },
      10s, "the game's log of every path");
  return {IndexLines(folder / L"Res"), driver::DrivenPaths(log),
          ReadRes(folder, L"index.html")};
}

// Key 2 of LRL's second level-up never reaches the game: LRL takes the first
// offer and ends as LLL, the game's log showing LL; at the end of the run it
// is driven again, and the index is a clean run's.
TEST(MendingPassRun, APathThatLostAKeyIsDrivenAgainAndEndsAsInACleanRun) {
  const GameRun clean = RunAgainstTheGame({});
  const GameRun mended = RunAgainstTheGame({{"LRL", 2}});
  ASSERT_EQ(clean.lines.size(), 9u);
  EXPECT_EQ(mended.lines, clean.lines);
  std::vector<std::string> expected = clean.driven;
  const auto lrl = std::find(expected.begin(), expected.end(), "LRL");
  ASSERT_NE(lrl, expected.end());
  *lrl = "LL";
  expected.push_back("LRL");
  EXPECT_EQ(mended.driven, expected);
  EXPECT_NE(mended.page.find("<li data-path=\"LRL\"><a href=\"#p-LRL\">LRL</a> (2): было: «"),
            std::string::npos);
  EXPECT_NE(mended.page.find("и теперь укладывается."), std::string::npos);
  EXPECT_EQ(clean.page.find("driven-again"), std::string::npos);
}

}  // namespace
}  // namespace vetlomar::testing
