/*
 * Minimising and restoring act on the window that owns the message boxes, so the boxes and the run
 * share one owner. With a null owner both do nothing.
 */
#include "ui/win32_run_user.h"

#include <mmsystem.h>

#include "ui/form_services.h"
#include "win32/text.h"
#include "win32/window.h"

namespace vetlomar::ui {

void MinimizeWindow(HWND window) {
  if (window != nullptr) ::ShowWindow(window, SW_MINIMIZE);
}

void RestoreWindowToFront(HWND window) {
  if (window == nullptr) return;
  ::ShowWindow(window, SW_RESTORE);
  ::SetForegroundWindow(window);
}

void Win32RunUser::ProcessMessages() { win32::ProcessPendingMessages(); }

// Returns while the sound is still playing; if the file cannot be found, no default sound replaces
// it.
void Win32RunUser::PlayEndSound() {
  ::PlaySoundW(win32::Utf8ToWide(kSoundFile).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void Win32RunUser::MinimizeApp() { MinimizeWindow(boxes_.owner()); }

void Win32RunUser::RestoreApp() { RestoreWindowToFront(boxes_.owner()); }

}  // namespace vetlomar::ui
