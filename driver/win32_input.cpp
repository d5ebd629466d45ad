/*
 * Puts mouse and keyboard events on the system's input stream and asks for windows to come to the
 * front. The click and key functions build on two senders, one for the left button and one for a
 * key, and pause 30 ms after their input so that it can arrive before the next step. The bare key
 * sender does not pause, so its caller has to wait for the effect. OtherWindow belongs to the
 * driver's own thread and depends on being pumped there.
 */
#include "driver/win32_input.h"

#include <stdexcept>
#include <string>
#include <thread>

#include "driver/win32_foreign_windows.h"
#include "win32/text.h"

namespace vetlomar::driver {

using win32::WideToUtf8;

namespace {

void SendMouseButton(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  ::SendInput(1, &input, sizeof input);
}

// Lets the window system deliver what was just sent before the next input.
void Settle() { std::this_thread::sleep_for(30ms); }

HWND TopLevelOf(HWND window) { return ::GetAncestor(window, GA_ROOT); }

}  // namespace

void SendKeyEvent(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  // The scan code travels in the key message beside the virtual key, as it does from a real
  // keyboard.
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  ::SendInput(1, &input, sizeof input);
}

void ClickAt(POINT screen) {
  ::SetCursorPos(screen.x, screen.y);
  Settle();
  SendMouseButton(MOUSEEVENTF_LEFTDOWN);
  SendMouseButton(MOUSEEVENTF_LEFTUP);
  Settle();
}

void Click(HWND window) {
  RECT rect;
  if (!::GetWindowRect(window, &rect)) throw std::runtime_error("no window to click");
  // A window from 100 to 300 across and 50 to 80 down is clicked at (200, 65).
  const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  // A person cannot click what another window covers; say so rather than
  // click the window on top.
  const HWND there = ::WindowFromPoint(middle);
  // A hit on the window, on a child of it or on another control under the same top-level window
  // passes; only a different top-level window counts as cover.
  if (there != window && !::IsChild(window, there) && TopLevelOf(there) != TopLevelOf(window)) {
    throw std::runtime_error("the window to click (" + WideToUtf8(ClassOf(window)) + " \"" +
                             WideToUtf8(TextOf(window)) + "\") is covered by " +
                             WideToUtf8(ClassOf(there)) + " \"" + WideToUtf8(TextOf(there)) + "\"");
  }
  ClickAt(middle);
}

void KeyDown(WORD virtualKey) {
  SendKeyEvent(virtualKey, false);
  Settle();
}

void KeyUp(WORD virtualKey) {
  SendKeyEvent(virtualKey, true);
  Settle();
}

void PressKey(WORD virtualKey) {
  SendKeyEvent(virtualKey, false);
  SendKeyEvent(virtualKey, true);
  Settle();
}

// Control goes up last, so both the press and the release of the key happen while it is held.
void PressWithControl(WORD virtualKey) {
  SendKeyEvent(VK_CONTROL, false);
  SendKeyEvent(virtualKey, false);
  SendKeyEvent(virtualKey, true);
  SendKeyEvent(VK_CONTROL, true);
  Settle();
}

void BringToFront(HWND window, std::chrono::milliseconds timeout) {
  // The window's text is read before the wait begins, so that time is not part of `timeout`.
  // Windows may refuse a foreground request, so it is repeated at each poll, and success is seen
  // by the check and not taken from the call.
  WaitUntil(
      [&] {
        if (::GetForegroundWindow() == window) return true;
        ::SetForegroundWindow(window);
        return false;
      },
      timeout, "the window \"" + WideToUtf8(TextOf(window)) + "\" to come to the front");
}

OtherWindow::OtherWindow() {
  Create(ClassArgs{.name = L"Vetlomar.DriverOther"},
         CreateArgs{.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                    .title = L"Other",
                    .x = 0,
                    .y = 0,
                    .width = 300,
                    .height = 200});
}

OtherWindow::~OtherWindow() {
  ::DestroyWindow(hwnd());
  // Keys that reached it while it was in front go with it.
  Pump();
}

void OtherWindow::BringToFront() {
  WaitUntil(
      [&] {
        // The window lives on this thread, so its activation messages are handled here between the
        // polls.
        Pump();
        if (::GetForegroundWindow() == hwnd()) return true;
        ::SetForegroundWindow(hwnd());
        return false;
      },
      5s, "the other window to come to the front");
}

// The null window handle takes the posted messages of all the thread's windows, not just this
// one's.
void OtherWindow::Pump() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
}

}  // namespace vetlomar::driver
