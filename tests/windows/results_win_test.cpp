// The index of a run against the training game in its own process: every
// line names, cell by cell, exactly the skills that the game's own log shows
// on the hero screen of that path, for kept and dropped paths alike, in both
// columns of cells.
#include "results/run_results.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/win32_test_driver.h"
#include "driver/win32_training_game.h"
#include "files/win32_file_port.h"
#include "game/win32_game_port.h"
#include "results/choice_tree.h"
#include "run/file_capture_store.h"
#include "run/path_range.h"
#include "run/run_driver.h"
#include "tests/support/results_recorder.h"
#include "skills/win32_default_picture.h"
#include "tests/support/run_fakes.h"
#include "win32/files.h"
#include "win32/text.h"

namespace vetlomar {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> CsvLines(const std::vector<std::uint8_t>& bytes) {
  std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.push_back("");
  return fields;
}

// "23:1" of the game's log as the index names it.
std::string LabelOf(const std::string& logged) {
  const int skill = std::stoi(logged.substr(0, logged.find(':')));
  const int level = std::stoi(logged.substr(logged.find(':') + 1));
  return results::SkillLabel(
      {results::CellName::Kind::Exact, skills::IconIndexOf({.skill = skill, .level = level})});
}

bool SixteenBitDisplay() {
  char bits[8] = "";
  return ::GetEnvironmentVariableA("VETLOMAR_DISPLAY_BITS", bits, sizeof bits) > 0 &&
         std::string(bits) == "16";
}

// A run directory of its own: Res, and the icon files of the program's one.
void LayOutRunDirectory(const std::wstring& root) {
  ::CreateDirectoryW((root + L"\\Res").c_str(), nullptr);
  const std::wstring from = win32::ProgramFolder() + L"\\Data\\Skills\\44x44";
  const std::wstring to = root + L"\\Data\\Skills\\44x44";
  win32::CreateFolders(to + L"\\x");
  for (const std::wstring& name : win32::FolderEntries(from)) {
    if (!::CopyFileW((from + L"\\" + name).c_str(), (to + L"\\" + name).c_str(), FALSE))
      throw std::runtime_error("cannot copy the icon " + win32::WideToUtf8(name));
  }
}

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

class ResultsRunTest : public ::testing::TestWithParam<HeroCase> {};

// One run of the training game's hero `heroIndex` in `folder`, with a never
// condition on `neverSkill` at Basic, over `range` or every path.
void RunTrainingGame(const win32::TemporaryFolder& folder, int heroIndex, int levelCount,
                     int neverSkill, const std::optional<run::PathRange>& range) {
  const win32::CurrentFolder inFolder(folder.path());
  game::Win32GamePort port;
  files::Win32FilePort files;
  run::FileCaptureStore store(files);
  skills::ConditionSlots slots(skills::LoadDefaultPicture());
  ASSERT_EQ(skills::LoadSlotIcon(slots.never(1), 0, neverSkill - 1, files, {}), std::nullopt);
  slots.never(1).active = true;
  results::RunResults results(files, [&port] { return port.Milliseconds(); }, slots);
  testing::ResultsRecorder recorder(results);
  run::FixedSettings settings(run::TRunSettings{levelCount, heroIndex, "Герои Меча и Магии III", 0});
  testing::RecordingUser user;
  std::optional<run::RunPlan> plan;
  if (range) plan = run::RunPlan{*range, range->first};
  EXPECT_EQ(run::ExecuteRun(port, settings, user, store, slots, recorder, plan).end,
            run::RunEnd::Completed);
}

std::string ReadRes(const win32::TemporaryFolder& folder, const wchar_t* name) {
  files::Win32FilePort files;
  const auto bytes = files.Read(win32::WideToUtf8(folder / (std::wstring(L"Res\\") + name)), 1u << 20);
  if (!std::holds_alternative<std::vector<std::uint8_t>>(bytes))
    throw std::runtime_error(std::get<files::FileError>(bytes).message);
  const auto& data = std::get<std::vector<std::uint8_t>>(bytes);
  return {data.begin(), data.end()};
}

TEST_P(ResultsRunTest, EveryLineNamesTheSkillsTheGameShowedOnThatPath) {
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
  const auto bytes = files.Read(win32::WideToUtf8(res + L"\\index.csv"), 1u << 20);
  ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(bytes)) << std::get<files::FileError>(bytes).message;
  const std::vector<std::string> lines = CsvLines(std::get<std::vector<std::uint8_t>>(bytes));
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
    for (std::size_t cell = 0; cell < 8; ++cell) {
      std::string expected = cell < logged[j].skills.size() ? LabelOf(logged[j].skills[cell]) : "";
      // A 16-bit display shows the icons in its own colours: near, not exact.
      if (!expected.empty() && SixteenBitDisplay()) expected += " ~";
      EXPECT_EQ(fields[3 + cell], expected) << logged[j].letters << ", cell " << cell + 1;
    }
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
    Heroes, ResultsRunTest,
    ::testing::Values(HeroCase{"Hero1", 0, 21, 3, std::nullopt, 5},
                      HeroCase{"Hero4", 3, 27, 3, std::nullopt, 5},
                      HeroCase{"Hero1Cells5To8", 0, 25, 6, run::PathRange{60, 63}, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// A path's skills, each at its level 1 to 3.
results::SkillLevels LevelsOf(const results::PathEntry& entry) {
  results::SkillLevels levels{};
  for (const results::CellName& cell : entry.cells) {
    if (!cell.Named()) continue;
    const skills::TSkillRef ref = skills::SkillOfIcon(cell.icon);
    levels[static_cast<std::size_t>(ref.skill - 1)] = static_cast<std::uint8_t>(ref.level + 1);
  }
  return levels;
}

// The skill of an offer as tree.csv names it, one level less.
results::SkillLevels LessOffer(results::SkillLevels levels, const std::string& label) {
  for (int icon = 0; icon < skills::kIconCount; ++icon)
    if (results::SkillLabel({results::CellName::Kind::Exact, icon}) == label)
      --levels[static_cast<std::size_t>(skills::SkillOfIcon(icon).skill - 1)];
  return levels;
}

// The training game's first hero over three level-ups and then over two,
// each from a game just started: both trees have the same offers at levels
// 1 and 2, each path of two ends with what its two children of three had
// before their third level-up, and no kept or dropped path is found wrong.
TEST(ResultsTreeRun, RunsOfThreeAndTwoLevelUpsAgree) {
  std::vector<std::vector<std::string>> trees;
  std::vector<std::vector<results::PathEntry>> indexes;
  for (const int levelCount : {3, 2}) {
    win32::TemporaryFolder folder;
    LayOutRunDirectory(folder.path());
    driver::TrainingGame game({});
    game.BringToFront(game.WaitForWindow(driver::RussianTitle()));
    RunTrainingGame(folder, 0, levelCount, 21, std::nullopt);
    const std::string index = ReadRes(folder, L"index.csv");
    const std::vector<std::string> lines = CsvLines({index.begin(), index.end()});
    ASSERT_EQ(lines.size(), (1u << levelCount) + 1);
    int dropped = 0;
    for (std::size_t j = 1; j < lines.size(); ++j) {
      const std::vector<std::string> fields = Fields(lines[j]);
      ASSERT_EQ(fields.size(), 12u) << lines[j];
      EXPECT_EQ(fields[11], "") << lines[j];
      dropped += fields[2] == "dropped";
    }
    EXPECT_GT(dropped, 0) << "N = " << levelCount;
    const auto entries = results::ParseIndex(index);
    ASSERT_TRUE(entries);
    indexes.push_back(*entries);
    const std::string tree = ReadRes(folder, L"tree.csv");
    trees.push_back(CsvLines({tree.begin(), tree.end()}));
  }
  const std::vector<std::string>& three = trees[0];
  const std::vector<std::string>& two = trees[1];
  ASSERT_EQ(three.size(), 8u);
  ASSERT_EQ(two.size(), 4u);
  std::vector<std::string> levelsOneAndTwo;
  std::map<std::string, std::vector<std::string>> levelThree;  // prefix -> its fields
  for (const std::string& line : three) {
    const std::vector<std::string> fields = Fields(line);
    ASSERT_EQ(fields.size(), 5u) << line;
    if (fields[1] == "3") levelThree[fields[0]] = fields;
    else levelsOneAndTwo.push_back(line);
  }
  EXPECT_EQ(levelsOneAndTwo, two);
  for (const results::PathEntry& path : indexes[1]) {
    const auto& node = levelThree.at(path.letters);
    EXPECT_EQ(node[4], "exact") << path.letters;
    for (const char key : {'L', 'R'}) {
      const std::string child = path.letters + key;
      const auto of = std::find_if(indexes[0].begin(), indexes[0].end(),
                                   [&](const results::PathEntry& e) { return e.letters == child; });
      ASSERT_NE(of, indexes[0].end()) << child;
      EXPECT_EQ(LessOffer(LevelsOf(*of), key == 'L' ? node[2] : node[3]), LevelsOf(path)) << child;
    }
  }
}

}  // namespace
}  // namespace vetlomar
