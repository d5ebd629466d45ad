// A window moved, as far as it can tell, to a screen of another density.
#pragma once

#include <windows.h>

namespace vetlomar::testing {

// WM_DPICHANGED, as the window system sends it when the window moves to a
// screen of another density.
inline void ChangeDpi(HWND window, UINT dpi) {
  RECT now;
  ::GetWindowRect(window, &now);
  RECT suggested{now.left, now.top, now.left + ::MulDiv(now.right - now.left, static_cast<int>(dpi), 96),
                 now.top + ::MulDiv(now.bottom - now.top, static_cast<int>(dpi), 96)};
  ::SendMessageW(window, 0x02E0, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

}  // namespace vetlomar::testing
