// vetlomar-icons.exe as the player runs it: a child process in a game folder
// of its own, its output read from files, against the training game in its
// own process. The training game started with --colors 565 draws its icons as
// a 16-bit display shows them, so our generated icon files no longer equal
// the screen: a stop condition is missed until capture has taken the icons
// from the hero screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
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
#include "skills/bmp_reader.h"
#include "skills/cell_checks.h"
#include "skills/win32_default_picture.h"
#include "tools/lod_def_writer.h"
#include "tests/support/run_fakes.h"
#include "tests/support/win32_files.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/process.h"
#include "win32/text.h"

namespace vetlomar {
namespace {

using win32::CurrentFolder;
using win32::TemporaryFolder;
using driver::TrainingGame;
using driver::TrainingGameOptions;
using namespace std::chrono_literals;

struct ProgramResult {
  DWORD exitCode = 0;
  std::string out;
  std::string errors;
};

win32::UniqueFile InheritableFile(const std::wstring& path) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  win32::UniqueFile file(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) throw std::runtime_error("cannot create " + win32::WideToUtf8(path));
  return file;
}

std::string FileText(const std::wstring& path) {
  const std::vector<std::uint8_t> bytes = testing::FileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Runs vetlomar-icons.exe with `arguments` in `folder`, its standard output
// and error into files, and stops it should it outlast the deadline.
ProgramResult RunIconTool(const std::wstring& folder, const std::wstring& arguments,
                          std::chrono::milliseconds timeout = 30s) {
  const TemporaryFolder streams;
  const std::wstring outPath = streams / L"out.txt";
  const std::wstring errorPath = streams / L"errors.txt";
  const std::wstring exe = win32::ProgramFolder() + L"\\vetlomar-icons.exe";
  std::optional<win32::Process> program;
  {
    // Closed here once the program has its own copies.
    const win32::UniqueFile out = InheritableFile(outPath);
    const win32::UniqueFile errors = InheritableFile(errorPath);
    program.emplace(win32::Process::Start({.exe = exe,
                                           .commandLine = L"\"" + exe + L"\" " + arguments,
                                           .folder = folder,
                                           .output = out.get(),
                                           .errors = errors.get(),
                                           .noWindow = true}));
  }

  ProgramResult result;
  const std::optional<DWORD> exitCode = program->WaitForExit(static_cast<DWORD>(timeout.count()));
  if (!exitCode) {
    program->Terminate(99);
    throw std::runtime_error("vetlomar-icons.exe " + win32::WideToUtf8(arguments) +
                             " did not end within " + std::to_string(timeout.count()) + " ms");
  }
  result.exitCode = *exitCode;
  result.out = FileText(outPath);
  result.errors = FileText(errorPath);
  return result;
}

std::wstring IconFolderIn(const std::wstring& root) { return root + L"\\Data\\Skills\\44x44"; }

// A game folder as the player's would be after setup: our 84 generated icon
// files and an empty Res for the run's captures.
void LayOutGameFolder(const std::wstring& root) {
  for (const wchar_t* folder : {L"\\Data", L"\\Data\\Skills", L"\\Data\\Skills\\44x44", L"\\Res"})
    ::CreateDirectoryW((root + folder).c_str(), nullptr);
  const std::wstring from = IconFolderIn(win32::ProgramFolder());
  int copied = 0;
  for (const std::wstring& name : win32::FolderEntries(from)) {
    if (!::CopyFileW((from + L"\\" + name).c_str(), (IconFolderIn(root) + L"\\" + name).c_str(), FALSE))
      throw std::runtime_error("cannot copy the icon " + win32::WideToUtf8(name));
    ++copied;
  }
  if (copied != 84) throw std::runtime_error("the run directory holds " + std::to_string(copied) + " icons, not 84");
}

std::vector<std::uint8_t> IconBytes(const std::wstring& root, const std::wstring& name) {
  return testing::FileBytes(IconFolderIn(root) + L"\\" + name);
}

// The training game in 5-6-5 colours beside a game folder of our icons.
class IconToolWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    LayOutGameFolder(folder_.path());
    StartGame(L"first.log");
  }

