/*
 * Centres message boxes through a hook on this thread's window activations that lives only while a
 * box is up. A property set on each box at its first activation keeps later activations from
 * moving it again. Closing works without any list of boxes: the thread's windows are enumerated
 * and those of the dialog class are ended.
 */
#include "win32/message_box.h"

#include "win32/error.h"
#include "win32/handles.h"

namespace vetlomar::win32 {
namespace {

constexpr const wchar_t* kDialogClass = L"#32770";
constexpr const wchar_t* kCentredProperty = L"Vetlomar.Centred";

bool IsDialog(HWND window) {
  // A longer class name is cut to 15 characters and still differs from the six of kDialogClass; a
  // failed call leaves an empty name, which does not match either.
  wchar_t name[16] = {};
  ::GetClassNameW(window, name, 16);
  return std::wstring(name) == kDialogClass;
}

void CentreOnScreen(HWND window) {
  RECT box;
  ::GetWindowRect(window, &box);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // The work area leaves out the taskbar. With work from 0 to 1920 and a box 400 wide, the left
  // edge lands at 760.
  const RECT& work = monitor.rcWork;
  const int width = box.right - box.left, height = box.bottom - box.top;
  ::SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Centres each message box once, as it first becomes active.
LRESULT CALLBACK CentreBoxes(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (IsDialog(window) && ::GetPropW(window, kCentredProperty) == nullptr) {
      ::SetPropW(window, kCentredProperty, reinterpret_cast<HANDLE>(1));
      CentreOnScreen(window);
    }
  }
  // A nonzero result would forbid the activation, so the answer is left to the next hook.
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK CancelBox(HWND window, LPARAM) {
  if (IsDialog(window)) {
    ::RemovePropW(window, kCentredProperty);
    ::EndDialog(window, IDCANCEL);
  }
  // TRUE keeps the enumeration going, so stacked boxes are all reached.
  return TRUE;
}

}  // namespace

int ShowCentredMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                          UINT type) {
  // If the hook cannot be set, the box is still shown, only not centred.
  const UniqueHook centre(
      ::SetWindowsHookExW(WH_CBT, &CentreBoxes, nullptr, ::GetCurrentThreadId()));
  return Check(::MessageBoxW(owner, text.c_str(), caption.c_str(), type), "MessageBoxW");
}

void CloseThreadMessageBoxes() {
  // Every dialog of this thread is one of our message boxes.
  ::EnumThreadWindows(::GetCurrentThreadId(), &CancelBox, 0);
}

}  // namespace vetlomar::win32
