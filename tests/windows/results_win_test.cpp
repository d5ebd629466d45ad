// The index of a run against the training game in its own process: every
// line names, cell by cell, exactly the skills that the game's own log shows
// on the hero screen of that path, for kept and dropped paths alike, in both
// columns of cells.
#include "results/run_results.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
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
#include "tests/support/win32_files.h"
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

// The eight cells of an index line's fields, as the game's log shows them
// on that path's hero screen.
void ExpectCellsAsLogged(const std::vector<std::string>& fields, const driver::LoggedPath& path) {
  for (std::size_t cell = 0; cell < 8; ++cell) {
    std::string expected = cell < path.skills.size() ? LabelOf(path.skills[cell]) : "";
    // A 16-bit display shows the icons in its own colours: near, not exact.
    if (!expected.empty() && SixteenBitDisplay()) expected += " ~";
    EXPECT_EQ(fields[3 + cell], expected) << path.letters << ", cell " << cell + 1;
  }
}

std::vector<std::string> IndexLines(const std::wstring& res) {
  files::Win32FilePort files;
  const auto bytes = files.Read(win32::WideToUtf8(res + L"\\index.csv"), 1u << 20);
  if (!std::holds_alternative<std::vector<std::uint8_t>>(bytes)) {
    ADD_FAILURE() << std::get<files::FileError>(bytes).message;
    return {};
  }
  return CsvLines(std::get<std::vector<std::uint8_t>>(bytes));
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
  EXPECT_EQ(run::ExecuteRun(port,
                            {.settings = settings, .user = user, .store = store, .slots = slots,
                             .iconFiles = &files, .recorder = &recorder},
                            plan)
                .end,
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

// A run of N = 2 for the first hero in a run directory of its own against
// the training game with `client` (none: 800 by 600), no condition on: its
// index lines, its captures' bytes by name, the game's log of its paths, and
// what its user was shown.
struct ClientRun {
  std::vector<std::string> lines;
  std::map<std::wstring, std::vector<std::uint8_t>> captures;
  std::vector<driver::LoggedPath> logged;
  std::vector<std::string> shown;
  run::RunEnd end = run::RunEnd::Completed;
  std::vector<results::PathEntry> paths;  // as the run's results hold them
  std::string tree;                       // Res\tree.csv
  std::vector<std::string> log;           // the game's whole log
};

// How a run of RunAgainst drives: fast, and with a stop condition on the
// icon `stopIcon`.
struct DrivingOptions {
  bool fast = false;
  int stopIcon = -1;
};

ClientRun RunAgainst(std::optional<std::wstring> client,
                     const std::function<void(const std::wstring&)>& prepare = {},
                     int levelCount = 2, DrivingOptions driving = {}) {
  win32::TemporaryFolder folder;
  LayOutRunDirectory(folder.path());
  if (prepare) prepare(folder.path());
  driver::TrainingGameOptions options;
  options.logPath = folder / L"game.log";
  if (client) options.extra = {L"--client", *client};
  driver::TrainingGame game(options);
  game.BringToFront(game.WaitForWindow(driver::RussianTitle()));

  ClientRun outcome;
  {
    const win32::CurrentFolder inFolder(folder.path());
    game::Win32GamePort port;
    files::Win32FilePort files;
    run::FileCaptureStore store(files);
    skills::ConditionSlots slots(skills::LoadDefaultPicture());
    if (driving.stopIcon >= 0) {
      const skills::TSkillRef stop = skills::SkillOfIcon(driving.stopIcon);
      EXPECT_EQ(skills::LoadSlotIcon(slots.stop(1), stop.level, stop.skill - 1, files, {}), std::nullopt);
      slots.stop(1).active = true;
    }
    results::RunResults results(files, [&port] { return port.Milliseconds(); }, slots);
    testing::ResultsRecorder recorder(results);
    run::FixedSettings settings(run::TRunSettings{levelCount, 0, "Герои Меча и Магии III", 0});
    testing::RecordingUser user;
    const run::PathRange all = run::AllPaths(levelCount);
    outcome.end = run::ExecuteRun(port,
                                  {.settings = settings, .user = user, .store = store,
                                   .slots = slots, .iconFiles = &files, .recorder = &recorder},
                                  run::RunPlan{all, 0, driving.fast})
                      .end;
    outcome.shown = user.Visible();
    outcome.paths = results.paths();
  }
  if (outcome.end == run::RunEnd::Completed) outcome.tree = ReadRes(folder, L"tree.csv");
  const std::wstring res = folder / L"Res";
  outcome.lines = IndexLines(res);
  for (const std::wstring& name : win32::FolderEntries(res)) {
    if (name.size() > 4 && name.substr(name.size() - 4) == L".bmp")
      outcome.captures[name] = win32::ReadWholeFile(res + L"\\" + name, 1u << 20);
  }
  const std::size_t count = outcome.captures.size();
  driver::WaitUntil(
      [&] { return (outcome.logged = driver::PathsInLog(game.Log())).size() >= count; }, 10s,
      "a hero screen of every path run in the game's log");
  outcome.log = game.Log();
  return outcome;
}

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

// "offers <hero> 23:1 8:0" of the game's log as the run names a dialog's offers.
run::DialogOffers OffersLogged(const std::string& line) {
  std::istringstream words(line);
  std::string word;
  words >> word >> word;  // "offers", the hero
  run::DialogOffers offers{run::kOfferNotNamed, run::kOfferNotNamed};
  for (int* offer : {&offers.first, &offers.second}) {
    if (!(words >> word)) break;
    *offer = skills::IconIndexOf({.skill = std::stoi(word.substr(0, word.find(':'))),
                                  .level = std::stoi(word.substr(word.find(':') + 1))});
  }
  return offers;
}

// A run of three level-ups against the training game, in an 800 by 600
// client and in the HD mod's default: every path read at every level-up
// the offers that the game's log says its dialog showed, and tree.csv says
// that every node was seen there and agrees.
TEST(DialogOffersRun, EveryLevelUpsOffersAreReadAsTheGameLogsThem) {
  for (const wchar_t* size : {L"", L"1180x664"}) {
    const std::optional<std::wstring> client =
        *size ? std::optional<std::wstring>(size) : std::nullopt;
    SCOPED_TRACE(client ? win32::WideToUtf8(*client) : "800x600");
    const ClientRun run = RunAgainst(client, {}, 3);
    ASSERT_EQ(run.end, run::RunEnd::Completed);
    std::vector<run::DialogOffers> logged;
    for (const std::string& line : run.log)
      if (line.rfind("offers ", 0) == 0) logged.push_back(OffersLogged(line));
    ASSERT_EQ(run.paths.size(), 8u);
    ASSERT_EQ(logged.size(), 24u);
    for (std::size_t j = 0; j < run.paths.size(); ++j) {
      ASSERT_EQ(run.paths[j].offers.size(), 3u) << run.paths[j].letters;
      for (std::size_t level = 0; level < 3; ++level) {
        EXPECT_EQ(run.paths[j].offers[level], logged[3 * j + level]) << run.paths[j].letters << ", level " << level + 1;
        EXPECT_GE(run.paths[j].offers[level].second, 0) << "two offers at every level-up of this hero";
      }
    }
    const std::vector<std::string> lines = CsvLines({run.tree.begin(), run.tree.end()});
    ASSERT_EQ(lines.size(), 8u);
    for (std::size_t n = 1; n < lines.size(); ++n) {
      const std::vector<std::string> fields = Fields(lines[n]);
      ASSERT_EQ(fields.size(), 7u) << lines[n];
      EXPECT_EQ(fields[5] + "," + fields[6], "yes,yes") << lines[n];
    }
  }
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
    ASSERT_EQ(fields.size(), 7u) << line;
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
