// The run's boxes as the user sees them, read and answered from a second
// thread the way a user would, and the event-loop pass the run makes.
#include "ui/win32_run_user.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "win32/text.h"

namespace vetlomar {
namespace {

using namespace std::chrono_literals;

struct SeenBox {
  std::string caption;
  std::string text;
  bool hasOk = false;
  bool hasYes = false;
  bool hasNo = false;
  int defaultButton = 0;
};

std::string TextOf(HWND window) {
  wchar_t buffer[512];
  const int length = ::GetWindowTextW(window, buffer, 512);
  return win32::WideToUtf8(std::wstring(buffer, static_cast<std::size_t>(length)));
}

BOOL CALLBACK MatchBox(HWND window, LPARAM parameter) {
  wchar_t className[16];
  ::GetClassNameW(window, className, 16);
  if (std::wstring(className) != L"#32770" || !::IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(parameter) = window;
  return FALSE;
}

HWND FindBoxOfThread(DWORD threadId) {
  HWND found = nullptr;
  ::EnumThreadWindows(threadId, &MatchBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Runs `show` on this thread while a watcher reads the box it opens and
// presses `answer`. Without a box in time the watcher presses whatever button
// there is, so a wrong box fails the test instead of hanging it.
SeenBox ShowAndAnswer(const std::function<void()>& show, int answer) {
  SeenBox seen;
  std::atomic<bool> found{false};
  const DWORD threadId = ::GetCurrentThreadId();
  std::thread watcher([&] {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    HWND box = nullptr;
    while (std::chrono::steady_clock::now() < deadline) {
      box = FindBoxOfThread(threadId);
      if (box != nullptr && ::GetDlgItem(box, 0xFFFF) != nullptr) break;
      std::this_thread::sleep_for(10ms);
    }
    if (box == nullptr) return;
    seen.caption = TextOf(box);
    seen.text = TextOf(::GetDlgItem(box, 0xFFFF));
    seen.hasOk = ::GetDlgItem(box, IDOK) != nullptr;
    seen.hasYes = ::GetDlgItem(box, IDYES) != nullptr;
    seen.hasNo = ::GetDlgItem(box, IDNO) != nullptr;
    for (const int button : {IDOK, IDYES, IDNO}) {
      const HWND control = ::GetDlgItem(box, button);
      if (control != nullptr &&
          (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0) {
        seen.defaultButton = button;
      }
    }
    found = true;
    for (const int button : {answer, IDOK, IDNO}) {
      if (::GetDlgItem(box, button) != nullptr) {
        ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(box, button)));
        break;
      }
    }
  });
  show();
  watcher.join();
  EXPECT_TRUE(found) << "no message box appeared within 10 s";
  return seen;
}

TEST(Win32RunUser, BoxesCarryTheirTextCaptionAndButtons) {
  ui::Win32RunUser user;

  const SeenBox message = ShowAndAnswer([&] { user.ShowMessage("Не найдено окно Героев 3!"); }, IDOK);
  EXPECT_EQ(message.caption, "Vetlomar");
  EXPECT_EQ(message.text, "Не найдено окно Героев 3!");
  EXPECT_TRUE(message.hasOk);
  EXPECT_FALSE(message.hasYes);

  const SeenBox error = ShowAndAnswer(
      [&] { user.ShowError("Cannot create file \"C:\\x\\Res\\L.bmp\". Path not found."); }, IDOK);
  EXPECT_EQ(error.caption, "Vetlomar");
  EXPECT_EQ(error.text, "Cannot create file \"C:\\x\\Res\\L.bmp\". Path not found.");
  EXPECT_TRUE(error.hasOk);
}

TEST(Win32RunUser, ConfirmIsTrueOnYesOnly) {
  ui::Win32RunUser user;
  struct Case {
    int answer;
    bool expected;
  };
  for (const Case& each : {Case{IDYES, true}, Case{IDNO, false}}) {
    SCOPED_TRACE(each.answer == IDYES ? "Yes" : "No");
    bool confirmed = !each.expected;
    const SeenBox box = ShowAndAnswer(
        [&] { confirmed = user.Confirm("Приостановить работу программы?"); }, each.answer);
    EXPECT_EQ(confirmed, each.expected);
    EXPECT_EQ(box.caption, "Confirm");
    EXPECT_EQ(box.text, "Приостановить работу программы?");
    EXPECT_TRUE(box.hasYes);
    EXPECT_TRUE(box.hasNo);
    EXPECT_EQ(box.defaultButton, IDYES);
  }
}

int handledAppMessages = 0;

LRESULT CALLBACK CountAppMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) ++handledAppMessages;
  return ::DefWindowProcW(window, message, wParam, lParam);
}

TEST(Win32RunUser, ProcessMessagesHandlesWhatWaitsAndKeepsTheQuitRequest) {
  handledAppMessages = 0;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &CountAppMessages;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"VetlomarRunUserTest";
  ::RegisterClassExW(&windowClass);
  const HWND window = ::CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0,
                                        HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);

  for (int i = 0; i < 3; ++i) ::PostMessageW(window, WM_APP, 0, 0);
  ::PostQuitMessage(7);
  ui::Win32RunUser().ProcessMessages();
  EXPECT_EQ(handledAppMessages, 3);

  // The request is still there for the event loop after the run.
  MSG message{};
  ASSERT_TRUE(::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 7u);
  ::DestroyWindow(window);
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace
}  // namespace vetlomar
