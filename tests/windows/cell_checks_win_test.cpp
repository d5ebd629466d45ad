// The skill checks against the training game in its own process: the paths a
// never condition drops and the path a stop condition ends at are those whose
// hero, by the game's own log, shows the skill; and on the real window the
// area read decides exactly as GetPixel does.
#include "skills/cell_checks.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "driver/win32_test_driver.h"
#include "driver/win32_training_game.h"
#include "files/win32_file_port.h"
#include "game/win32_game_port.h"
#include "run/file_capture_store.h"
#include "run/run_driver.h"
#include "run/input.h"
#include "skills/win32_default_picture.h"
#include "tests/support/run_fakes.h"
#include "win32/files.h"
#include "win32/text.h"

namespace vetlomar {
namespace {

using skills::ConditionSlots;
using skills::TConditionSlot;
using win32::TemporaryFolder;
using driver::TrainingGame;
using driver::TrainingGameOptions;
using namespace std::chrono_literals;

// Loads a slot's icon from the run directory's icon files and switches it on,
// as the slot panel does.
void Choose(TConditionSlot& slot, int skill, int level) {
  const win32::CurrentFolder inRunDirectory(win32::ProgramFolder());
  files::Win32FilePort files;
  const auto error = skills::LoadSlotIcon(slot, level, skill - 1, files, {});
  ASSERT_FALSE(error) << *error;
  skills::CutSkillTemplate(slot);
  slot.active = true;
}

int CellOf(const driver::LoggedPath& path, const std::string& skill) {
  const auto at = std::find(path.skills.begin(), path.skills.end(), skill);
  return at == path.skills.end() ? 0 : static_cast<int>(at - path.skills.begin()) + 1;
}

// A run of N = 2 for hero 1 against the training game, its files in a
// folder of its own.
class SkillRun : public ::testing::Test {
 protected:
  SkillRun() : slots_(skills::LoadDefaultPicture()) {}

  void SetUp() override {
    ::CreateDirectoryW((folder_ / L"Res").c_str(), nullptr);
    TrainingGameOptions options;
    options.logPath = folder_ / L"game.log";
    game_.emplace(options);
    const HWND window = game_->WaitForWindow(driver::RussianTitle());
    game_->BringToFront(window);
  }

  run::RunResult Run() {
    const win32::CurrentFolder inFolder(folder_.path());
    game::Win32GamePort port;
    files::Win32FilePort files;
    run::FileCaptureStore store(files);
    run::FixedSettings settings(run::TRunSettings{2, 0, "Герои Меча и Магии III", 0});
    return run::ExecuteRun(port, {settings, user_, store, slots_});
  }

  std::vector<driver::LoggedPath> LoggedPaths(std::size_t count) {
    std::vector<driver::LoggedPath> paths;
    driver::WaitUntil([&] { return (paths = driver::PathsInLog(game_->Log())).size() >= count; }, 10s,
                       std::to_string(count) + " hero screens in the game's log");
    return paths;
  }

  TemporaryFolder folder_;
  std::optional<TrainingGame> game_;
  ConditionSlots slots_;
  // The run's user without any box: a test cannot close one.
  testing::RecordingUser user_;
};

TEST_F(SkillRun, NeverConditionDropsExactlyThePathsWhoseHeroShowsTheSkill) {
  Choose(slots_.never(2), 13, 0);
  const run::RunResult result = Run();
  EXPECT_EQ(result.end, run::RunEnd::Completed);

  const std::vector<driver::LoggedPath> paths = LoggedPaths(4);
  ASSERT_EQ(paths.size(), 4u);
  const char* letters[] = {"LL.bmp", "LR.bmp", "RL.bmp", "RR.bmp"};
  std::vector<std::string> kept;
  for (std::size_t j = 0; j < 4; ++j)
    if (CellOf(paths[j], "13:0") == 0) kept.push_back(letters[j]);
  ASSERT_FALSE(kept.empty());
  ASSERT_LT(kept.size(), 4u) << "the skill should show on some path";
  EXPECT_EQ(driver::SortedNames(folder_ / L"Res"), kept);
  EXPECT_EQ(user_.Visible(), (std::vector<std::string>{"sound"}));
}

TEST_F(SkillRun, StopConditionEndsAtTheFirstPathThatShowsTheSkill) {
  Choose(slots_.stop(1), 3, 2);  // shown on no path
  Choose(slots_.stop(2), 21, 0);
  const run::RunResult result = Run();
  EXPECT_EQ(result.end, run::RunEnd::Stopped);

  const std::vector<driver::LoggedPath> paths = LoggedPaths(result.pathsStarted);
  ASSERT_EQ(paths.size(), result.pathsStarted);
  const char* letters[] = {"LL.bmp", "LR.bmp", "RL.bmp", "RR.bmp"};
  std::vector<std::string> expectedFiles;
  int cell = 0;
  for (std::size_t j = 0; j < paths.size() && cell == 0; ++j) {
    expectedFiles.push_back(letters[j]);
    cell = CellOf(paths[j], "21:0");
  }
  ASSERT_NE(cell, 0) << "no logged path shows the stop skill";
  EXPECT_EQ(driver::SortedNames(folder_ / L"Res"), expectedFiles);
  EXPECT_EQ(user_.Visible(), (std::vector<std::string>{
                                 "minimize", "restore",
                                 "message: " + texts::StopMessage(2, cell)}));
}

// On the real window the area read decides exactly as GetPixel does, for
// every icon of the run directory against the hero screen of the first hero.
TEST(SkillScanWindow, AreaAndPointByPointGiveTheSameVerdictsOnTheGameWindow) {
  TemporaryFolder folder;
  TrainingGameOptions options;
  options.logPath = folder / L"game.log";
  TrainingGame gameProcess(options);
  const HWND window = gameProcess.WaitForWindow(driver::RussianTitle());
  gameProcess.BringToFront(window);
  game::Win32GamePort port;
  const auto handle = reinterpret_cast<game::WindowHandle>(window);
  run::PressKeyAndClick(port, handle, run::kKeyEnter, 0);  // the map opens the hero screen
  gameProcess.WaitForLine("skills 0 23:1 8:0");

  ConditionSlots slots(skills::LoadDefaultPicture());
  TConditionSlot& slot = slots.stop(1);
  const game::DcHandle dc = port.GetWindowDc(handle);
  // The game repaints in its own time after the key.
  Choose(slot, 23, 1);
  driver::WaitUntil(
      [&] { return skills::ScanSkillCells(port, dc, slot.skillTemplate).LowestMatch() == 1; }, 5s,
      "the hero screen to show skill 23 in cell 1");

  int found = 0;
  for (int skill = 1; skill <= 28; ++skill) {
    for (int level = 0; level <= 2; ++level) {
      Choose(slot, skill, level);
      const skills::TCellVerdict byPoint =
          skills::ScanSkillCells(port, dc, slot.skillTemplate, skills::PixelSource::PointByPoint);
      const skills::TCellVerdict byArea =
          skills::ScanSkillCells(port, dc, slot.skillTemplate, skills::PixelSource::Area);
      EXPECT_EQ(byPoint, byArea) << "skill " << skill << " at level " << level;
      found += byArea.LowestMatch() != 0;
      if (skill == 23 && level == 1) {
        EXPECT_EQ(byArea.LowestMatch(), 1);
      }
      if (skill == 8 && level == 0) {
        EXPECT_EQ(byArea.LowestMatch(), 2);
      }
    }
  }
  EXPECT_EQ(found, 2);
  port.ReleaseWindowDc(handle, dc);
}

}  // namespace
}  // namespace vetlomar
