// The real main window under the window system: the layout read back from
// the real controls, the hot key taken by another process, Ctrl+Q from
// another window, and a start without a playable sound file.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/win32_ui_program.h"
#include "ui/control_ids.h"
#include "ui/main_form.h"
#include "win32/process.h"
#include "win32/text.h"

namespace vetlomar::testing {
namespace {

namespace ids = ui::ids;

struct Placement {
  const char* name;
  int id;
  int left, top, width, height;  // width and height 0: sized to fit, only > 0 checked
};

void ExpectPlacements(HWND main, const std::vector<Placement>& table) {
  for (const Placement& p : table) {
    SCOPED_TRACE(p.name);
    const HWND control = FindControl(main, p.id);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(::IsWindowVisible(control));
    const RECT r = RectInParent(control);
    EXPECT_EQ(r.left, p.left);
    EXPECT_EQ(r.top, p.top);
    if (p.width > 0) {
      EXPECT_EQ(r.right - r.left, p.width);
      EXPECT_EQ(r.bottom - r.top, p.height);
    } else {
      EXPECT_GT(r.right - r.left, 0);
      EXPECT_GT(r.bottom - r.top, 0);
    }
  }
}

std::wstring ControlText(HWND main, int id) { return TextOf(FindControl(main, id)); }

void ClickButton(HWND main, int id) { ::SendMessageW(FindControl(main, id), BM_CLICK, 0, 0); }

TEST(UiWindow, ControlsSitWhereTheLayoutSaysAt96Dpi) {
  Utility program(ProgramFolder(), WindowTestLayout());
  const HWND main = program.WaitForMainWindow();
  if (::GetDpiForWindow(main) != 96) GTEST_SKIP() << "the layout tables are for 96 DPI";

  RECT client;
  ::GetClientRect(main, &client);
  EXPECT_EQ(client.right, 582);
  EXPECT_EQ(client.bottom, 214);
  EXPECT_EQ(TextOf(main), L"Vetlomar: Шаг 1");
  EXPECT_NE(::GetMenu(main), nullptr);
  const LONG style = ::GetWindowLongW(main, GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME) << "the user cannot resize it";
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);

  ExpectPlacements(main, {{"Panel1", ids::kPanel1, 0, 0, 582, 180},
                          {"Memo1", ids::kMemo1, 1, 1, 580, 95},
                          {"Label7", ids::kLabel7, 8, 102, 0, 0},
                          {"SB_Prev", ids::kSB_Prev, 200, 184, 65, 25},
                          {"SB_Next", ids::kSB_Next, 272, 184, 65, 25}});
  EXPECT_FALSE(::IsWindowVisible(FindControl(main, ids::kPanel2)));
  EXPECT_FALSE(::IsWindowVisible(FindControl(main, ids::kPanel3)));
  EXPECT_FALSE(::IsWindowEnabled(FindControl(main, ids::kSB_Prev)));
  // Step 1 reads as text, not as a disabled control.
  EXPECT_TRUE(::IsWindowEnabled(FindControl(main, ids::kMemo1)));
  EXPECT_FALSE(::GetWindowLongW(FindControl(main, ids::kMemo1), GWL_STYLE) & WS_TABSTOP);
  EXPECT_EQ(ControlText(main, ids::kLabel7).substr(0, 14), L"Перед началом:");
  EXPECT_EQ(ControlText(main, ids::kSB_Prev), L"<< Назад");
  EXPECT_EQ(ControlText(main, ids::kSB_Next), L"Далее >>");
  const std::wstring memo = ControlText(main, ids::kMemo1);
  const std::size_t lastBreak = memo.rfind(L"\r\n");
  ASSERT_NE(lastBreak, std::wstring::npos) << win32::WideToUtf8(memo);
  EXPECT_EQ(memo.substr(lastBreak + 2), L" 3. Нажмите кнопку \"Далее\".");

