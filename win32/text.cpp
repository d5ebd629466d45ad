/*
 * Converts between UTF-16, UTF-8 and ANSI code pages, and words system errors on top of that. Each
 * conversion calls the system twice, first to measure and then to fill a string of exactly that
 * size. Lengths are passed explicitly, so no terminator is counted; empty input returns early
 * because the system treats a length of zero as an error.
 */
#include "win32/text.h"

#include "win32/handles.h"

namespace vetlomar::win32 {

std::wstring Utf8ToWide(const std::string& utf8) { return CodePageToWide(utf8, CP_UTF8); }

std::string WideToUtf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::optional<std::string> WideToCodePage(const std::wstring& wide, UINT codePage) {
  // Empty text is a valid result here, distinct from the nullopt of a failed conversion.
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  BOOL defaulted = FALSE;
  // `defaulted` is set when a character had to be replaced. In code page 1251 a Cyrillic Ж becomes
  // one byte, while é has no place there and yields nullopt.
  const int length = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), size,
                                           nullptr, 0, nullptr, &defaulted);
  if (length <= 0 || defaulted) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes.data(), length,
                        nullptr, &defaulted);
  if (defaulted) return std::nullopt;
  return bytes;
}

std::wstring CodePageToWide(const std::string& bytes, UINT codePage) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int length = ::MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
  return wide;
}

std::string SystemErrorText(DWORD error) {
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the system stores a pointer to its own memory in `buffer`, hence the cast
  // of its address. IGNORE_INSERTS is needed because some texts contain placeholders such as %1
  // and no arguments are given for them.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  const UniqueLocalMemory owned(buffer);
  if (length == 0 || buffer == nullptr) return {};
  std::wstring text(buffer, length);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n')) text.pop_back();
  return WideToUtf8(text);
}

std::string ErrorReasonText(DWORD error) {
  std::string text = SystemErrorText(error);
  // This also guarantees that back() below has a character to look at.
  if (text.empty()) text = "System error " + std::to_string(error);
  if (text.back() != '.') text += '.';
  return text;
}

}  // namespace vetlomar::win32
