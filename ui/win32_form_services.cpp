#include "ui/win32_form_services.h"

#include "game/win32_text.h"
#include "ui/main_form.h"

namespace vetlomar::ui {

namespace {

constexpr const wchar_t* kDialogClass = L"#32770";
constexpr const wchar_t* kCentredProperty = L"Vetlomar.Centred";

bool IsDialog(HWND window) {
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
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class ScopedHook {
 public:
  ScopedHook()
      : hook_(::SetWindowsHookExW(WH_CBT, &CentreBoxes, nullptr, ::GetCurrentThreadId())) {}
  ~ScopedHook() {
    if (hook_ != nullptr) ::UnhookWindowsHookEx(hook_);
  }
  ScopedHook(const ScopedHook&) = delete;
  ScopedHook& operator=(const ScopedHook&) = delete;

 private:
  HHOOK hook_;
};

BOOL CALLBACK CancelBox(HWND window, LPARAM) {
  if (IsDialog(window)) {
    ::RemovePropW(window, kCentredProperty);
    ::EndDialog(window, IDCANCEL);
  }
  return TRUE;
}

}  // namespace

int Win32FormServices::Box(const std::string& text, const wchar_t* caption, UINT type) {
  ScopedHook centre;
  return ::MessageBoxW(owner_, game::Utf8ToWide(text).c_str(), caption, type);
}

void Win32FormServices::ShowMessage(const std::string& text) {
  Box(text, game::Utf8ToWide(kApplicationTitle).c_str(), MB_OK);
}

void Win32FormServices::ShowError(const std::string& text) {
  Box(text, game::Utf8ToWide(kApplicationTitle).c_str(), MB_OK | MB_ICONERROR);
}

bool Win32FormServices::Confirm(const std::string& question) {
  return Box(question, L"Confirm", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
}

void Win32FormServices::CloseMessageBoxes() {
  // Every dialog of this thread is one of our message boxes. EndDialog lets
  // each box's own loop end once the message being handled returns.
  ::EnumThreadWindows(::GetCurrentThreadId(), &CancelBox, 0);
}

void Win32FormServices::Dispatch(MSG& message) {
  if (preTranslate && preTranslate(message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

void Win32FormServices::ProcessMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The quit belongs to the event loop that takes over afterwards.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Dispatch(message);
  }
}

void Win32FormServices::PostQuit() { ::PostQuitMessage(0); }

bool Win32FormServices::RegisterHotKey(int id) {
  return ::RegisterHotKey(owner_, id, MOD_CONTROL, 'Q') != FALSE;
}

void Win32FormServices::UnregisterHotKey(int id) { ::UnregisterHotKey(owner_, id); }

bool Win32FormServices::EscapeDown() {
  // The physical key: the user holds it while the game has the focus.
  return ::GetAsyncKeyState(VK_ESCAPE) < 0;
}

void Win32FormServices::MinimizeApp() {
  if (owner_ != nullptr) ::ShowWindow(owner_, SW_MINIMIZE);
}

void Win32FormServices::RestoreApp() {
  if (owner_ == nullptr) return;
  ::ShowWindow(owner_, SW_RESTORE);
  ::SetForegroundWindow(owner_);
}

}  // namespace vetlomar::ui
