// The Win32 game port against the training game in its own process: what the
// input primitives put into the system's input stream is what the game logs,
// and what the port reads back is what the game's window shows.
#include "game/win32_game_port.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "driver/win32_test_driver.h"
#include "driver/win32_training_game.h"
#include "files/win32_file_port.h"
#include "run/file_capture_store.h"
#include "run/input.h"
#include "run/run_driver.h"
#include "tests/support/run_fakes.h"
#include "tests/support/win32_files.h"
#include "win32/files.h"
#include "win32/gdi.h"
#include "win32/text.h"

namespace vetlomar {
namespace {

using win32::TemporaryFolder;
using driver::TrainingGame;
using driver::TrainingGameOptions;
using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

constexpr std::uint8_t kMarkerKey = 'Z';  // changes nothing on any screen
const std::string kMarkerLine = "key 90 ctrl=0";

bool KeyIsDown(int virtualKey) { return ::GetAsyncKeyState(virtualKey) < 0; }

// The primitives never release the keys they press; a test leaves no key down
// for the tests after it.
void ReleaseAllKeys() {
  for (int key = 8; key < 255; ++key) {
    if (KeyIsDown(key)) driver::SendKeyEvent(static_cast<WORD>(key), true);
  }
}

class Win32GamePortAgainstTheGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseAllKeys();
    TrainingGameOptions options;
    options.logPath = folder_ / L"game.log";
    game_.emplace(options);
    window_ = game_->WaitUntilReady(driver::RussianTitle());
  }

  void TearDown() override {
    game_.reset();
    ReleaseAllKeys();
  }

  game::WindowHandle window() const { return reinterpret_cast<game::WindowHandle>(window_); }

  // Everything the game logged before a marker key sent now: keys travel the
  // input stream in order, so once the marker has arrived, so has all before it.
  Lines LogBeforeMarker() {
    run::PressKey(port_, kMarkerKey, 0);
    Lines lines = game_->WaitForLine(kMarkerLine);
    EXPECT_EQ(lines.back(), kMarkerLine) << "the game logged something after the marker";
    lines.pop_back();
    return lines;
  }

  TemporaryFolder folder_;
  std::optional<TrainingGame> game_;
  HWND window_ = nullptr;
  game::Win32GamePort port_;
};

TEST_F(Win32GamePortAgainstTheGame, PressKeyIsOneKeyDownEachTimeAndTheKeyStaysDown) {
  run::PressKey(port_, 'S', 0);
  run::PressKey(port_, 'S', 0);

  EXPECT_EQ(LogBeforeMarker(), (Lines{"key 83 ctrl=0", "key 83 ctrl=0"}));
  EXPECT_TRUE(KeyIsDown('S')) << "a key-up followed the key-down";
  EXPECT_FALSE(KeyIsDown(VK_CONTROL));
}

TEST_F(Win32GamePortAgainstTheGame, PressCtrlKeyHoldsControlAroundTheKeyOnly) {
  run::PressCtrlKey(port_, '1', 0);

  // Control's own key-down reaches the game too. The marker goes without
  // Control: the game must see Control up again.
  EXPECT_EQ(LogBeforeMarker(), (Lines{"key 17 ctrl=1", "key 49 ctrl=1"}));
  EXPECT_FALSE(KeyIsDown(VK_CONTROL));
  EXPECT_TRUE(KeyIsDown('1')) << "a key-up followed the key-down";
}

TEST_F(Win32GamePortAgainstTheGame, PressKeyAndClickSendsTheKeyThenTheClickAtTheOrigin) {
  run::PressKeyAndClick(port_, window(), run::kKeyEnter, 0);

  // The clicks are sent messages: the game has handled both when the call returns.
  const Lines lines = game_->Log();
  ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "key 13 ctrl=0");
  EXPECT_EQ(lines[1].rfind("skills 0 ", 0), 0u) << "Enter on the map opens the hero screen";
  EXPECT_EQ(lines[2], "mouse down");
  EXPECT_EQ(lines[3], "mouse up");
}

