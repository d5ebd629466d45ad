// The training game keeping time on the real clock in its own window: a
// fixed-wait run at pace 30 takes its captures of the hero screen the game's
// timer has shown, and the game's log tells each screen with its time; at
// pace 150 the changes outlast the run's waits and the log names the keys
// the game lost. The window's options, its timer and the run together.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/run_fakes.h"
#include "tests/support/win32_training_runs.h"

namespace vetlomar {
namespace {

using testing::ClientRun;
using testing::Fields;
using testing::RunAgainst;

std::vector<std::string> Starting(const std::vector<std::string>& log, const std::string& start) {
  std::vector<std::string> lines;
  for (const std::string& line : log)
    if (line.rfind(start, 0) == 0) lines.push_back(line);
  return lines;
}

// The times of the log's screen lines, in log order.
std::vector<long long> ScreenTimes(const std::vector<std::string>& log) {
  std::vector<long long> times;
  for (const std::string& line : Starting(log, "screen ")) {
    const std::size_t at = line.find(" t=");
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) times.push_back(std::stoll(line.substr(at + 3)));
  }
  return times;
}

TEST(PacedGameRun, AtPaceThirtyTheCapturesShowTheHeroScreenAndTheLogTimesEachScreen) {
  const ClientRun run =
      RunAgainst(std::nullopt, {}, 2, {.game = {L"--pace", L"30", L"--seed", L"5"}});
  ASSERT_EQ(run.end, run::RunEnd::Completed);
  ASSERT_EQ(run.logged.size(), 4u);
  ASSERT_EQ(run.lines.size(), 5u);
  for (std::size_t n = 1; n < run.lines.size(); ++n) {
    const std::vector<std::string> fields = Fields(run.lines[n]);
    ASSERT_EQ(fields.size(), 12u) << run.lines[n];
    testing::ExpectCellsAsLogged(fields, run.logged[n - 1]);
  }
  // The cheat save's, then each path's: load dialog, turn notice, map,
  // cheat line and level-up twice, hero screen.
  EXPECT_GE(Starting(run.log, "screen HeroScreen t=").size(), 4u);
  EXPECT_EQ(Starting(run.log, "screen LevelUp t=").size(), 8u);
  const std::vector<long long> times = ScreenTimes(run.log);
  EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
  ASSERT_FALSE(times.empty());
  EXPECT_GT(times.back(), 4 * 4550) << "the game's clock, as long as the run's waits";
}

TEST(PacedGameRun, AtPaceOneHundredFiftyTheGameLosesKeysAndTheLogNamesThem) {
  win32::TemporaryFolder folder;
  testing::LayOutRunDirectory(folder.path());
  driver::TrainingGameOptions options;
  options.logPath = folder / L"game.log";
  options.extra = {L"--pace", L"150"};
  driver::TrainingGame game(options);
  game.BringToFront(game.WaitForWindow(driver::RussianTitle()));
  {
    const win32::CurrentFolder inFolder(folder.path());
    game::Win32GamePort port;
    files::Win32FilePort files;
    run::FileCaptureStore store(files);
    skills::ConditionSlots slots(skills::LoadDefaultPicture());
    run::FixedSettings settings(run::TRunSettings{1, 0, "Герои Меча и Магии III", 0});
    testing::RecordingUser user;
    run::ExecuteRun(port, {.settings = settings, .user = user, .store = store, .slots = slots});
  }
  std::vector<std::string> lost;
  driver::WaitUntil([&] { return !(lost = Starting(game.Log(), "lost key ")).empty(); },
                    std::chrono::seconds(10), "a lost key in the game's log");
  EXPECT_EQ(lost.front().rfind("lost key ", 0), 0u);
  EXPECT_FALSE(ScreenTimes(game.Log()).empty());
}

}  // namespace
}  // namespace vetlomar
