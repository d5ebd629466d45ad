// Dots per inch: the window's layout is given in pixels at 96 DPI, and scaled
// to the monitor the window is on.
#pragma once

#include <windows.h>

namespace vetlomar::ui {

// Dots per inch of the window's monitor; 96 where the system cannot tell.
UINT WindowDpi(HWND window);
// The frame size for a client area, at the given DPI.
RECT WindowRectForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool menu,
                         UINT dpi);

// Layout pixels (those at 96 DPI) to device pixels, and back.
struct Scaler {
  UINT dpi = 96;
  int operator()(int layoutPixels) const { return ::MulDiv(layoutPixels, static_cast<int>(dpi), 96); }
  int Unscale(int devicePixels) const { return ::MulDiv(devicePixels, 96, static_cast<int>(dpi)); }
};

}  // namespace vetlomar::ui
