// A person's mouse and keyboard, from another process. Every input goes
// through the system's input stream, so a click lands on whatever window is
// under the pointer and a key on the focused window, exactly as a person's
// would; every wait has a deadline.
#pragma once

#include <windows.h>

#include <chrono>

#include "driver/wait.h"
#include "win32/window.h"

namespace vetlomar::driver {

// One key event through the input stream, as a keyboard would make it.
void SendKeyEvent(WORD virtualKey, bool up);

// Moves the pointer to a screen point and clicks the left button there.
void ClickAt(POINT screen);
// Clicks the middle of a window's visible part; it must be on screen.
void Click(HWND window);
void KeyDown(WORD virtualKey);
void KeyUp(WORD virtualKey);
void PressKey(WORD virtualKey);
// Control held around one key, e.g. Ctrl+Q.
void PressWithControl(WORD virtualKey);

// Brings a top-level window to the front, as a click on its caption would.
void BringToFront(HWND window, std::chrono::milliseconds timeout = 5s);

// A plain window of the driver's own, for a person to switch to.
class OtherWindow final : public win32::Window {
 public:
  OtherWindow();
  ~OtherWindow() override;
  void BringToFront();
  // Handles the window's messages; call it often while the window lives.
  static void Pump();
};

}  // namespace vetlomar::driver
