// Message boxes of this thread: shown modally and centred on the screen, and
// all closed at once when the program is to end.
#pragma once

#include <windows.h>

#include <string>

namespace vetlomar::win32 {

// MessageBoxW, centred on the screen of `owner` (the primary one for null)
// rather than on the owner; returns the button that closed it.
int ShowCentredMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                          UINT type);

// Every message box of this thread closes as if cancelled, once the message
// being handled returns to the box's own loop.
void CloseThreadMessageBoxes();

}  // namespace vetlomar::win32