  // A game of its own, freshly on its map, the one before it stopped.
  void StartGame(const std::wstring& logName) {
    game_.reset();
    TrainingGameOptions options;
    options.logPath = logs_ / logName;
    options.extra = {L"--colors", L"565"};
    game_.emplace(options);
    window_ = game_->WaitUntilReady(driver::RussianTitle());
  }

  // A run of one level-up for hero 1 that stops at skill 23 at advanced,
  // its stop icon loaded from the game folder as the slot panel would.
  run::RunResult RunWithStopAt123() {
    const CurrentFolder inFolder(folder_.path());
    skills::ConditionSlots slots(skills::LoadDefaultPicture());
    files::Win32FilePort files;
    if (const auto error = skills::LoadSlotIcon(slots.stop(1), 1, 22, files, {}))
      throw std::runtime_error("the stop icon does not load: " + *error);
    slots.stop(1).active = true;

    game_->BringToFront(window_);
    game::Win32GamePort port;
    run::FileCaptureStore store(files);
    testing::RecordingUser user;
    run::FixedSettings settings(run::TRunSettings{1, 0, "Герои Меча и Магии III", 0});
    return run::ExecuteRun(port, {settings, user, store, slots});
  }

  // The capture files a run stopping at the first path that shows 23:1
  // leaves, by the game's log of the paths it drove.
  std::vector<std::string> CapturesUpToTheFirstPathShowing123(std::size_t pathsStarted) {
    std::vector<driver::LoggedPath> paths;
    driver::WaitUntil([&] { return (paths = driver::PathsInLog(game_->Log())).size() >= pathsStarted; },
                       10s, std::to_string(pathsStarted) + " hero screens in the game's log");
    std::vector<std::string> files;
    const char* names[] = {"L.bmp", "R.bmp"};
    for (std::size_t j = 0; j < paths.size() && j < 2; ++j) {
      files.push_back(names[j]);
      const std::vector<std::string>& skills = paths[j].skills;
      if (std::find(skills.begin(), skills.end(), "23:1") != skills.end()) return files;
    }
    ADD_FAILURE() << "no logged path shows skill 23 at advanced";
    return files;
  }

  void OpenHeroScreen() {
    game_->BringToFront(window_);
    game::Win32GamePort port;
    run::PressKeyAndClick(port, reinterpret_cast<game::WindowHandle>(window_), run::kKeyEnter, 0);
    game_->WaitForLine("skills 0 23:1 8:0");
  }

  void CloseHeroScreen() {
    game_->BringToFront(window_);
    const std::size_t before = game_->Log().size();
    game::Win32GamePort port;
    run::PressKeyAndClick(port, reinterpret_cast<game::WindowHandle>(window_), run::kKeyEnter, 0);
    game_->WaitForLog(before + 1);
  }

  TemporaryFolder folder_;
  TemporaryFolder logs_;
  std::optional<TrainingGame> game_;
  HWND window_ = nullptr;
};