  ClickButton(main, ids::kSB_Next);
  EXPECT_EQ(TextOf(main), L"Vetlomar: Шаг 2");
  EXPECT_FALSE(::IsWindowVisible(FindControl(main, ids::kPanel1)));
  EXPECT_TRUE(::IsWindowEnabled(FindControl(main, ids::kSB_Prev)));
  ExpectPlacements(main, {{"Panel2", ids::kPanel2, 0, 0, 582, 158},
                          {"Panel3", ids::kPanel3, 0, 158, 582, 20},
                          {"Label1", ids::kLabel1, 6, 6, 0, 0},
                          {"Label2", ids::kLabel2, 6, 26, 0, 0},
                          {"Label3", ids::kLabel3, 6, 50, 0, 0},
                          {"Label4", ids::kLabel4, 6, 74, 0, 0},
                          {"CB_hero", ids::kCB_hero, 123, 3, 44, 21},
                          {"CB_urov", ids::kCB_urov, 243, 23, 44, 21},
                          {"Edit1", ids::kEdit1, 302, 47, 94, 21},
                          {"CB_HV", ids::kCB_HV, 132, 70, 168, 21},
                          {"RG_Size", ids::kRG_Size, 440, 2, 108, 90},
                          {"GB_1", ids::kGB_1, 6, 95, 571, 58},
                          {"Label5", ids::kLabel5, 8, 4, 0, 0},
                          {"SB_Prev", ids::kSB_Prev, 200, 184, 65, 25},
                          {"SB_Next", ids::kSB_Next, 272, 184, 65, 25}});
  EXPECT_FALSE(::IsWindowVisible(FindControl(main, ids::kGB_2)));
  EXPECT_FALSE(::IsWindowVisible(FindControl(main, ids::kGB_3)));

  EXPECT_EQ(ControlText(main, ids::kLabel3), L"Сохранять временный чит-сэйв как <Исходное имя> +");
  EXPECT_EQ(ControlText(main, ids::kCB_hero), L"1");
  EXPECT_EQ(ControlText(main, ids::kCB_urov), L"2");
  EXPECT_EQ(ControlText(main, ids::kCB_HV), L"Герои Меча и Магии III");
  EXPECT_EQ(ControlText(main, ids::kEdit1), L"chit");
  EXPECT_FALSE(::IsWindowEnabled(FindControl(main, ids::kEdit1)));
  EXPECT_EQ(ControlText(main, ids::kLabel5), L"Никогда не выбирать следующие навыки >>");
  const std::vector<std::wstring> sizes = {L" Малая  ", L" Средняя  ", L" Большая  ",
                                           L" Оч. большая "};
  for (int i = 0; i < 4; ++i) {
    const HWND radio = FindControl(main, ids::RadioButton(ids::kRG_Size, i));
    ASSERT_NE(radio, nullptr) << i;
    EXPECT_TRUE(::IsWindowVisible(radio)) << i;
    EXPECT_EQ(TextOf(radio), sizes[static_cast<std::size_t>(i)]);
    EXPECT_EQ(::SendMessageW(radio, BM_GETCHECK, 0, 0), i == 3 ? BST_CHECKED : BST_UNCHECKED);
    const RECT r = RectInParent(radio);
    EXPECT_GT(r.top, 0);
    EXPECT_LE(r.bottom, 90);
    EXPECT_GT(r.bottom - r.top, 0);
  }