// The level-up sequence of a run, with skill choice 1.
void LevelUp(game::GamePort& port, game::WindowHandle window) {
  run::PressKeyAndClick(port, window, run::kKeyTab, 0);
  for (const char* letter = run::kLevelUpCode; *letter != '\0'; ++letter) {
    run::PressCtrlKey(port, static_cast<std::uint8_t>(*letter), 0);
  }
  run::PressKeyAndClick(port, window, run::kKeyEnter, 0);
  run::PressCtrlKey(port, '1', 0);
  run::PressKeyAndClick(port, window, run::kKeyEnter, 0);
}

// Opens the hero screen, returns the skills line it logs and goes back to the map.
std::string HeroSkills(game::GamePort& port, const TrainingGame& game) {
  const auto skillLines = [](const Lines& lines) {
    Lines found;
    for (const std::string& line : lines)
      if (line.rfind("skills ", 0) == 0) found.push_back(line);
    return found;
  };
  const std::size_t before = skillLines(game.Log()).size();
  run::PressKey(port, run::kKeyEnter, 0);
  Lines found;
  driver::WaitUntil([&] { return (found = skillLines(game.Log())).size() > before; }, 5s,
                     "the hero screen's skills line");
  run::PressKey(port, run::kKeyEnter, 0);
  return found.back();
}

TEST_F(Win32GamePortAgainstTheGame, CheatSaveSequenceStoresTheGameThatTheReloadBringsBack) {
  LevelUp(port_, window());
  const std::string saved = HeroSkills(port_, *game_);

  run::PressKey(port_, 'S', 0);
  for (const char letter : {'C', 'H', 'I', 'T'}) run::PressCtrlKey(port_, letter, 0);
  run::PressKeyAndClick(port_, window(), run::kKeyEnter, 0);
  run::PressKeyAndClick(port_, window(), run::kKeyEnter, 0);

  LevelUp(port_, window());
  const std::string changed = HeroSkills(port_, *game_);
  ASSERT_NE(changed, saved) << "the second level-up should change the hero";

  run::PressKey(port_, 'L', 0);
  run::PressKeyAndClick(port_, window(), run::kKeyEnter, 0);
  run::PressKeyAndClick(port_, window(), run::kKeyEnter, 0);
  EXPECT_EQ(HeroSkills(port_, *game_), saved);
}

// Grid points of the capture rectangle, its last row and column included.
std::vector<POINT> SamplePoints() {
  std::vector<POINT> points;
  for (int y = 0; y < game::kCaptureHeight; y += 5) {
    for (int x = 0; x < game::kCaptureWidth; x += 5) points.push_back({x, y});
    points.push_back({game::kCaptureWidth - 1, y});
  }
  for (int x = 0; x < game::kCaptureWidth; x += 5) points.push_back({x, game::kCaptureHeight - 1});
  return points;
}

std::vector<game::ColorRef> ReadWindowPoints(game::GamePort& port, game::DcHandle dc,
                                             const std::vector<POINT>& points) {
  std::vector<game::ColorRef> colors;
  for (const POINT& point : points) {
    colors.push_back(port.GetPixel(dc, game::kCaptureLeft + point.x, game::kCaptureTop + point.y));
  }
  return colors;
}

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The game window's DC, released against its window however the test ends;
// the Win32 port's DC handles are the window system's own.
game::DcHandle HandleOf(const win32::WindowDc& dc) { return reinterpret_cast<game::DcHandle>(dc.get()); }

// Opens the hero screen (hero 1 shows skills in cells 1 and 2) and waits until
// it is painted and holds still at `points`; returns the colours read there.
std::vector<game::ColorRef> ShowHeroScreen(game::GamePort& port, game::DcHandle dc,
                                           const TrainingGame& game,
                                           const std::vector<POINT>& points) {
  std::vector<game::ColorRef> shown;
  const game::ColorRef mapColor = port.GetPixel(dc, 86, 287);
  run::PressKey(port, run::kKeyEnter, 0);
  game.WaitForLog(2);
  // The game paints in its own time.
  driver::WaitUntil(
      [&] {
        if (port.GetPixel(dc, 86, 287) == mapColor) return false;
        const auto before = ReadWindowPoints(port, dc, points);
        shown = ReadWindowPoints(port, dc, points);
        return before == shown;
      },
      5s, "the hero screen to be painted");
  return shown;
}