TEST_F(IconToolWindow, AStopConditionMissedIn565ModeIsFoundAfterCapture) {
  // Our generated icons: every path ends without the stop.
  const run::RunResult missed = RunWithStopAt123();
  EXPECT_EQ(missed.end, run::RunEnd::Completed);
  EXPECT_EQ(driver::SortedNames(folder_ / L"Res"), (std::vector<std::string>{"L.bmp", "R.bmp"}));

  // The run leaves its last path's hero at a higher level: a new game.
  for (const std::string& name : driver::SortedNames(folder_ / L"Res"))
    ::DeleteFileW((folder_ / (L"Res\\" + win32::Utf8ToWide(name))).c_str());
  StartGame(L"second.log");

  OpenHeroScreen();
  const ProgramResult before = RunIconTool(folder_.path(), L"check");
  EXPECT_EQ(before.exitCode, 0u) << before.errors;
  EXPECT_EQ(before.errors, "");
  EXPECT_NE(before.out.find("Cell 1: near match, Атака, Продвинутый (123.bmp)"), std::string::npos)
      << before.out;
  EXPECT_NE(before.out.find("Cell 2: near match, Мудрость, Базовый (008.bmp)"), std::string::npos)
      << before.out;
  EXPECT_NE(before.out.find("Cell 3: no icon"), std::string::npos) << before.out;
  EXPECT_NE(before.out.find("0 exact, 2 near.\nHint: "), std::string::npos) << before.out;

  const std::vector<std::uint8_t> untouched = IconBytes(folder_.path(), L"223.bmp");
  const ProgramResult capture = RunIconTool(folder_.path(), L"capture");
  EXPECT_EQ(capture.exitCode, 0u) << capture.errors;
  EXPECT_NE(capture.out.find("Cell 1: Атака, Продвинутый: rewrote Data\\Skills\\44x44\\123.bmp"),
            std::string::npos)
      << capture.out;
  EXPECT_NE(capture.out.find("Icon files rewritten: 2.\n"), std::string::npos) << capture.out;
  EXPECT_EQ(IconBytes(folder_.path(), L"223.bmp"), untouched);
  EXPECT_EQ(driver::SortedNames(IconFolderIn(folder_.path())).size(), 84u) << "no temporary file is left";

  const ProgramResult after = RunIconTool(folder_.path(), L"check");
  EXPECT_NE(after.out.find("Cell 1: exact match, Атака, Продвинутый (123.bmp)\n"), std::string::npos)
      << after.out;
  EXPECT_NE(after.out.find("2 exact, 0 near.\n"), std::string::npos) << after.out;

  CloseHeroScreen();
  const run::RunResult found = RunWithStopAt123();
  EXPECT_EQ(found.end, run::RunEnd::Stopped);
  EXPECT_EQ(driver::SortedNames(folder_ / L"Res"), CapturesUpToTheFirstPathShowing123(found.pathsStarted));
}

TEST(IconToolProgram, AnswersWithoutAGameInItsOwnWords) {
  TemporaryFolder folder;
  struct Case {
    std::wstring arguments;
    DWORD exitCode;
    std::string outStart, errorsStart;
  };
  const Case cases[] = {
      {L"help", 0, "usage: vetlomar-icons.exe <command> [options]\n", ""},
      {L"", 2, "", "No command given.\n\nusage: "},
      {L"check --title english", 1, "",
       "No icon file could be read"},
  };
  for (const Case& c : cases) {
    const ProgramResult result = RunIconTool(folder.path(), c.arguments);
    SCOPED_TRACE(win32::WideToUtf8(c.arguments));
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out.substr(0, c.outStart.size()), c.outStart);
    EXPECT_EQ(result.errors.find(c.errorsStart) != std::string::npos, true) << result.errors;
  }
  // The default title reaches a pipe as UTF-8.
  EXPECT_NE(RunIconTool(folder.path(), L"help").out.find("Герои Меча и Магии III"), std::string::npos);

  // Icons but no game window: the message names the title looked for.
  LayOutGameFolder(folder.path());
  const ProgramResult missing = RunIconTool(folder.path(), L"capture --title english");
  EXPECT_EQ(missing.exitCode, 1u);
  EXPECT_EQ(missing.errors,
            "No game window titled \"Heroes of Might and Magic III\" is open. Start the game, "
            "open the hero screen and try again (--title names a window of another title).\n");
}