  // Tab order of Panel2: the windows that take the focus, in z-order.
  std::vector<int> order;
  for (HWND child = ::GetWindow(FindControl(main, ids::kPanel2), GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    const LONG childStyle = ::GetWindowLongW(child, GWL_STYLE);
    if ((childStyle & WS_TABSTOP) || ClassOf(child) == L"Vetlomar.Container") {
      order.push_back(::GetDlgCtrlID(child));
    }
  }
  EXPECT_EQ(order, (std::vector<int>{ids::kCB_hero, ids::kCB_urov, ids::kEdit1, ids::kCB_HV,
                                     ids::kRG_Size, ids::kGB_1, ids::kGB_2, ids::kGB_3}));

  ClickButton(main, ids::kSB_Prev);
  EXPECT_EQ(TextOf(main), L"Vetlomar: Шаг 1");
  EXPECT_TRUE(::IsWindowVisible(FindControl(main, ids::kPanel1)));
  EXPECT_FALSE(::IsWindowEnabled(FindControl(main, ids::kSB_Prev)));
}

// The colours of one column of screen pixels, top to bottom.
std::vector<COLORREF> ScreenColumn(int x, int top, int bottom) {
  const HDC screen = ::GetDC(nullptr);
  std::vector<COLORREF> column;
  for (int y = top; y < bottom; ++y) column.push_back(::GetPixel(screen, x, y));
  ::ReleaseDC(nullptr, screen);
  return column;
}

std::string Hex(const std::vector<COLORREF>& colours) {
  std::string text;
  char one[12];
  for (const COLORREF c : colours) {
    std::snprintf(one, sizeof one, " %06lx", static_cast<unsigned long>(c));
    text += one;
  }
  return text;
}

// Label3 fits its text, which in the fonts Wine substitutes reached the
// reference layout's Edit1; the edit's sunken left border shows whole.
TEST(UiWindow, Edit1ShowsItsWholeBorderBesideLabel3) {
  Utility program(ProgramFolder(), WindowTestLayout());
  const HWND main = program.WaitForMainWindow();
  ClickButton(main, ids::kSB_Next);
  driver::BringToFront(main);
  ::RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  std::this_thread::sleep_for(300ms);

  const HWND edit = FindControl(main, ids::kEdit1);
  RECT box;
  ::GetWindowRect(edit, &box);
  RECT label;
  ::GetWindowRect(FindControl(main, ids::kLabel3), &label);
  // The edge's outer line, from below the top edge to above the bottom one:
  // one colour, not the button face that a label paints.
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const std::vector<COLORREF> column = ScreenColumn(box.left, box.top + 2, box.bottom - 2);
  const std::string where = "Edit1's left edge at x " + std::to_string(box.left) +
                            ", Label3 reaching x " + std::to_string(label.right) + ":" +
                            Hex(column);
  EXPECT_EQ(column, std::vector<COLORREF>(column.size(), column.front())) << where;
  EXPECT_NE(column.front(), face) << where;
}

// Next and Back are speed buttons: a click with the mouse leaves the keyboard
// focus where it was, so Space or Enter afterwards starts nothing.
TEST(UiWindow, NextAndBackClickedLeaveNoKeyboardFocusOnThem) {
  Utility program(ProgramFolder(), WindowTestLayout());
  const HWND main = program.WaitForMainWindow();
  const DWORD thread = ::GetWindowThreadProcessId(main, nullptr);
  const auto focus = [&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(thread, &info);
    return info.hwndFocus;
  };
  program.ClickControl(ids::kSB_Next);
  WaitUntil([&] { return TextOf(main) == L"Vetlomar: Шаг 2"; }, 5s, "step 2");
  EXPECT_NE(focus(), FindControl(main, ids::kSB_Next));
  // With no game window, a run would say so at once.
  driver::PressKey(VK_SPACE);
  driver::PressKey(VK_RETURN);
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(program.OpenBox(), nullptr) << win32::WideToUtf8(Utility::Read(program.OpenBox()).text);
  EXPECT_EQ(TextOf(main), L"Vetlomar: Шаг 2");

  program.ClickControl(ids::kSB_Prev);
  WaitUntil([&] { return TextOf(main) == L"Vetlomar: Шаг 1"; }, 5s, "step 1");
  EXPECT_NE(focus(), FindControl(main, ids::kSB_Prev));

  // The mouse still clicks them: Next twice starts a run, which finds no game.
  program.ClickControl(ids::kSB_Next);
  program.ClickControl(ids::kSB_Next);
  const HWND box = program.WaitForBox(5s);
  EXPECT_EQ(Utility::Read(box).text, L"Не найдено окно Героев 3!");
  Utility::PostButtonClick(box, IDOK);
  program.WaitForBoxToClose(box);
}

// Holds Ctrl+Q for this test process, as another program would.
class HotKeyHeld {
 public:
  HotKeyHeld() : held_(::RegisterHotKey(nullptr, 7, MOD_CONTROL, 'Q') != FALSE) {}
  ~HotKeyHeld() {
    if (held_) ::UnregisterHotKey(nullptr, 7);
  }
  bool held() const { return held_; }