TEST_F(Win32GamePortAgainstTheGame, CaptureFileHoldsTheWindowPixelsOfTheCaptureRectangle) {
  const std::vector<POINT> points = SamplePoints();
  const win32::WindowDc held(window_);
  const game::DcHandle dc = HandleOf(held);
  const std::vector<game::ColorRef> shown = ShowHeroScreen(port_, dc, *game_, points);

  const game::CaptureHandle capture =
      port_.CreateCapture(game::kCaptureWidth, game::kCaptureHeight);
  ASSERT_NE(capture, 0u);
  port_.CopyToCapture(capture, dc, game::kCaptureLeft, game::kCaptureTop, game::kCaptureWidth,
                      game::kCaptureHeight);
  const game::CaptureImage image = port_.ReadCapture(capture);
  port_.ReleaseCapture(capture);

  ASSERT_TRUE(::CreateDirectoryW((folder_ / L"Res").c_str(), nullptr));
  files::Win32FilePort files;
  run::FileCaptureStore store(files);
  ASSERT_EQ(store.Write(win32::WideToUtf8(folder_ / L"Res\\LL.bmp"), image), std::nullopt);
  const std::vector<std::uint8_t> file = testing::FileBytes(folder_ / L"Res\\LL.bmp");

  const int displayBits = ::GetDeviceCaps(win32::WindowDc(nullptr).get(), BITSPIXEL);
  ASSERT_TRUE(displayBits == 32 || displayBits == 24)
      << "pixels are checked at true-colour depths only, not at " << displayBits;
  const std::size_t expectedSize = displayBits == 32 ? 216654 : 162694;
  ASSERT_EQ(file.size(), expectedSize);

  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(Read32(file, 2), expectedSize);
  EXPECT_EQ(Read32(file, 6), 0u);    // both reserved words
  EXPECT_EQ(Read32(file, 10), 54u);  // no colour table at true-colour depths
  EXPECT_EQ(Read32(file, 14), 40u);
  EXPECT_EQ(Read32(file, 18), 285u);
  EXPECT_EQ(Read32(file, 22), 190u);  // positive: bottom-up
  EXPECT_EQ(Read16(file, 26), 1u);
  EXPECT_EQ(Read16(file, 28), displayBits);
  EXPECT_EQ(Read32(file, 30), 0u);  // BI_RGB

  const std::size_t bytesPerPixel = static_cast<std::size_t>(displayBits / 8);
  const std::size_t stride = (285 * bytesPerPixel + 3) / 4 * 4;
  std::set<game::ColorRef> distinct;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto [x, y] = points[i];
    const std::size_t at = 54 + stride * static_cast<std::size_t>(189 - y) +
                           bytesPerPixel * static_cast<std::size_t>(x);
    const game::ColorRef stored = game::Rgb(file[at + 2], file[at + 1], file[at]);
    ASSERT_EQ(stored, shown[i]) << "at capture point (" << x << ", " << y << ")";
    distinct.insert(stored);
  }
  EXPECT_GE(distinct.size(), 3u) << "the capture should show the icons, not one flat colour";
}