// The game window as a player may have it. The Russian game's ANSI window,
// where the ANSI code page is not 1251: found and read like any other.
// Larger windows, the HD mod's default among them, their screens centred:
// read where the centred screen shows the cells, and the report says where.
TEST(IconToolProgram, CheckAndCaptureReadTheGameWindowAsThePlayerHasIt) {
  ASSERT_NE(::GetACP(), win32::kCyrillicCodePage);
  struct Case {
    const char* what;
    bool ansiTitle;
    std::vector<std::wstring> extra;
    std::string checkEnd;  // the last lines of check's report
    DWORD captureExit;
    std::string captureLine;
  };
  const Case cases[] = {
      {"the ANSI title", true, {}, "2 exact, 0 near.\nGame window: 800 by 600 client pixels.\n",
       0, "Cell 1: Атака, Продвинутый: 123.bmp already holds the screen's pixels\n"},
      {"960 by 720", false, {L"--client", L"960x720"},
       "2 exact, 0 near.\nGame window: 960 by 720 client pixels. The cells are read where an 800 "
       "by 600 screen at its centre shows them: moved by (80, 60).\n",
       0, "Cell 1: Атака, Продвинутый: 123.bmp already holds the screen's pixels\n"},
      {"1024 by 768", false, {L"--client", L"1024x768"},
       "2 exact, 0 near.\nGame window: 1024 by 768 client pixels. The cells are read where an "
       "800 by 600 screen at its centre shows them: moved by (112, 84).\n",
       0, "Icon files rewritten: 0.\nGame window: 1024 by 768 client pixels. The cells are read "
       "where an 800 by 600 screen at its centre shows them: moved by (112, 84).\n"},
      {"1180 by 664", false, {L"--client", L"1180x664"},
       "2 exact, 0 near.\nGame window: 1180 by 664 client pixels. The cells are read where an "
       "800 by 600 screen at its centre shows them: moved by (190, 32).\n",
       0, "Cell 2: Мудрость, Базовый: 008.bmp already holds the screen's pixels\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryFolder folder;
    TemporaryFolder logs;
    LayOutGameFolder(folder.path());
    TrainingGameOptions options;
    options.logPath = logs / L"game.log";
    options.ansiTitle = c.ansiTitle;
    options.extra = c.extra;
    TrainingGame game(options);
    const HWND window = game.WaitUntilReady(
        c.ansiTitle ? driver::Cp1251TitleAsRead(driver::RussianTitle()) : driver::RussianTitle());
    game::Win32GamePort port;
    run::PressKeyAndClick(port, reinterpret_cast<game::WindowHandle>(window), run::kKeyEnter, 0);
    game.WaitForLine("skills 0 23:1 8:0");

    const ProgramResult check = RunIconTool(folder.path(), L"check");
    EXPECT_EQ(check.exitCode, 0u) << check.errors;
    EXPECT_EQ(check.errors, "");
    ASSERT_GE(check.out.size(), c.checkEnd.size()) << check.out;
    EXPECT_EQ(check.out.substr(check.out.size() - c.checkEnd.size()), c.checkEnd) << check.out;

    const std::vector<std::uint8_t> before = IconBytes(folder.path(), L"123.bmp");
    const ProgramResult capture = RunIconTool(folder.path(), L"capture");
    EXPECT_EQ(capture.exitCode, c.captureExit) << capture.errors;
    EXPECT_NE(capture.out.find(c.captureLine), std::string::npos) << capture.out;
    EXPECT_EQ(IconBytes(folder.path(), L"123.bmp"), before);
  }
}

// --lang names the icons in its language; without it the program reads
// vetlomar.ini of its current folder through the real file port; a bad
// value is a bad argument.
TEST(IconToolProgram, ReportsInTheLanguageAskedForOrThatOfTheIni) {
  TemporaryFolder folder;
  TemporaryFolder logs;
  LayOutGameFolder(folder.path());
  TrainingGameOptions options;
  options.logPath = logs / L"game.log";
  TrainingGame game(options);
  const HWND window = game.WaitUntilReady(driver::RussianTitle());
  game::Win32GamePort port;
  run::PressKeyAndClick(port, reinterpret_cast<game::WindowHandle>(window), run::kKeyEnter, 0);
  game.WaitForLine("skills 0 23:1 8:0");

  const std::string english = "Cell 1: exact match, Offense, Advanced (123.bmp)\n";
  const std::string russian = "Cell 1: exact match, Атака, Продвинутый (123.bmp)\n";
  struct Case {
    const char* ini;  // nullptr: no file
    std::wstring arguments;
    std::string cell1Line;
  };
  const Case cases[] = {
      {nullptr, L"check", russian},
      {nullptr, L"check --lang en", english},
      {"[Vetlomar]\r\nLanguage=en\r\n", L"check", english},
      {"[Vetlomar]\r\nLanguage=en\r\n", L"--lang ru check", russian},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(win32::WideToUtf8(c.arguments));
    ::DeleteFileW((folder.path() + L"\\vetlomar.ini").c_str());
    if (c.ini) {
      const win32::UniqueFile ini = InheritableFile(folder.path() + L"\\vetlomar.ini");
      DWORD written = 0;
      ASSERT_TRUE(::WriteFile(ini.get(), c.ini, static_cast<DWORD>(std::strlen(c.ini)), &written,
                              nullptr));
    }
    const ProgramResult check = RunIconTool(folder.path(), c.arguments);
    EXPECT_EQ(check.exitCode, 0u) << check.errors;
    EXPECT_EQ(check.out.substr(0, c.cell1Line.size()), c.cell1Line) << check.out;
  }
  const ProgramResult bad = RunIconTool(folder.path(), L"check --lang de");
  EXPECT_EQ(bad.exitCode, 2u);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.errors.rfind("--lang takes en or ru, not \"de\".\n\nusage: ", 0), 0u) << bad.errors;
}

