// Quit requests and the Escape timer in the real program: a run started from
// Next against the training game goes on after the hot key and the program
// ends when the run does, with no box left open; a box open at the request
// closes; Escape held while idle asks only in the utility's own window, and
// Yes only tells.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/win32_ui_program.h"
#include "ui/control_ids.h"

namespace vetlomar::testing {
namespace {

namespace ids = ui::ids;

void PostHotKey(HWND main) {
  ::PostMessageW(main, WM_HOTKEY, ids::kHotKey, MAKELPARAM(MOD_CONTROL, 'Q'));
}

// A button's click as the button reports it, without waiting for the handler
// (Next at step 2 runs a whole run inside it).
void PostClick(HWND main, int id) {
  ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(FindControl(main, id)));
}

// The capture files alone: a run also keeps its index and journal in Res.
std::vector<std::string> Captures(const Utility& program) { return program.Captures(); }

TEST(UiRun, HotKeyDuringARunEndsTheProgramOnlyWhenTheRunEndsAndItsBoxesStayShut) {
  TrainingGame game(TrainingGameOptions{});
  const HWND gameWindow = game.WaitForWindow(RussianTitle());
  // With the icon files, the same as the training game's archive: without
  // them the run would first ask whether to take the game's.
  Utility program(ProgramFolder(), RunDirectory{});
  const HWND main = program.WaitForMainWindow();
  ::SendMessageW(FindControl(main, ids::kSB_Next), BM_CLICK, 0, 0);  // to step 2
  // The smallest map keeps the waits short.
  ::SendMessageW(FindControl(main, ids::RadioButton(ids::kRG_Size, 0)), BM_CLICK, 0, 0);
  ASSERT_EQ(::SendMessageW(FindControl(main, ids::RadioButton(ids::kRG_Size, 0)), BM_GETCHECK, 0, 0),
            BST_CHECKED);
  game.BringToFront(main);

  PostClick(main, ids::kSB_Next);
  WaitUntil([&] { return ::GetForegroundWindow() == gameWindow; }, 10s,
            "the run to bring the game to the front");
  WaitUntil([&] { return !::IsWindowEnabled(FindControl(main, ids::kSB_Next)); }, 5s,
            "Next to be disabled by the run");
  WaitUntil([&] { return !Captures(program).empty(); }, 60s, "the run's first capture file");

  PostHotKey(main);
  // Taken in the run's next event-loop pass; the run goes on to its next file,
  // and the window says it waits for the run.
  WaitUntil([&] { return Captures(program).size() >= 2; }, 30s, "a capture after the hot key");
  EXPECT_FALSE(program.HasExited()) << "the run goes on after the request";
  EXPECT_EQ(TextOf(FindControl(main, ids::kLabel6)), L"Программа закроется после прогона");

  // Losing the front ends the run at its next guard with a box, which must
  // close unread now that the program is to end.
  OtherWindow other;
  other.BringToFront();
  bool boxShown = false;
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!program.HasExited() && std::chrono::steady_clock::now() < deadline) {
    OtherWindow::Pump();
    boxShown = boxShown || !program.TopLevelWindows(L"#32770", true).empty();
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_FALSE(boxShown) << "a box of the run showed after the quit request";
  EXPECT_EQ(program.WaitForExit(1s), 0u);
  EXPECT_LT(Captures(program).size(), 4u) << "the run ended early, at the guard";
}

// The end of a run, told in the window's status line beside the buttons,
// whole and inside the window; a normal end shows no box, and the caption
// is its step's again. A game closed during the next run is told there too.
TEST(UiRun, EveryEndIsToldInTheStatusLine) {
  TrainingGame game(TrainingGameOptions{});
  const HWND gameWindow = game.WaitForWindow(RussianTitle());
  Utility program(ProgramFolder(), RunDirectory{});
  const HWND main = program.WaitForMainWindow();
  ::SendMessageW(FindControl(main, ids::kSB_Next), BM_CLICK, 0, 0);  // to step 2
  ::SendMessageW(FindControl(main, ids::RadioButton(ids::kRG_Size, 0)), BM_CLICK, 0, 0);
  const HWND status = FindControl(main, ids::kLabel6);
  EXPECT_EQ(TextOf(status), L"");

  EXPECT_TRUE(program.RunFromNext().empty()) << "a normal end shows no box";
  EXPECT_EQ(TextOf(status), L"Прогон окончен, путей: 4\nоставлено 4, отброшено 0");
  EXPECT_EQ(TextOf(main), L"Vetlomar: Шаг 2");
  EXPECT_TRUE(::IsWindowVisible(status));
  RECT client;
  ::GetClientRect(main, &client);
  const RECT line = RectInParent(status);
  const RECT next = RectInParent(FindControl(main, ids::kSB_Next));
  EXPECT_LE(line.right, client.right);
  EXPECT_LE(line.bottom, client.bottom);
  EXPECT_GE(line.left, next.right);
  EXPECT_GE(line.bottom - line.top, 2 * 11) << "two lines";

  // The game goes while the second run reloads for its first path: after
  // the cheat save (about 2 s on the small map) and before the first
  // level-up (another 2 s on).
  std::optional<std::chrono::steady_clock::time_point> inFront;
  const auto boxes = program.RunFromNext(driver::AnswerOkOrNo, [&] {
    if (game.HasExited()) return;
    if (!inFront && ::GetForegroundWindow() == gameWindow) inFront = std::chrono::steady_clock::now();
    if (inFront && std::chrono::steady_clock::now() - *inFront > 2500ms) game.Stop();
  });
  const std::wstring told = TextOf(status);
  EXPECT_EQ(told.substr(0, told.find(L'\n')), L"Окно игры закрылось на пути 1 из 4")
      << win32::WideToUtf8(told) << " after " << boxes.size() << " boxes";
}

TEST(UiRun, QuitRequestClosesAnOpenBoxAndEndsTheProgram) {
  Utility program(ProgramFolder(), WindowTestLayout());
  const HWND main = program.WaitForMainWindow();
  ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(ids::kN1, 0), 0);
  program.WaitForBox();
  PostHotKey(main);
  EXPECT_EQ(program.WaitForExit(10s), 0u);
}