 private:
  bool held_;
};

TEST(UiWindow, HotKeyTakenElsewhereIsToldBeforeTheWindowAndExitStillEndsIt) {
  HotKeyHeld other;
  ASSERT_TRUE(other.held());
  Utility program(ProgramFolder(), WindowTestLayout());
  const HWND box = program.WaitForBox();
  EXPECT_EQ(TextOf(box), L"Vetlomar");
  EXPECT_EQ(Utility::Read(box).text, L"Unable to assign <Ctrl>+Q as hotkey.");
  const HWND main = program.MainWindow();
  ASSERT_NE(main, nullptr) << "the window exists";
  EXPECT_FALSE(::IsWindowVisible(main)) << "but is not shown yet";

  Utility::PostButtonClick(box, IDOK);
  program.WaitForMainWindow();

  // The about box, from the menu's first command.
  ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(ids::kN1, 0), 0);
  const HWND about = program.WaitForBox();
  EXPECT_EQ(Utility::Read(about).text.rfind(L"Vetlomar. Version 1.3.1.0\r", 0), 0u);
  Utility::PostButtonClick(about, IDOK);
  program.WaitForBoxToClose(about);
  EXPECT_FALSE(program.HasExited());

  ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(ids::kExit1, 0), 0);
  EXPECT_EQ(program.WaitForExit(), 0u);
}

// The third command of the menu bar, chosen: before any run there is no
// page of results to open, and the box says so.
TEST(UiWindow, ResultsBeforeAnyRunSaysThereAreNoneYet) {
  Utility program(ProgramFolder(), WindowTestLayout());
  const HWND main = program.WaitForMainWindow();
  program.ChooseMenuItem(2);
  const HWND box = program.WaitForBox();
  EXPECT_EQ(Utility::Read(box),
            (driver::MessageBoxSeen{L"Vetlomar", win32::Utf8ToWide(ui::kNoResultsText)}));
  program.Answer(box, IDOK);
  program.WaitForBoxToClose(box);
  EXPECT_TRUE(driver::IsResponsive(main));
}

// Wine's browser launcher tries the programs of this list of the prefix, in
// order, with the page, and fails when it can start none; for as long as
// it lives. ("true" starts and takes the page as a browser would.)
class WineBrowsers {
 public:
  explicit WineBrowsers(const wchar_t* programs) {
    const DWORD bytes = static_cast<DWORD>((std::wcslen(programs) + 1) * sizeof(wchar_t));
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"Browsers", REG_SZ, programs, bytes);
  }
  ~WineBrowsers() { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"Browsers"); }
  WineBrowsers(const WineBrowsers&) = delete;
  WineBrowsers& operator=(const WineBrowsers&) = delete;

 private:
  static constexpr const wchar_t* kKey = L"Software\\Wine\\WineBrowser";
};

