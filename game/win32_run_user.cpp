/*
 * Serves a run's requests to its user through modal message boxes, and pumps the thread's messages
 * for it between them. Text comes in as UTF-8 and is widened for each box.
 */
#include "game/win32_run_user.h"

#include <mmsystem.h>

#include "game/win32_text.h"

namespace vetlomar::game {

void Win32RunUser::ShowMessage(const std::string& text) {
  ::MessageBoxW(owner_, Utf8ToWide(text).c_str(), kApplicationTitle, MB_OK);
}

void Win32RunUser::ShowError(const std::string& text) {
  ::MessageBoxW(owner_, Utf8ToWide(text).c_str(), kApplicationTitle, MB_OK | MB_ICONERROR);
}

bool Win32RunUser::Confirm(const std::string& question) {
  return ::MessageBoxW(owner_, Utf8ToWide(question).c_str(), L"Confirm",
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
}

void Win32RunUser::ProcessMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The quit request belongs to the event loop that runs after the run;
      // taking it here would lose it.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      // Going on would hang: the quit request just posted again would be the next message taken,
      // without end.
      return;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

void Win32RunUser::SetNextEnabled(bool enabled) {
  // Nobody has to listen: calling an empty std::function would throw.
  if (onNextEnabled) onNextEnabled(enabled);
}

// The call returns while the sound still plays, and a missing file stays silent instead of giving
// the system's default sound.
void Win32RunUser::PlayEndSound() {
  ::PlaySoundW(L"Blip.wav", nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void Win32RunUser::MinimizeApp() {
  if (owner_ != nullptr) ::ShowWindow(owner_, SW_MINIMIZE);
}

void Win32RunUser::RestoreApp() {
  if (owner_ == nullptr) return;
  ::ShowWindow(owner_, SW_RESTORE);
  ::SetForegroundWindow(owner_);
}

}  // namespace vetlomar::game
