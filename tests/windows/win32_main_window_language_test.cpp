// The window's two languages under the window system: the real menu command
// switches the running program both ways and keeps the choice for its next
// start; in this process, at 96, 144 and 192 DPI, every English text fits
// its control and the window's geometry is that of the Russian one.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "files/win32_file_port.h"
#include "game/win32_game_port.h"
#include "run/file_capture_store.h"
#include "skills/win32_default_picture.h"
#include "tests/support/form_fakes.h"
#include "tests/support/win32_dpi_change.h"
#include "tests/support/win32_files.h"
#include "tests/support/win32_ui_program.h"
#include "texts/language_setting.h"
#include "texts/window_texts.h"
#include "ui/control_ids.h"
#include "ui/main_form.h"
#include "ui/win32_form_services.h"
#include "ui/win32_main_window.h"
#include "win32/files.h"
#include "win32/text.h"

namespace vetlomar::testing {
namespace {

namespace ids = ui::ids;
using texts::WindowTexts;

std::wstring W(const char* text) { return win32::Utf8ToWide(text); }

std::wstring ComboItem(HWND combo, int index) {
  wchar_t item[256] = {};
  ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
  return item;
}

// What the real controls of a running window show, against a table.
void ExpectWindowIn(HWND main, const WindowTexts& w, const texts::SkillTexts& skills) {
  EXPECT_EQ(TextOf(main), W(w.step1Caption));
  EXPECT_EQ(TextOf(FindControl(main, ids::kLabel1)), W(w.heroLabel));
  EXPECT_EQ(TextOf(FindControl(main, ids::kLabel3)), W(w.cheatSaveLabel));
  EXPECT_EQ(TextOf(FindControl(main, ids::kCB_Stop1)), W(w.stopBox));
  EXPECT_EQ(TextOf(FindControl(main, ids::kCB_Not1)), W(w.neverBox));
  EXPECT_EQ(TextOf(FindControl(main, ids::kSB_Next)), W(w.next));
  EXPECT_EQ(TextOf(FindControl(main, ids::RadioButton(ids::kRG_Size, 3))), W(w.mapSizes[3]));
  EXPECT_EQ(ComboItem(FindControl(main, ids::kCB_Skill1), 27), win32::Utf8ToWide(std::string(skills[27])));
  EXPECT_NE(TextOf(FindControl(main, ids::kMemo1)).find(W(w.instructions[3])), std::wstring::npos);
}

std::string FileText(const std::wstring& path) {
  const std::vector<std::uint8_t> bytes = FileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void WaitForCaption(HWND main, const char* caption) {
  WaitUntil([&] { return TextOf(main) == W(caption); }, 10s, win32::WideToUtf8(W(caption)).c_str());
}

TEST(UiLanguage, TheMenuCommandSwitchesTheRunningWindowBothWays) {
  Utility program(ProgramFolder(), WindowTestLayout());
  const HWND main = program.WaitForMainWindow();
  ExpectWindowIn(main, texts::kRussianWindowTexts, texts::kRussianSkillTexts);

  program.ChooseMenuItem(3);
  WaitForCaption(main, texts::kEnglishWindowTexts.step1Caption);
  ExpectWindowIn(main, texts::kEnglishWindowTexts, texts::kEnglishSkillTexts);
  EXPECT_EQ(FileText(program.folder() + L"\\vetlomar.ini"),
            texts::LanguageSetting(texts::Language::English));
  EXPECT_EQ(program.OpenBox(), nullptr);

  program.ChooseMenuItem(3);
  WaitForCaption(main, texts::kRussianWindowTexts.step1Caption);
  ExpectWindowIn(main, texts::kRussianWindowTexts, texts::kRussianSkillTexts);
  EXPECT_EQ(FileText(program.folder() + L"\\vetlomar.ini"),
            texts::LanguageSetting(texts::Language::Russian));
  EXPECT_TRUE(driver::IsResponsive(main));
}

TEST(UiLanguage, TheChoiceSurvivesARestart) {
  std::string kept;
  {
    Utility program(ProgramFolder(), WindowTestLayout());
    const HWND main = program.WaitForMainWindow();
    program.ChooseMenuItem(3);
    WaitForCaption(main, texts::kEnglishWindowTexts.step1Caption);
    kept = FileText(program.folder() + L"\\vetlomar.ini");
    ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(ids::kExit1, 0), 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
  }
  EXPECT_EQ(kept, texts::LanguageSetting(texts::Language::English));
  RunDirectory layout = WindowTestLayout();
  layout.languageSetting = kept;
  Utility again(ProgramFolder(), layout);
  const HWND main = again.WaitForMainWindow();
  ExpectWindowIn(main, texts::kEnglishWindowTexts, texts::kEnglishSkillTexts);
}

// The watching's command of the running program, chosen from its menu bar
// with the keyboard as a person would: the estimate names its figure as the
// fixed waits' ("без слежения") from then on, vetlomar.ini keeps the choice beside the language's, and the next start
// takes it back.
TEST(UiLanguage, TheWatchingChoiceSurvivesARestart) {
  const auto estimate = [](HWND main) { return win32::WideToUtf8(TextOf(FindControl(main, ids::kLabel8))); };
  const auto watching = [&](HWND main) {
    return estimate(main).find(" без слежения") != std::string::npos;
  };
  std::string kept;
  {
    RunDirectory layout = WindowTestLayout();
    layout.languageSetting = "; mine\r\n[Vetlomar]\r\nLanguage=ru\r\n";
    Utility program(ProgramFolder(), layout);
    const HWND main = program.WaitForMainWindow();
    EXPECT_NE(estimate(main).find(", около "), std::string::npos) << estimate(main);
    program.ChooseMenuItem(ids::kWatchMode1 - ids::kN1);
    WaitUntil([&] { return watching(main); }, 10s, "the estimate's words while watching");
    kept = FileText(program.folder() + L"\\vetlomar.ini");
    EXPECT_EQ(program.OpenBox(), nullptr);
    ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(ids::kExit1, 0), 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
  }
  EXPECT_EQ(kept, "; mine\r\n[Vetlomar]\r\nWatch=1\r\nLanguage=ru\r\n");
  RunDirectory layout = WindowTestLayout();
  layout.languageSetting = kept;
  Utility again(ProgramFolder(), layout);
  const HWND main = again.WaitForMainWindow();
  EXPECT_TRUE(watching(main)) << estimate(main);
  again.ChooseMenuItem(ids::kWatchMode1 - ids::kN1);
  WaitUntil([&] { return !watching(main); }, 10s, "the estimate's words without watching");
  EXPECT_EQ(FileText(again.folder() + L"\\vetlomar.ini"),
            "; mine\r\n[Vetlomar]\r\nWatch=0\r\nLanguage=ru\r\n");
}

// The window and its form in this process, as the program makes them, in a
// current folder of their own: the switch writes vetlomar.ini there, and the
// run directory, the current folder of every test, stays as it was for the
// tests beside this one, which read the language from it.
struct InProcess {
  win32::TemporaryFolder folder;
  win32::CurrentFolder inFolder{folder.path()};
  ui::Win32FormServices services;
  FakeSound sound;
  game::Win32GamePort port;
  files::Win32FilePort files;
  run::FileCaptureStore store{files};
  ui::TFMain form{services, sound, port, store, files, skills::LoadDefaultPicture()};
  ui::Win32MainWindow window{form, services};
};

// The width of a control's text in its own font.
int TextWidth(HWND control) {
  const std::wstring text = TextOf(control);
  const HDC dc = ::GetDC(control);
  const HGDIOBJ former =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  ::SelectObject(dc, former);
  ::ReleaseDC(control, dc);
  return size.cx;
}

int Width(HWND control) {
  const RECT r = RectInParent(control);
  return r.right - r.left;
}

BOOL CALLBACK AddPlace(HWND child, LPARAM into) {
  const int id = ::GetDlgCtrlID(child);
  if (id != 0 && (id < ids::kLabel1 || id > ids::kLabel4) && id != ids::kLabel5 &&
      id != ids::kLabel6 && id != ids::kLabel7 && id != ids::kLabel8)
    (*reinterpret_cast<std::map<int, RECT>*>(into))[id] = RectInParent(child);
  return TRUE;
}

// Every control with an identifier but the labels, which fit their texts:
// where each lies, the window's width and its client area. The frame's
// height is not the same in both: the menu bar takes a row more where its
// commands are wider.
std::map<int, RECT> Geometry(HWND main) {
  std::map<int, RECT> places;
  RECT frame, client;
  ::GetWindowRect(main, &frame);
  ::GetClientRect(main, &client);
  places[0] = RECT{0, 0, frame.right - frame.left, 0};
  places[-1] = client;
  ::EnumChildWindows(main, AddPlace, reinterpret_cast<LPARAM>(&places));
  return places;
}

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// At `dpi`, in the window's language: a label ends before the control it
// names, a box's or a button's text fits beside its glyph, the step-1 lines
// fit the memo and "before you start" ends above the buttons, and every
// command of the menu bar lies within the window.
void ExpectEveryTextFits(HWND main, UINT dpi) {
  const auto end = [&](int id) { return RectInParent(FindControl(main, id)).right; };
  const auto start = [&](int id) { return RectInParent(FindControl(main, id)).left; };
  EXPECT_LE(end(ids::kLabel1), start(ids::kCB_hero));
  EXPECT_LE(end(ids::kLabel2), start(ids::kCB_urov));
  EXPECT_LE(end(ids::kLabel3), start(ids::kEdit1));
  EXPECT_LE(end(ids::kLabel4), start(ids::kCB_HV));
  EXPECT_LE(end(ids::kLabel5), Width(FindControl(main, ids::kPanel3)));
  EXPECT_LE(end(ids::kLabel8), start(ids::kRG_Size));
  const int glyph = ::MulDiv(13 + 6, static_cast<int>(dpi), 96);
  for (const int id : {ids::kCB_Stop1, ids::kCB_Not1, ids::RadioButton(ids::kRG_Size, 0),
                       ids::RadioButton(ids::kRG_Size, 1), ids::RadioButton(ids::kRG_Size, 2),
                       ids::RadioButton(ids::kRG_Size, 3)}) {
    const HWND control = FindControl(main, id);
    EXPECT_LE(TextWidth(control) + glyph, Width(control)) << win32::WideToUtf8(TextOf(control));
  }
  for (const int id : {ids::kSB_Prev, ids::kSB_Next}) {
    const HWND control = FindControl(main, id);
    EXPECT_LE(TextWidth(control) + ::MulDiv(6, static_cast<int>(dpi), 96), Width(control))
        << win32::WideToUtf8(TextOf(control));
  }
  // A line too long for the memo would wrap onto one more.
  EXPECT_EQ(::SendMessageW(FindControl(main, ids::kMemo1), EM_GETLINECOUNT, 0, 0), 6);
  const RECT before = RectInParent(FindControl(main, ids::kLabel7));
  const RECT panel = RectInParent(FindControl(main, ids::kPanel1));
  EXPECT_LE(before.bottom, panel.bottom - panel.top);
  EXPECT_LE(before.right, panel.right - panel.left);
  RECT frame;
  ::GetWindowRect(main, &frame);
  // The bar wraps onto a second row where its commands are too wide for one:
  // each command whole within the window, after the one before it on its
  // row or first on the next, and the rows above the client area.
  const HMENU bar = ::GetMenu(main);
  ASSERT_EQ(::GetMenuItemCount(bar), 6);
  RECT first{}, previous{};
  ASSERT_TRUE(::GetMenuItemRect(main, bar, 0, &first));
  for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
    RECT item;
    ASSERT_TRUE(::GetMenuItemRect(main, bar, static_cast<UINT>(i), &item));
    EXPECT_LE(item.right, frame.right) << "the menu's command " << i;
    if (i > 0 && item.top != previous.top) {
      EXPECT_GE(item.top, previous.bottom) << "the menu's command " << i;
      EXPECT_EQ(item.left, first.left) << "the menu's command " << i;
    } else if (i > 0) {
      EXPECT_EQ(item.left, previous.right) << "the menu's command " << i;
    }
    previous = item;
  }
  POINT clientTop{0, 0};
  ::ClientToScreen(main, &clientTop);
  EXPECT_LE(previous.bottom, clientTop.y);
  RECT client{};
  ::GetClientRect(main, &client);
  EXPECT_GE(client.bottom, RectInParent(FindControl(main, ids::kSB_Next)).bottom);
}

// The English texts at each density: a label ends before the control it
// names, a box's or a button's text fits beside its glyph, the step-1 lines
// fit the memo; and every control lies where it lies in Russian.
TEST(UiLanguageInProcess, EveryEnglishTextFitsItsControlAtEachDensity) {
  InProcess program;
  const HWND main = program.window.hwnd();
  program.form.SB_NextClick();  // step 2, every row's control made and placed
  program.form.Label5Click();
  for (const UINT dpi : {96u, 144u, 192u}) {
    SCOPED_TRACE(dpi);
    ChangeDpi(main, dpi);
    const std::map<int, RECT> russian = Geometry(main);
    ::SendMessageW(main, WM_COMMAND, MAKEWPARAM(ids::kLanguage1, 0), 0);
    ASSERT_EQ(program.form.Language(), texts::Language::English);
    const std::map<int, RECT> english = Geometry(main);
    EXPECT_EQ(english.size(), russian.size());
    for (const auto& [id, place] : russian) EXPECT_TRUE(english.at(id) == place) << "control " << id;

    ExpectEveryTextFits(main, dpi);
    ::SendMessageW(main, WM_COMMAND, MAKEWPARAM(ids::kLanguage1, 0), 0);
    ASSERT_EQ(program.form.Language(), texts::Language::Russian);
    for (const auto& [id, place] : Geometry(main)) EXPECT_TRUE(russian.at(id) == place) << id;
  }
  ChangeDpi(main, 96);
}

// The Russian texts at each density fit as the English ones do.
TEST(UiLanguageInProcess, EveryRussianTextFitsItsControlAtEachDensity) {
  InProcess program;
  const HWND main = program.window.hwnd();
  ASSERT_EQ(program.form.Language(), texts::Language::Russian);
  program.form.SB_NextClick();
  program.form.Label5Click();
  for (const UINT dpi : {96u, 144u, 192u}) {
    SCOPED_TRACE(dpi);
    ChangeDpi(main, dpi);
    ExpectEveryTextFits(main, dpi);
  }
  ChangeDpi(main, 96);
}

}  // namespace
}  // namespace vetlomar::testing
