// One run of N = 4 against the training game, driven as two ranges in two
// run directories, each with a training game of its own as two computers
// would: merged, the index, tree.csv, the page and the journal are those of
// one run over all 16 paths, apart from the run's start; a folder of another
// hero is refused with its reason.
#include "results/run_merge.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "driver/win32_test_driver.h"
#include "driver/win32_training_game.h"
#include "files/win32_file_port.h"
#include "game/win32_game_port.h"
#include "results/run_records.h"
#include "run/file_capture_store.h"
#include "run/run_driver.h"
#include "skills/win32_default_picture.h"
#include "tests/support/run_fakes.h"
#include "tests/support/win32_training_runs.h"
#include "win32/files.h"
#include "win32/text.h"

namespace vetlomar {
namespace {

constexpr int kLevels = 4;

// The paths `range` of a run of N = 4 for the first hero in `folder`, with
// a training game of its own; the journal's start is `started`.
void RunRange(const win32::TemporaryFolder& folder, run::PathRange range, const std::string& started) {
  testing::LayOutRunDirectory(folder.path());
  driver::TrainingGameOptions options;
  options.logPath = folder / L"game.log";
  driver::TrainingGame game(options);
  game.BringToFront(game.WaitForWindow(driver::RussianTitle()));
  const win32::CurrentFolder inFolder(folder.path());
  game::Win32GamePort port;
  files::Win32FilePort files;
  run::FileCaptureStore store(files);
  skills::ConditionSlots slots(skills::LoadDefaultPicture());
  results::RunRecords records(files, [&port] { return port.Milliseconds(); }, slots,
                              [&] { return started; });
  run::FixedSettings settings(run::TRunSettings{kLevels, 0, "Герои Меча и Магии III", 0});
  testing::RecordingUser user;
  EXPECT_EQ(run::ExecuteRun(port,
                            {.settings = settings, .user = user, .store = store, .slots = slots,
                             .iconFiles = &files, .recorder = &records},
                            run::RunPlan{range, range.first})
                .end,
            run::RunEnd::Completed);
}

std::map<std::wstring, std::string> FilesOf(const std::wstring& folder) {
  std::map<std::wstring, std::string> files;
  for (const std::wstring& name : win32::FolderEntries(folder)) {
    const auto bytes = win32::ReadWholeFile(folder + L"\\" + name, 1u << 24);
    files[name] = std::string(bytes.begin(), bytes.end());
  }
  return files;
}

TEST(MergedRun, TwoRangesOnTwoGamesMergedAreOneRunOverAllSixteenPaths) {
  win32::TemporaryFolder whole, low, high, merged;
  RunRange(whole, run::AllPaths(kLevels), "2026-12-18 06:00");
  RunRange(low, {0, 5}, "2026-12-18 07:00");
  RunRange(high, {6, 15}, "2026-12-18 08:00");

  // Another hero: the second range's folder as a run of hero 2 leaves it.
  win32::TemporaryFolder other;
  const std::wstring otherRes = other / L"Res";
  win32::CreateFolders(otherRes + L"\\x");
  for (const auto& [name, text] : FilesOf(high / L"Res")) {
    std::string bytes = text;
    if (name == L"run.ini") bytes.replace(bytes.find("hero=1\r\n"), 8, "hero=2\r\n");
    win32::WriteWholeFile(otherRes + L"\\" + name, files::BytesOf(bytes));
  }

  files::Win32FilePort files;
  const std::string into = win32::WideToUtf8(merged / L"Merged");
  const std::string lowRes = win32::WideToUtf8(low / L"Res"), highRes = win32::WideToUtf8(high / L"Res");
  const auto refused = results::MergeRuns(files, {lowRes, win32::WideToUtf8(otherRes)}, into);
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_EQ(std::get<std::string>(refused), win32::WideToUtf8(otherRes) + " is of another run than " +
                                                lowRes + ": another hero (2, not 1).");

  const auto done = results::MergeRuns(files, {lowRes, highRes}, into);
  ASSERT_TRUE(std::holds_alternative<results::MergedRun>(done)) << std::get<std::string>(done);
  EXPECT_EQ(std::get<results::MergedRun>(done).paths, 16u);
  EXPECT_TRUE(std::get<results::MergedRun>(done).missing.empty());
  const auto wholeFiles = FilesOf(whole / L"Res");
  auto mergedFiles = FilesOf(merged / L"Merged");
  // The run's start is the first range's; the rest is byte for byte a whole run's.
  for (const wchar_t* name : {L"index.html", L"run.ini"}) {
    std::string& text = mergedFiles[name];
    text.replace(text.find("2026-12-18 07:00"), 16, "2026-12-18 06:00");
  }
  EXPECT_EQ(mergedFiles.size(), wholeFiles.size());
  for (const auto& [name, text] : wholeFiles)
    EXPECT_TRUE(mergedFiles[name] == text) << win32::WideToUtf8(name) << " differs";
}

}  // namespace
}  // namespace vetlomar
