// The real main window in this process: across changes of the screen's
// density every window a control's mirror keeps is a live one, the radio
// buttons made anew included, and the new buttons are the ones that answer;
// a handler's error box is the window's own.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "files/win32_file_port.h"
#include "game/win32_game_port.h"
#include "run/file_capture_store.h"
#include "skills/win32_default_picture.h"
#include "tests/support/form_fakes.h"
#include "tests/support/win32_dpi_change.h"
#include "ui/control_ids.h"
#include "ui/main_form.h"
#include "ui/win32_form_services.h"
#include "ui/win32_main_window.h"
#include "win32/files.h"

namespace vetlomar::ui {
namespace {

using namespace std::chrono_literals;
using testing::ChangeDpi;

// The window and its form, as the program makes them, in a current folder
// of their own: the form reads the player's language from vetlomar.ini
// there, and another test may be writing one beside it at the same time.
struct InProcess {
  win32::TemporaryFolder folder;
  win32::CurrentFolder inFolder{folder.path()};
  Win32FormServices services;
  testing::FakeSound sound;
  game::Win32GamePort port;
  files::Win32FilePort files;
  run::FileCaptureStore store{files};
  TFMain form{services, sound, port, store, files, skills::LoadDefaultPicture()};
  Win32MainWindow window{form, services};
};

// The real menu bar holds the form's six commands, in their order.
TEST(UiInProcess, TheMenuBarHasItsSixCommands) {
  InProcess program;
  const HMENU bar = ::GetMenu(program.window.hwnd());
  ASSERT_EQ(::GetMenuItemCount(bar), 6);
  const std::vector<std::wstring> expected = {L"?", L"Exit - <Ctrl+Q>", L"Результаты", L"English",
                                              L"Быстрый прогон: выкл",
                                              L"Следить за игрой: ждать не дольше, чем нужно: выкл"};
  for (int i = 0; i < 6; ++i) {
    wchar_t caption[128] = L"";
    ::GetMenuStringW(bar, static_cast<UINT>(i), caption, 128, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(caption), expected[static_cast<std::size_t>(i)]);
    EXPECT_EQ(::GetMenuItemID(bar, i), static_cast<UINT>(program.form.MainMenu1.items[static_cast<std::size_t>(i)]->id));
  }
}

// Fast mode's command says its state in its own text on the real menu bar
// (which draws no check mark), and keeps the check mark for menus that do;
// off at the start.
TEST(UiInProcess, TheFastModeCommandShowsItsState) {
  InProcess program;
  const HMENU bar = ::GetMenu(program.window.hwnd());
  const auto checked = [&] {
    return (::GetMenuState(bar, ids::kFastMode1, MF_BYCOMMAND) & MF_CHECKED) != 0;
  };
  const auto text = [&] {
    wchar_t caption[64] = L"";
    ::GetMenuStringW(bar, ids::kFastMode1, caption, 64, MF_BYCOMMAND);
    return std::wstring(caption);
  };
  EXPECT_FALSE(checked());
  EXPECT_EQ(text(), L"Быстрый прогон: выкл");
  program.form.MainMenu1.UserCommand(ids::kFastMode1);
  EXPECT_TRUE(checked());
  EXPECT_EQ(text(), L"Быстрый прогон: вкл");
  program.form.MainMenu1.UserCommand(ids::kFastMode1);
  EXPECT_FALSE(checked());
  EXPECT_EQ(text(), L"Быстрый прогон: выкл");
}

// The watching's command says its state on the real bar as fast mode's does.
// The Russian commands are too wide for one row at the layout's width: the
// bar wraps, and the frame grows by the row, so that the client area keeps
// the layout's height at every density, in both languages and both states.
TEST(UiInProcess, TheWatchCommandShowsItsStateAndTheClientAreaStaysWhole) {
  InProcess program;
  const HWND main = program.window.hwnd();
  const HMENU bar = ::GetMenu(main);
  const auto text = [&] {
    wchar_t caption[128] = L"";
    ::GetMenuStringW(bar, ids::kWatchMode1, caption, 128, MF_BYCOMMAND);
    return std::wstring(caption);
  };
  const auto clientHeight = [&] {
    RECT client{};
    ::GetClientRect(main, &client);
    return static_cast<int>(client.bottom);
  };
  EXPECT_EQ(text(), L"Следить за игрой: ждать не дольше, чем нужно: выкл");
  RECT first{}, watch{};
  ASSERT_TRUE(::GetMenuItemRect(main, bar, 0, &first));
  ASSERT_TRUE(::GetMenuItemRect(main, bar, 5, &watch));
  EXPECT_GE(watch.top, first.bottom) << "the case this is for: a bar of two rows";
  EXPECT_EQ(clientHeight(), kClientHeight);

  program.form.MainMenu1.UserCommand(ids::kWatchMode1);
  EXPECT_EQ(text(), L"Следить за игрой: ждать не дольше, чем нужно: вкл");
  for (const UINT dpi : {96u, 144u, 192u}) {
    SCOPED_TRACE(dpi);
    ChangeDpi(main, dpi);
    const int height = ::MulDiv(kClientHeight, static_cast<int>(dpi), 96);
    for (int click = 0; click < 4; ++click) {
      // Each language in each state.
      program.form.MainMenu1.UserCommand(click % 2 == 0 ? ids::kLanguage1 : ids::kWatchMode1);
      EXPECT_EQ(clientHeight(), height) << "after click " << click;
    }
  }
  EXPECT_EQ(text(), L"Следить за игрой: ждать не дольше, чем нужно: вкл");
  program.form.MainMenu1.UserCommand(ids::kLanguage1);
  EXPECT_EQ(text(), L"Watch the game: wait no longer than needed: on");
  program.form.MainMenu1.UserCommand(ids::kWatchMode1);
  EXPECT_EQ(text(), L"Watch the game: wait no longer than needed: off");
  ChangeDpi(main, 96);
  EXPECT_EQ(clientHeight(), kClientHeight);
  // The slots grow the client area, as the layout says, below the rows.
  program.form.SB_NextClick();
  program.form.CB_Stop1.UserClick();
  EXPECT_EQ(clientHeight(), program.form.height());
  EXPECT_GT(program.form.height(), kClientHeight);
}

TEST(UiInProcess, RadioButtonsMadeAnewLeaveNoDeadHandlesBehind) {
  InProcess program;
  TFMain& form = program.form;
  Win32MainWindow& window = program.window;

  const Win32Control* group = window.MirrorOf(form.RG_Size);
  ASSERT_NE(group, nullptr);
  // Its own window, the frame and one per size.
  const std::size_t count = 2 + form.RG_Size.items().size();
  ASSERT_EQ(group->windows().size(), count);

  for (const UINT dpi : {144u, 192u, 96u}) {
    SCOPED_TRACE(dpi);
    ChangeDpi(window.hwnd(), dpi);
    EXPECT_EQ(group->windows().size(), count);
    for (const HWND kept : group->windows()) EXPECT_TRUE(::IsWindow(kept)) << kept;
    // No window, of any control, that a mirror keeps is gone.
    for (Control* control : {static_cast<Control*>(&form.Panel2), static_cast<Control*>(&form.CB_HV),
                             static_cast<Control*>(&form.GB_1), static_cast<Control*>(&form.Label3)}) {
      for (const HWND kept : window.MirrorOf(*control)->windows()) {
        EXPECT_TRUE(::IsWindow(kept)) << control->name();
      }
    }
  }
  // The buttons there now are the group's: a click on one selects its size.
  const HWND small = ::GetDlgItem(group->hwnd(), ids::RadioButton(ids::kRG_Size, 0));
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(Win32Control::Of(small), group);
  ::SendMessageW(small, BM_CLICK, 0, 0);
  EXPECT_EQ(form.RG_Size.itemIndex(), 0);
  EXPECT_EQ(::SendMessageW(small, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// Closes every message box of this process that shows up for a while, and
// says whether one did.
class BoxWatch {
 public:
  explicit BoxWatch(std::chrono::milliseconds span)
      : thread_([this, span] {
          const auto until = std::chrono::steady_clock::now() + span;
          while (std::chrono::steady_clock::now() < until) {
            ::EnumWindows(&Close, reinterpret_cast<LPARAM>(&seen_));
            std::this_thread::sleep_for(20ms);
          }
        }) {}
  bool Seen() {
    if (thread_.joinable()) thread_.join();
    return seen_;
  }
  ~BoxWatch() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  static BOOL CALLBACK Close(HWND window, LPARAM seen) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    if (process == ::GetCurrentProcessId() && std::wstring(name) == L"#32770" &&
        ::IsWindowVisible(window)) {
      *reinterpret_cast<std::atomic<bool>*>(seen) = true;
      ::PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
  }
  std::atomic<bool> seen_{false};
  std::thread thread_;
};

// A handler's exception ends in the window's own error box, which a quit
// request has closed for good.
TEST(UiInProcess, AHandlersErrorBoxAfterAQuitRequestStaysShut) {
  InProcess program;
  bool clicked = false;
  program.form.SB_Next.onClick = [&] {
    clicked = true;
    throw std::runtime_error("the handler failed");
  };
  program.form.Exit1Click();
  BoxWatch watch(2s);
  ::SendMessageW(::GetDlgItem(program.window.hwnd(), ids::kSB_Next), BM_CLICK, 0, 0);
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(watch.Seen());
}

}  // namespace
}  // namespace vetlomar::ui
