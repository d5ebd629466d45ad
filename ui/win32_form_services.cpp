#include "ui/win32_form_services.h"

#include "run/win32_run_user.h"
#include "win32/window.h"

namespace vetlomar::ui {

void Win32FormServices::Dispatch(MSG& message) { win32::Dispatch(message, preTranslate); }

void Win32FormServices::ProcessMessages() { win32::ProcessPendingMessages(preTranslate); }

void Win32FormServices::PostQuit() { ::PostQuitMessage(0); }

bool Win32FormServices::RegisterHotKey(int id) {
  return ::RegisterHotKey(boxes_.owner(), id, MOD_CONTROL, 'Q') != FALSE;
}

void Win32FormServices::UnregisterHotKey(int id) { ::UnregisterHotKey(boxes_.owner(), id); }

bool Win32FormServices::EscapeDown() {
  // The physical key: the user holds it while the game has the focus.
  return ::GetAsyncKeyState(VK_ESCAPE) < 0;
}

bool Win32FormServices::OwnWindowInFront() {
  const HWND front = ::GetForegroundWindow();
  if (front == nullptr) return false;
  DWORD process = 0;
  ::GetWindowThreadProcessId(front, &process);
  return process == ::GetCurrentProcessId();
}

void Win32FormServices::MinimizeApp() { run::MinimizeWindow(boxes_.owner()); }

void Win32FormServices::RestoreApp() { run::RestoreWindowToFront(boxes_.owner()); }

}  // namespace vetlomar::ui