// A page the system has no program for: under Wine it goes to Wine's own
// launcher, and only when that finds no browser either does the box say so,
// in plain words, with the page's full path to open by hand.
TEST(UiWindow, ResultsOpenThroughWinesLauncherOrSayWhereThePageIs) {
  Utility program(ProgramFolder(), WindowTestLayout());
  const HWND main = program.WaitForMainWindow();
  const std::wstring page = program.folder() + L"\\Res\\index.html";
  FILE* file = _wfopen(page.c_str(), L"wb");
  ASSERT_NE(file, nullptr);
  std::fputs("<!doctype html><title>Vetlomar</title>", file);
  std::fclose(file);

  {
    const WineBrowsers none(L"vetlomar-no-such-browser");
    ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(ids::kResults1, 0), 0);
    const HWND box = program.WaitForBox();
    const std::wstring text = Utility::Read(box).text;
    std::printf("The Results box: %s\n", win32::WideToUtf8(text).c_str());
    EXPECT_EQ(text, L"Не удалось открыть страницу результатов в браузере. Откройте её в браузере "
                    L"сами:\n\n" + win32::FullPathName(page));
    EXPECT_EQ(text.find(L"%1"), std::wstring::npos);
    program.Answer(box, IDOK);
    program.WaitForBoxToClose(box);
  }
  {
    const WineBrowsers found(L"true");
    ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(ids::kResults1, 0), 0);
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(program.OpenBox(), nullptr) << "the launcher found a browser";
    EXPECT_TRUE(driver::IsResponsive(main));
  }
}

// Step 2 tells the paths and their fixed waits beside the hero's number,
// clear of the map size, and again when N changes.
TEST(UiWindow, Step2TellsWhatTheRunWillCost) {
  Utility program(ProgramFolder(), WindowTestLayout());
  const HWND main = program.WaitForMainWindow();
  ClickButton(main, ids::kSB_Next);
  const HWND estimate = FindControl(main, ids::kLabel8);
  EXPECT_TRUE(::IsWindowVisible(estimate));
  EXPECT_EQ(TextOf(estimate), L"4 пути, около 40 с");
  program.PickComboItem(ids::kCB_urov, L"3");
  EXPECT_EQ(TextOf(estimate), L"8 путей, около 1 мин 10 с");
  const RECT place = RectInParent(estimate);
  EXPECT_GE(place.left, RectInParent(FindControl(main, ids::kCB_hero)).right);
  EXPECT_LE(place.right, RectInParent(FindControl(main, ids::kRG_Size)).left);
  EXPECT_LE(place.bottom, RectInParent(FindControl(main, ids::kCB_urov)).top);
}

// A second start in the folder of a running copy shows that copy's window
// in front and ends, with no box and no window of its own (the hot key,
// which the first holds, is not even tried); a copy in another folder runs
// as it always did.
TEST(UiWindow, ASecondStartInTheSameFolderBringsTheFirstToTheFront) {
  Utility first(ProgramFolder(), WindowTestLayout());
  const HWND main = first.WaitForMainWindow();
  OtherWindow other;
  other.BringToFront();
  WaitUntil([&] { OtherWindow::Pump(); return ::GetForegroundWindow() != main; }, 5s,
            "another window in front");

  const win32::Process second = win32::Process::Start(
      {.exe = first.folder() + L"\\vetlomar.exe",
       .commandLine = L"\"" + first.folder() + L"\\vetlomar.exe\"",
       .folder = first.folder()});
  std::optional<DWORD> exitCode;
  WaitUntil([&] {
    OtherWindow::Pump();
    return (exitCode = second.WaitForExit(20)).has_value();
  }, 10s, "the second copy to end");
  EXPECT_EQ(*exitCode, 0u);
  WaitUntil([&] { OtherWindow::Pump(); return ::GetForegroundWindow() == main; }, 5s,
            "the first copy's window in front");
  EXPECT_EQ(first.OpenBox(), nullptr);
  EXPECT_FALSE(first.HasExited());

  // As before, the other copy cannot have the hot key the first holds.
  Utility elsewhere(ProgramFolder(), WindowTestLayout());
  const HWND box = elsewhere.WaitForBox();
  EXPECT_EQ(Utility::Read(box).text, L"Unable to assign <Ctrl>+Q as hotkey.");
  elsewhere.Answer(box, IDOK);
  EXPECT_NE(elsewhere.WaitForMainWindow(), main);
}