// In a game folder whose name is not ASCII, with no Data folder yet: the
// folders are made and every file is written whole.
TEST(IconToolProgram, ExtractMakesTheFoldersAndEveryIconFile) {
  TemporaryFolder base;
  const std::wstring folder = base / L"Игра";
  ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
  const tools::TestDef def = tools::IconDef({.format = 1});
  win32::WriteWholeFile(folder + L"\\skills.def", tools::WriteDef(def));

  // A file where the Data folder should be: nothing can be written.
  const std::wstring notAFolder = folder + L"\\Data";
  win32::WriteWholeFile(notAFolder, {});
  const ProgramResult blocked = RunIconTool(folder, L"extract skills.def");
  EXPECT_EQ(blocked.exitCode, 1u);
  EXPECT_EQ(blocked.errors.rfind("Cannot create file \"" + win32::WideToUtf8(folder) +
                                     "\\Data\\Skills\\44x44\\001.bmp\". ",
                                 0),
            0u)
      << blocked.errors;
  EXPECT_NE(blocked.errors.find("\nNo file was changed.\n"), std::string::npos) << blocked.errors;
  ASSERT_TRUE(::DeleteFileW(notAFolder.c_str()));

  const ProgramResult result = RunIconTool(folder, L"extract skills.def --colors 565");
  EXPECT_EQ(result.exitCode, 0u) << result.errors;
  EXPECT_NE(result.out.find("84 icon files written.\n"), std::string::npos) << result.out;
  EXPECT_EQ(driver::SortedNames(IconFolderIn(folder)).size(), 84u);
  for (const auto& [name, frame] : {std::pair{L"001.bmp", 3}, std::pair{L"228.bmp", 86}}) {
    auto decoded = skills::DecodeBmp(IconBytes(folder, name));
    ASSERT_TRUE(std::holds_alternative<skills::Picture>(decoded)) << win32::WideToUtf8(name);
    const auto& block = frame < 10 ? def.blocks[0] : def.blocks[1];
    const std::size_t at = static_cast<std::size_t>(frame < 10 ? frame : frame - 10);
    EXPECT_EQ(std::get<skills::Picture>(decoded).pixels,
              tools::ExpectedColors(block[at], true))
        << win32::WideToUtf8(name);
  }
}

}  // namespace
}  // namespace vetlomar