// Escape held down, for as long as `body` runs.
template <typename Body>
void WithEscapeHeld(Body body) {
  driver::SendKeyEvent(VK_ESCAPE, false);
  try {
    body();
  } catch (...) {
    driver::SendKeyEvent(VK_ESCAPE, true);
    OtherWindow::Pump();
    throw;
  }
  driver::SendKeyEvent(VK_ESCAPE, true);
  OtherWindow::Pump();
}

TEST(UiRun, EscapeHeldWhileIdleAsksOnlyInItsOwnWindowAndYesOnlyTells) {
  Utility program(ProgramFolder(), WindowTestLayout());
  const HWND main = program.WaitForMainWindow();
  {
    OtherWindow other;  // the key is held in another program's window
    other.BringToFront();
    WithEscapeHeld([&] {
      // The timer ticks once a second; three ticks go by.
      const auto until = std::chrono::steady_clock::now() + 3500ms;
      while (std::chrono::steady_clock::now() < until) {
        OtherWindow::Pump();
        std::this_thread::sleep_for(50ms);
      }
      EXPECT_EQ(program.OpenBox(), nullptr) << "Escape in another program asked";
    });
  }

  driver::BringToFront(main);
  HWND question = nullptr;
  WithEscapeHeld([&] { question = program.WaitForBox(5s); });
  EXPECT_EQ(TextOf(question), L"Confirm");
  EXPECT_EQ(Utility::Read(question).text, L"Приостановить работу программы?");
  EXPECT_NE(::GetDlgItem(question, IDYES), nullptr);
  EXPECT_NE(::GetDlgItem(question, IDNO), nullptr);

  Utility::PostButtonClick(question, IDYES);
  program.WaitForBoxToClose(question);
  const HWND told = program.WaitForBox();
  EXPECT_EQ(TextOf(told), L"Vetlomar");
  EXPECT_EQ(Utility::Read(told).text, L"Program was cancelled!");
  Utility::PostButtonClick(told, IDOK);
  program.WaitForBoxToClose(told);
  EXPECT_FALSE(program.HasExited()) << "Yes ends nothing while idle";
  EXPECT_EQ(TextOf(main), L"Vetlomar: Шаг 1");

  ::PostMessageW(main, WM_CLOSE, 0, 0);  // the close box
  EXPECT_EQ(program.WaitForExit(10s), 0u);
}

}  // namespace
}  // namespace vetlomar::testing
