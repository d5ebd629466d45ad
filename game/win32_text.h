// Text at the Win32 boundary: portable code speaks UTF-8, Windows speaks UTF-16.
#pragma once

#include <windows.h>

#include <string>

namespace vetlomar::game {

// Invalid input bytes become U+FFFD rather than failing: these texts are shown
// to the user or used as window titles, where a best effort beats nothing.
std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);

// The system's own wording for an error code (FormatMessageW), without the
// trailing line break Windows puts there; empty when the system has no text.
std::string SystemErrorText(DWORD error);

}  // namespace vetlomar::game