TEST_F(Win32GamePortAgainstTheGame, ReadPixelsAnswersAsGetPixelInsideAndAcrossTheClientEdge) {
  const std::vector<POINT> points = SamplePoints();
  const win32::WindowDc held(window_);
  const game::DcHandle dc = HandleOf(held);
  const std::vector<game::ColorRef> shown = ShowHeroScreen(port_, dc, *game_, points);

  const std::vector<game::ColorRef> area = port_.ReadPixels(
      dc, game::kCaptureLeft, game::kCaptureTop, game::kCaptureWidth, game::kCaptureHeight);
  ASSERT_EQ(area.size(), static_cast<std::size_t>(game::kCaptureWidth * game::kCaptureHeight));
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto [x, y] = points[i];
    ASSERT_EQ(area[static_cast<std::size_t>(y * game::kCaptureWidth + x)], shown[i])
        << "at capture point (" << x << ", " << y << ")";
  }

  // The client area is 800 by 600: this square reaches past its corner.
  constexpr int kLeft = 790, kTop = 590, kSide = 20;
  const std::vector<game::ColorRef> corner = port_.ReadPixels(dc, kLeft, kTop, kSide, kSide);
  ASSERT_EQ(corner.size(), static_cast<std::size_t>(kSide * kSide));
  int invalid = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const game::ColorRef expected = port_.GetPixel(dc, kLeft + x, kTop + y);
      ASSERT_EQ(corner[static_cast<std::size_t>(y * kSide + x)], expected)
          << "at window point (" << kLeft + x << ", " << kTop + y << ")";
      invalid += expected == game::kInvalidColor;
    }
  }
  EXPECT_EQ(invalid, kSide * kSide - 10 * 10) << "only the client part can be read";
}

TEST_F(Win32GamePortAgainstTheGame, EscapeHeldInTheGameIsSeenFromThisBackgroundProcess) {
  ASSERT_FALSE(port_.EscapeDown());
  ASSERT_EQ(::GetForegroundWindow(), window_);

  driver::SendKeyEvent(VK_ESCAPE, false);
  game_->WaitForLine("key 27 ctrl=0");
  driver::WaitUntil([&] { return port_.EscapeDown(); }, 5s, "Escape to read as down");

  driver::SendKeyEvent(VK_ESCAPE, true);
  driver::WaitUntil([&] { return !port_.EscapeDown(); }, 5s, "Escape to read as up");
}

// What the call threw, or a note that it did not.
std::string FailureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::runtime_error& failure) {
    return failure.what();
  }
  return "(no failure)";
}

// A call the system refuses is an error that names the call and its place,
// never an empty image; the run shows it in its error box and writes no file.
TEST(Win32GamePortChecks, ACaptureThatCannotBeMadeCopiedOrReadIsAnErrorNamingTheCall) {
  game::Win32GamePort port;
  struct Case {
    const char* call;
    std::function<void()> attempt;
  };
  const game::WindowHandle noWindow = 0x7FFFFFF0;  // no window has this handle
  const Case cases[] = {
      {"CreateCompatibleBitmap", [&] { port.CreateCapture(1 << 20, 1 << 20); }},
      {"GetDC", [&] { port.GetWindowDc(noWindow); }},
      {"BitBlt",
       [&] {
         const game::CaptureHandle capture = port.CreateCapture(8, 8);
         const std::string failure = FailureOf([&] { port.CopyToCapture(capture, 0, 0, 0, 8, 8); });
         port.ReleaseCapture(capture);
         if (failure != "(no failure)") throw std::runtime_error(failure);
       }},
      {"GetObjectW",
       [&] {
         const game::CaptureHandle capture = port.CreateCapture(8, 8);
         port.ReleaseCapture(capture);
         port.ReadCapture(capture);
       }},
  };
  for (const Case& c : cases) {
    const std::string failure = FailureOf(c.attempt);
    EXPECT_EQ(failure.rfind(std::string(c.call) + " failed at game/win32_game_port.cpp:", 0), 0u)
        << failure;
    EXPECT_EQ(failure.back(), '.') << "the system's reason ends the message: " << failure;
  }
}

TEST(Win32GamePortWindows, FindsTheGameUnderEitherTitleAndNothingUnderAnother) {
  struct Case {
    const char* option;
    const char* title;
    const char* otherTitle;
    std::wstring wideTitle;
  };
  const Case cases[] = {
      {"russian", "Герои Меча и Магии III", "Heroes of Might and Magic III", driver::RussianTitle()},
      {"english", "Heroes of Might and Magic III", "Герои Меча и Магии III", driver::EnglishTitle()},
  };
  game::Win32GamePort port;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.option);
    TrainingGameOptions options;
    options.title = each.option;
    TrainingGame game(options);
    const HWND window = game.WaitForWindow(each.wideTitle);

    EXPECT_EQ(port.FindTopLevelWindow(each.title), reinterpret_cast<game::WindowHandle>(window));
    EXPECT_EQ(port.FindTopLevelWindow(each.otherTitle), 0u);
    EXPECT_EQ(port.FindTopLevelWindow("No window has this title 7f3a"), 0u);
    EXPECT_EQ(port.ClientSize(reinterpret_cast<game::WindowHandle>(window)), game::kGameClientSize);
  }
  EXPECT_EQ(port.ClientSize(0x7FFFFFF0), (game::WindowSize{0, 0})) << "no window has this handle";
}

