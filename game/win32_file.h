// Files at the Win32 boundary: names as the system resolves them, whole
// files read at once, and files replaced whole.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vetlomar::game {

// The full path the system resolves `name` to against the current directory,
// for the texts of error boxes; `name` itself when it cannot be resolved.
std::wstring FullPathName(const std::wstring& name);

// All bytes of the file, or the error of the call that failed;
// ERROR_FILE_TOO_LARGE for a file of more than `largest` bytes, which is not
// read at all.
std::variant<std::vector<std::uint8_t>, DWORD> ReadWholeFile(const std::wstring& name,
                                                             std::uint64_t largest);

// Writes `bytes` to a temporary file beside `fullPath` and then moves it over
// that name in one step, so the name only ever holds a whole file and no
// failure leaves anything behind. ERROR_SUCCESS or the error of the call that
// failed.
DWORD WriteFileReplacing(const std::wstring& fullPath, const std::vector<std::uint8_t>& bytes);

struct FileToWrite {
  std::wstring fullPath;
  const std::vector<std::uint8_t>* bytes = nullptr;
};

struct ReplaceFailure {
  DWORD error = ERROR_SUCCESS;
  std::size_t file = 0;      // the index of the file that failed
  std::size_t replaced = 0;  // files already moved over their names by then
};

// A set of files replaced together: every one is written to its temporary
// first, and only when all are complete are they moved over their names. A
// failure while writing changes none of them; only a failing move (rare: the
// name is held open, or is a folder) leaves the ones before it replaced.
std::optional<ReplaceFailure> WriteFilesReplacing(const std::vector<FileToWrite>& files);

// The system's reason for `error` as a sentence ending in a full stop, for
// the end of a message.
std::string ErrorReasonText(DWORD error);

}  // namespace vetlomar::game
