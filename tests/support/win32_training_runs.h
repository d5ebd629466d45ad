// Runs against the training game in its own process, each in a run
// directory of its own with Res and the icon files of the program's one:
// over every path or a range, or over a larger client, fast or with a stop
// condition; and the index, the tree and the captures they leave, read back
// with the game's log beside them. What the Windows tests of whole runs share.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/win32_test_driver.h"
#include "driver/win32_training_game.h"
#include "files/win32_file_port.h"
#include "game/win32_game_port.h"
#include "results/run_results.h"
#include "run/file_capture_store.h"
#include "run/path_range.h"
#include "run/run_driver.h"
#include "skills/win32_default_picture.h"
#include "tests/support/measuring_game_port.h"
#include "tests/support/results_recorder.h"
#include "tests/support/run_fakes.h"
#include "win32/files.h"
#include "win32/text.h"

namespace vetlomar::testing {

// The lines of a CSV file, without their line ends.
inline std::vector<std::string> CsvLines(const std::vector<std::uint8_t>& bytes) {
  std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A CSV line's fields, a quoted one ("a, b" or "say ""x""") read whole and
// unquoted; a trailing comma ends with an empty one.
inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  if (line.empty()) fields.clear();
  return fields;
}

// "23:1" of the game's log as the index names it.
inline std::string LabelOf(const std::string& logged) {
  const int skill = std::stoi(logged.substr(0, logged.find(':')));
  const int level = std::stoi(logged.substr(logged.find(':') + 1));
  return results::SkillLabel(
      {results::CellName::Kind::Exact, skills::IconIndexOf({.skill = skill, .level = level})});
}

// The test command's 16-bit pass says so: VETLOMAR_DISPLAY_BITS=16.
inline bool SixteenBitDisplay() {
  char bits[8] = "";
  return ::GetEnvironmentVariableA("VETLOMAR_DISPLAY_BITS", bits, sizeof bits) > 0 &&
         std::string(bits) == "16";
}

// A run directory of its own: Res, and the icon files of the program's one.
inline void LayOutRunDirectory(const std::wstring& root) {
  ::CreateDirectoryW((root + L"\\Res").c_str(), nullptr);
  const std::wstring from = win32::ProgramFolder() + L"\\Data\\Skills\\44x44";
  const std::wstring to = root + L"\\Data\\Skills\\44x44";
  win32::CreateFolders(to + L"\\x");
  for (const std::wstring& name : win32::FolderEntries(from)) {
    if (!::CopyFileW((from + L"\\" + name).c_str(), (to + L"\\" + name).c_str(), FALSE))
      throw std::runtime_error("cannot copy the icon " + win32::WideToUtf8(name));
  }
}

// The eight cells of an index line's fields, as the game's log shows them
// on that path's hero screen.
inline void ExpectCellsAsLogged(const std::vector<std::string>& fields, const driver::LoggedPath& path) {
  for (std::size_t cell = 0; cell < 8; ++cell) {
    std::string expected = cell < path.skills.size() ? LabelOf(path.skills[cell]) : "";
    // A 16-bit display shows the icons in its own colours: near, not exact.
    if (!expected.empty() && SixteenBitDisplay()) expected += " ~";
    EXPECT_EQ(fields[3 + cell], expected) << path.letters << ", cell " << cell + 1;
  }
}

// The lines of the index Res\index.csv, where `res` is Res.
inline std::vector<std::string> IndexLines(const std::wstring& res) {
  files::Win32FilePort files;
  const auto bytes = files.Read(win32::WideToUtf8(res + L"\\index.csv"), 1u << 20);
  if (!std::holds_alternative<std::vector<std::uint8_t>>(bytes)) {
    ADD_FAILURE() << std::get<files::FileError>(bytes).message;
    return {};
  }
  return CsvLines(std::get<std::vector<std::uint8_t>>(bytes));
}

// One run of the training game's hero `heroIndex` in `folder`, with a never
// condition on `neverSkill` at Basic, over `range` or every path.
inline void RunTrainingGame(const win32::TemporaryFolder& folder, int heroIndex, int levelCount,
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

// The text of the file `name` in the folder's Res.
inline std::string ReadRes(const win32::TemporaryFolder& folder, const wchar_t* name) {
  files::Win32FilePort files;
  const auto bytes = files.Read(win32::WideToUtf8(folder / (std::wstring(L"Res\\") + name)), 1u << 20);
  if (!std::holds_alternative<std::vector<std::uint8_t>>(bytes))
    throw std::runtime_error(std::get<files::FileError>(bytes).message);
  const auto& data = std::get<std::vector<std::uint8_t>>(bytes);
  return {data.begin(), data.end()};
}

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
  std::uint64_t wallMs = 0;               // the run's own time, from its start to its end
  std::string costs;                      // where that time went (MeasuringGamePort)
};

// How a run of RunAgainst drives: fast, and with a stop condition on the
// icon `stopIcon`.
struct DrivingOptions {
  bool fast = false;
  int stopIcon = -1;
  std::vector<std::wstring> game{};  // further arguments of the training game
  bool watch = false;  // each wait ends as its screen shows
};

inline ClientRun RunAgainst(std::optional<std::wstring> client,
                            const std::function<void(const std::wstring&)>& prepare = {},
                            int levelCount = 2, DrivingOptions driving = {}) {
  win32::TemporaryFolder folder;
  LayOutRunDirectory(folder.path());
  if (prepare) prepare(folder.path());
  driver::TrainingGameOptions options;
  options.logPath = folder / L"game.log";
  if (client) options.extra = {L"--client", *client};
  options.extra.insert(options.extra.end(), driving.game.begin(), driving.game.end());
  driver::TrainingGame game(options);
  game.BringToFront(game.WaitForWindow(driver::RussianTitle()));

  ClientRun outcome;
  {
    const win32::CurrentFolder inFolder(folder.path());
    game::Win32GamePort windows;
    MeasuringGamePort port(windows);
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
    run::RunPlan plan{all, 0, driving.fast};
    plan.watch = driving.watch;
    const std::uint64_t started = port.Milliseconds();
    outcome.end = run::ExecuteRun(port,
                                  {.settings = settings, .user = user, .store = store,
                                   .slots = slots, .iconFiles = &files, .recorder = &recorder},
                                  plan)
                      .end;
    outcome.wallMs = port.Milliseconds() - started;
    outcome.costs = port.Summary(outcome.wallMs);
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
      [&] { return (outcome.logged = driver::PathsInLog(game.Log())).size() >= count; },
      std::chrono::seconds(10), "a hero screen of every path run in the game's log");
  outcome.log = game.Log();
  return outcome;
}

}  // namespace vetlomar::testing