// The Russian game makes its window with an ANSI title, its CP1251 bytes.
// Where the ANSI code page is another (Wine under C.UTF-8 has 1252), the
// window system reads those bytes in its own code page: the wide look-up of
// the Cyrillic title misses the window, and a run must still find it and
// drive it.
TEST(Win32GamePortWindows, TheRussianGamesAnsiTitleIsFoundAndDrivenOnAnotherCodePage) {
  ASSERT_NE(::GetACP(), win32::kCyrillicCodePage)
      << "where the ANSI code page is 1251 the wide look-up finds the window too";
  ReleaseAllKeys();
  TemporaryFolder folder;
  ASSERT_TRUE(::CreateDirectoryW((folder / L"Res").c_str(), nullptr));
  TrainingGameOptions options;
  options.logPath = folder / L"game.log";
  options.ansiTitle = true;
  TrainingGame game(options);
  const HWND window = game.WaitUntilReady(driver::Cp1251TitleAsRead(driver::RussianTitle()));

  ASSERT_FALSE(::IsWindowUnicode(window));
  char ansiTitle[64] = {};
  ::GetWindowTextA(window, ansiTitle, sizeof ansiTitle);
  EXPECT_EQ(std::optional<std::string>(ansiTitle),
            win32::WideToCodePage(driver::RussianTitle(), win32::kCyrillicCodePage));
  EXPECT_EQ(::FindWindowW(nullptr, driver::RussianTitle().c_str()), nullptr)
      << "the wide look-up alone finds the window";

  game::Win32GamePort port;
  EXPECT_EQ(port.FindTopLevelWindow(game::kRussianGameTitle),
            reinterpret_cast<game::WindowHandle>(window));

  const win32::CurrentFolder inFolder(folder.path());
  files::Win32FilePort files;
  run::FileCaptureStore store(files);
  testing::RecordingUser user;
  run::FixedSettings settings(run::TRunSettings{2, 0, game::kRussianGameTitle, 0});
  const skills::ConditionSlots noSlotOn{skills::Picture{}};
  const run::RunResult result = run::ExecuteRun(port, {settings, user, store, noSlotOn});
  ReleaseAllKeys();

  EXPECT_EQ(result.end, run::RunEnd::Completed);
  EXPECT_EQ(user.Visible(), (Lines{"sound"}));
  EXPECT_EQ(driver::DrivenPaths(game.Log()), (Lines{"LL", "LR", "RL", "RR"}));
  EXPECT_EQ(driver::SortedNames(folder / L"Res"),
            (Lines{"LL.bmp", "LR.bmp", "RL.bmp", "RR.bmp"}));
}

// The game's folder comes from its window: the program file of the process
// that made it, as the utility finds the game's archives.
TEST(Win32GamePortWindows, NamesTheProgramOfTheProcessThatMadeTheWindow) {
  game::Win32GamePort port;
  TrainingGame game(TrainingGameOptions{});
  const auto window = reinterpret_cast<game::WindowHandle>(game.WaitForWindow(driver::RussianTitle()));
  const std::optional<std::string> program = port.ProgramPathOf(window);
  ASSERT_TRUE(program.has_value());
  EXPECT_EQ(::lstrcmpiW(win32::Utf8ToWide(*program).c_str(),
                        (win32::ProgramFolder() + L"\\training-game.exe").c_str()),
            0)
      << *program;
  EXPECT_EQ(port.ProgramPathOf(0x7FFFFFF0), std::nullopt) << "no window has this handle";
}

}  // namespace
}  // namespace vetlomar