// A range of paths that is no range: the error box, before any window, and
// the program ends.
TEST(UiWindow, AMalformedRangeOnTheCommandLineIsToldAndTheProgramEnds) {
  RunDirectory layout = WindowTestLayout();
  layout.arguments = L"--paths LRXL-RRRR";
  Utility program(ProgramFolder(), layout);
  const HWND box = program.WaitForBox();
  const std::wstring text = Utility::Read(box).text;
  EXPECT_EQ(text.rfind(L"In the paths to run, \"LRXL-RRRR\", \"LRXL\" is neither", 0), 0u)
      << win32::WideToUtf8(text);
  EXPECT_EQ(program.MainWindow(), nullptr);
  Utility::PostButtonClick(box, IDOK);
  EXPECT_EQ(program.WaitForExit(), 2u);
}

TEST(UiWindow, CtrlQInAnotherWindowEndsTheProgram) {
  Utility program(ProgramFolder(), WindowTestLayout());
  program.WaitForMainWindow();
  OtherWindow other;
  other.BringToFront();
  driver::SendKeyEvent(VK_CONTROL, false);
  driver::SendKeyEvent('Q', false);
  driver::SendKeyEvent('Q', true);
  driver::SendKeyEvent(VK_CONTROL, true);
  OtherWindow::Pump();
  EXPECT_EQ(program.WaitForExit(10s), 0u);
}

struct SoundCase {
  const char* what;
  bool withSound;
  std::optional<std::string> soundBytes;  // written as Blip.wav, when set
  RunDirectory Layout() const {
    RunDirectory layout = WindowTestLayout();
    layout.withSound = withSound;
    layout.soundBytes = soundBytes;
    return layout;
  }
};

class UiWithoutSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(UiWithoutSound, ShowsTheErrorBoxOnlyAndExitsWithCode1) {
  Utility program(ProgramFolder(), GetParam().Layout());
  const HWND box = program.WaitForBox();
  EXPECT_EQ(TextOf(box), L"Vetlomar");
  const std::wstring text = Utility::Read(box).text;
  EXPECT_NE(text.find(L"Blip.wav"), std::wstring::npos) << win32::WideToUtf8(text);
  EXPECT_TRUE(program.TopLevelWindows(L"Vetlomar.Main", true).empty()) << "no window is shown";
  {
    HotKeyHeld free;
    EXPECT_TRUE(free.held()) << "the program has not taken Ctrl+Q";
  }
  Utility::PostButtonClick(box, IDOK);
  EXPECT_EQ(program.WaitForExit(), 1u);
}

// A well-formed float wave: 2 channels of 32-bit IEEE float at 44100 Hz, a
// format chunk of 18 bytes, 8 bytes of samples.
std::string FloatWave() {
  std::string b = "RIFF";
  b += std::string("\x2E\0\0\0", 4);  // 46 bytes follow
  b += "WAVEfmt ";
  b += std::string("\x12\0\0\0", 4);
  b += std::string("\x03\0\x02\0\x44\xAC\0\0\x20\x62\x05\0\x08\0\x20\0\0\0", 18);
  b += "data";
  b += std::string("\x08\0\0\0", 4);
  b += std::string(8, '\0');
  return b;
}

TEST(UiWindow, StartsWithAWellFormedFloatWave) {
  SoundCase floatSound{"float", true, FloatWave()};
  Utility program(ProgramFolder(), floatSound.Layout());
  program.WaitForMainWindow();
  ::PostMessageW(program.MainWindow(), WM_COMMAND, MAKEWPARAM(ids::kExit1, 0), 0);
  EXPECT_EQ(program.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiWithoutSound,
    ::testing::Values(
        SoundCase{"missing", false, std::nullopt},
        SoundCase{"not_a_wave", true, std::string("RIFF\x08\0\0\0TEXTjunk", 16)}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vetlomar::testing
