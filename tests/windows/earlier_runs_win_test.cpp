// A new run against the training game in its own process, in a Res that an
// earlier run of other settings filled: before its first path every file of
// the earlier run goes into Res\earlier\<yyyy-mm-dd hh-mm-ss>\, byte for
// byte, and Res then holds the new run's files alone.
#include "results/earlier_runs.h"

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

using Files = std::map<std::wstring, std::vector<std::uint8_t>>;

// The files of `folder` (not its folders) by name, each with its bytes.
Files FilesOf(const std::wstring& folder) {
  Files files;
  for (const std::wstring& name : win32::FolderEntries(folder)) {
    const DWORD attributes = ::GetFileAttributesW((folder + L"\\" + name).c_str());
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
      files[name] = win32::ReadWholeFile(folder + L"\\" + name, 1u << 24);
  }
  return files;
}

// One whole run of N = 2 for hero `heroIndex` in the current folder, its
// results recorded as the program records them.
run::RunEnd RunHero(int heroIndex) {
  game::Win32GamePort port;
  files::Win32FilePort files;
  run::FileCaptureStore store(files);
  skills::ConditionSlots slots(skills::LoadDefaultPicture());
  results::RunRecords records(files, [&port] { return port.Milliseconds(); }, slots);
  run::FixedSettings settings(run::TRunSettings{2, heroIndex, "Герои Меча и Магии III", 0});
  testing::RecordingUser user;
  return run::ExecuteRun(port,
                         {.settings = settings, .user = user, .store = store, .slots = slots,
                          .iconFiles = &files, .recorder = &records},
                         run::RunPlan{run::AllPaths(2), 0})
      .end;
}

TEST(EarlierRunsRun, ARunOfOtherSettingsMovesTheEarlierRunsFilesAsideByteForByte) {
  win32::TemporaryFolder folder;
  testing::LayOutRunDirectory(folder.path());
  driver::TrainingGameOptions options;
  options.logPath = folder / L"game.log";
  driver::TrainingGame game(options);
  game.BringToFront(game.WaitForWindow(driver::RussianTitle()));
  const win32::CurrentFolder inFolder(folder.path());
  const std::wstring res = folder / L"Res";

  ASSERT_EQ(RunHero(0), run::RunEnd::Completed);
  const Files first = FilesOf(res);
  const std::vector<std::wstring> runFiles = {L"LL.bmp",     L"LR.bmp",     L"RL.bmp",   L"RR.bmp",
                                              L"index.csv", L"index.html", L"run.ini", L"tree.csv"};
  std::vector<std::wstring> names;
  for (const auto& [name, bytes] : first) names.push_back(name);
  ASSERT_EQ(names, runFiles);

  ASSERT_EQ(RunHero(1), run::RunEnd::Completed);
  const std::vector<std::wstring> earlier = win32::FolderEntries(res + L"\\earlier");
  ASSERT_EQ(earlier.size(), 1u);
  EXPECT_EQ(earlier[0].size(), std::wstring(L"2026-12-18 06-30-12").size()) << win32::WideToUtf8(earlier[0]);
  EXPECT_TRUE(FilesOf(res + L"\\earlier\\" + earlier[0]) == first) << "the first run's files, byte for byte";
  const Files second = FilesOf(res);
  names.clear();
  for (const auto& [name, bytes] : second) names.push_back(name);
  EXPECT_EQ(names, runFiles);
  const std::string journal(second.at(L"run.ini").begin(), second.at(L"run.ini").end());
  EXPECT_NE(journal.find("hero=2\r\n"), std::string::npos) << journal;
  const std::string page(second.at(L"index.html").begin(), second.at(L"index.html").end());
  EXPECT_NE(page.find("href=\"earlier/" + win32::WideToUtf8(earlier[0]).replace(10, 1, "%20") +
                      "/index.html\""),
            std::string::npos);
}

}  // namespace
}  // namespace vetlomar
