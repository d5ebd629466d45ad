// Text at the Win32 boundary: portable code speaks UTF-8, Windows UTF-16.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace vetlomar::win32 {

// Invalid input becomes U+FFFD rather than failing: these texts are shown to
// the user or used as window titles, where a best effort beats nothing.
std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);

// The code page of the Russian programs of the game's time (Windows-1251).
inline constexpr UINT kCyrillicCodePage = 1251;

// `wide` in the bytes of an ANSI code page; nothing when some character has
// no form there (no best-fit stand-ins: a title spelled otherwise is another
// title).
std::optional<std::string> WideToCodePage(const std::wstring& wide, UINT codePage);
// Bytes of `codePage` (an ANSI code page, or CP_UTF8) as that code page reads them.
std::wstring CodePageToWide(const std::string& bytes, UINT codePage);

// The system's own wording for an error code (FormatMessageW), without the
// line break Windows ends it with; empty when the system has no text.
std::string SystemErrorText(DWORD error);

// The reason for `error` as a sentence ending in a full stop, for the end of
// a message; "System error <n>." when the system has no words for it.
std::string ErrorReasonText(DWORD error);

}  // namespace vetlomar::win32
