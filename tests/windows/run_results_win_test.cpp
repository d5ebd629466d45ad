// The index of a run against the training game in its own process: every
// line names, cell by cell, exactly the skills that the game's own log shows
// on the hero screen of that path, for kept and dropped paths alike, in both
// columns of cells.
#include "results/run_results.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "driver/win32_test_driver.h"
#include "driver/win32_training_game.h"
#include "files/win32_file_port.h"
#include "run/path_range.h"
#include "tests/support/win32_training_runs.h"
#include "win32/files.h"
#include "win32/text.h"

namespace vetlomar {
namespace {

using namespace std::chrono_literals;
using testing::ExpectCellsAsLogged;
using testing::Fields;
using testing::IndexLines;
using testing::LayOutRunDirectory;
using testing::RunTrainingGame;

// Where the browser check of the test command reads a run's results from:
// the folder VETLOMAR_RESULTS_KEEP names, when it is set.
void KeepResults(const std::wstring& res, const std::wstring& name) {
  wchar_t keep[MAX_PATH] = L"";
  if (::GetEnvironmentVariableW(L"VETLOMAR_RESULTS_KEEP", keep, MAX_PATH) == 0) return;
  const std::wstring to = std::wstring(keep) + L"\\" + name;
  win32::CreateFolders(to + L"\\x");
  for (const std::wstring& file : win32::FolderEntries(res))
    ::CopyFileW((res + L"\\" + file).c_str(), (to + L"\\" + file).c_str(), FALSE);
}

struct HeroCase {
  const char* name;
  int heroIndex;
  int neverSkill;  // dropped on some paths of this hero, not on all
  int levelCount;
  std::optional<run::PathRange> range;  // none: every path, as the run plans it
  std::size_t cellsReached;  // the most skills a hero screen of these paths shows
  run::PathRange Paths() const { return range.value_or(run::AllPaths(levelCount)); }
  friend void PrintTo(const HeroCase& hero, std::ostream* out) { *out << hero.name; }
};

class ResultsRun : public ::testing::TestWithParam<HeroCase> {};

TEST_P(ResultsRun, EveryLineNamesTheSkillsTheGameShowedOnThatPath) {
  const HeroCase& hero = GetParam();
  win32::TemporaryFolder folder;
  LayOutRunDirectory(folder.path());
  driver::TrainingGameOptions options;
  options.logPath = folder / L"game.log";
  driver::TrainingGame game(options);
  game.BringToFront(game.WaitForWindow(driver::RussianTitle()));
  RunTrainingGame(folder, hero.heroIndex, hero.levelCount, hero.neverSkill, hero.range);

  const std::size_t count = hero.Paths().Count();
  std::vector<driver::LoggedPath> logged;
  driver::WaitUntil([&] { return (logged = driver::PathsInLog(game.Log())).size() >= count; },
                    10s, "a hero screen of every path in the game's log");
  files::Win32FilePort files;
  const std::wstring res = folder / L"Res";
  const std::vector<std::string> lines = IndexLines(res);
  ASSERT_EQ(lines.size(), count + 1);
  EXPECT_EQ(lines[0], "\xEF\xBB\xBFpath,number,result,cell1,cell2,cell3,cell4,cell5,cell6,cell7,cell8,check");

  const std::string neverLogged = std::to_string(hero.neverSkill) + ":0";
  int dropped = 0;
  std::size_t cellsReached = 0;
  for (std::size_t j = 0; j < count; ++j) {
    const std::vector<std::string> fields = Fields(lines[j + 1]);
    ASSERT_EQ(fields.size(), 12u) << lines[j + 1];
    EXPECT_EQ(fields[0], logged[j].letters);
    EXPECT_EQ(fields[1], std::to_string(hero.Paths().first + j));
    cellsReached = std::max(cellsReached, logged[j].skills.size());
    const bool shows = std::count(logged[j].skills.begin(), logged[j].skills.end(), neverLogged) > 0;
    EXPECT_EQ(fields[2], shows ? "dropped" : "kept") << logged[j].letters;
    dropped += shows;
    ExpectCellsAsLogged(fields, logged[j]);
  }
  EXPECT_GT(dropped, 0);
  EXPECT_LT(dropped, static_cast<int>(count));
  EXPECT_EQ(cellsReached, hero.cellsReached);
  EXPECT_EQ(files.SizeOf(win32::WideToUtf8(res + L"\\index.html")).has_value(), true);
  KeepResults(res, win32::Utf8ToWide(hero.name));
}

// Every path of N = 3 for two heroes; and the last four of N = 6 for the
// first hero (RRRRLL to RRRRRR), whose hero screens fill the second column
// of cells, the last one all eight.
INSTANTIATE_TEST_SUITE_P(
    Heroes, ResultsRun,
    ::testing::Values(HeroCase{"Hero1", 0, 21, 3, std::nullopt, 5},
                      HeroCase{"Hero4", 3, 27, 3, std::nullopt, 5},
                      HeroCase{"Hero1Cells5To8", 0, 25, 6, run::PathRange{60, 63}, 8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vetlomar
