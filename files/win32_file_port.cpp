/*
 * Carries out the port's calls with the Windows API and the win32 helpers. Names arrive in UTF-8,
 * are widened and resolved to a full path by FullPathOf, and go back through Shown for the
 * messages. The helpers' exceptions caught here and the codes from GetLastError both end as a
 * FileError with the system's reason text. The class keeps no state, so a change of the current
 * folder affects the next call's relative names.
 */
#include "files/win32_file_port.h"

#include <windows.h>

#include <algorithm>

#include "files/file_messages.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/text.h"

namespace vetlomar::files {
namespace {

std::wstring FullPathOf(const std::string& name) {
  return win32::FullPathName(win32::Utf8ToWide(name));
}

std::string Shown(const std::wstring& fullPath) { return win32::WideToUtf8(fullPath); }

}  // namespace

// The path is resolved outside the try block so that the handler can name it. The size limit is
// left to ReadWholeFile, whose error code supplies the reason.
FileResult<std::vector<std::uint8_t>> Win32FilePort::Read(const std::string& name,
                                                          std::uint64_t largest) {
  const std::wstring path = FullPathOf(name);
  try {
    return win32::ReadWholeFile(path, largest);
  } catch (const win32::Error& error) {
    return FileError{CannotOpenFileText(Shown(path), win32::ErrorReasonText(error.code()))};
  }
}

// One query gives both kind and size without opening the file. `data` is looked at only after the
// query has succeeded.
std::optional<std::uint64_t> Win32FilePort::SizeOf(const std::string& name) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(FullPathOf(name).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return std::nullopt;
  // Widened before the shift, as shifting a 32-bit value by 32 is undefined. A high part of 1 and
  // a low part of 5 give 4294967301.
  return std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
}

std::optional<FileError> Win32FilePort::Replace(const std::vector<FileToReplace>& files,
                                               Folders folders) {
  std::vector<win32::FileToWrite> targets;
  targets.reserve(files.size());
  // Kept in the order of `files`, so that the index in a ReplaceError finds the path for the
  // message.
  for (const FileToReplace& file : files) targets.push_back({FullPathOf(file.name), file.bytes});
  const auto failed = [&](std::size_t file, DWORD error, std::size_t replaced) {
    return FileError{CannotCreateFileText(Shown(targets[file].path), win32::ErrorReasonText(error)),
                     replaced};
  };
  if (folders == Folders::Create) {
    // All folders are made before any file is handed to ReplaceFiles, so a failure here reports 0
    // replaced. Folders already made stay.
    for (std::size_t i = 0; i < targets.size(); ++i) {
      try {
        win32::CreateFolders(targets[i].path);
      } catch (const win32::Error& error) {
        return failed(i, error.code(), 0);
      }
    }
  }
  try {
    win32::ReplaceFiles(targets);
  } catch (const win32::ReplaceError& error) {
    // error.file says which file failed, error.replaced how many had their new bytes by then; the
    // two are passed on separately.
    return failed(error.file, error.code(), error.replaced);
  }
  return std::nullopt;
}

std::optional<FileError> Win32FilePort::Append(const std::string& name,
                                               std::span<const std::uint8_t> bytes) {
  const std::wstring path = FullPathOf(name);
  const auto failed = [&](DWORD error) {
    return FileError{CannotCreateFileText(Shown(path), win32::ErrorReasonText(error))};
  };
  // OPEN_EXISTING makes a missing file an error instead of creating it. FILE_SHARE_READ lets
  // others read but not open the file for writing meanwhile, so the length taken below stays the
  // right one to cut back to.
  const win32::UniqueFile file(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                             FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return failed(::GetLastError());
  LARGE_INTEGER held{};
  if (!::GetFileSizeEx(file.get(), &held)) return failed(::GetLastError());
  // A distance of zero from FILE_END puts the first write right behind the old content.
  if (!::SetFilePointerEx(file.get(), LARGE_INTEGER{}, nullptr, FILE_END))
    return failed(::GetLastError());
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    // WriteFile counts in a 32-bit DWORD, so the bytes go in pieces of at most 1048576: 2500000
    // bytes take 1048576, 1048576 and 402848. Empty `bytes` skip the loop and succeed.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    // A write of zero bytes counts as a failure even when the call succeeds, or the loop would
    // never advance.
    if (!::WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      // The code is taken before the calls that cut the file back can overwrite it;
      // ERROR_WRITE_FAULT stands in when nothing was written and no error was set. The pointer
      // must go to the old length first, because SetEndOfFile cuts at the current position.
      const DWORD error = written == 0 && ::GetLastError() == ERROR_SUCCESS ? ERROR_WRITE_FAULT
                                                                            : ::GetLastError();
      ::SetFilePointerEx(file.get(), held, nullptr, FILE_BEGIN);
      ::SetEndOfFile(file.get());
      return failed(error);
    }
    // Advances by what was written, not by what was asked, so a short write resumes at the right
    // byte.
    done += written;
  }
  return std::nullopt;
}

FileResult<std::vector<std::string>> Win32FilePort::FilesIn(const std::string& folder) {
  const std::wstring path = FullPathOf(folder);
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    // A path that exists but is a file set no last error, so ERROR_DIRECTORY supplies the reason.
    const DWORD error = attributes == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : ERROR_DIRECTORY;
    return FileError{CannotOpenFolderText(Shown(path), win32::ErrorReasonText(error))};
  }
  std::vector<std::string> names;
  for (const std::wstring& entry : win32::FolderEntries(path)) {
    // Entries are bare names and need the folder in front; otherwise they would be looked up in
    // the current folder.
    const DWORD entryAttributes = ::GetFileAttributesW((path + L"\\" + entry).c_str());
    if (entryAttributes != INVALID_FILE_ATTRIBUTES &&
        (entryAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
      names.push_back(win32::WideToUtf8(entry));
  }
  // Ordered by byte value, so "Z.txt" comes before "a.txt".
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<FileError> Win32FilePort::Remove(const std::string& name) {
  const std::wstring path = FullPathOf(name);
  if (::DeleteFileW(path.c_str())) return std::nullopt;
  const DWORD error = ::GetLastError();
  // A missing folder on the way also means the file is not there, so both codes count as success.
  // DeleteFileW does not delete folders; such a call ends in the error below.
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
  return FileError{CannotRemoveFileText(Shown(path), win32::ErrorReasonText(error))};
}

FileResult<std::vector<std::string>> Win32FilePort::FoldersIn(const std::string& folder) {
  const std::wstring path = FullPathOf(folder);
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    const DWORD error = attributes == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : ERROR_DIRECTORY;
    return FileError{CannotOpenFolderText(Shown(path), win32::ErrorReasonText(error))};
  }
  std::vector<std::string> names;
  for (const std::wstring& entry : win32::FolderEntries(path)) {
    const DWORD entryAttributes = ::GetFileAttributesW((path + L"\\" + entry).c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so without the first
    // test an entry that vanished after the listing would pass for a folder.
    if (entryAttributes != INVALID_FILE_ATTRIBUTES && (entryAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      names.push_back(win32::WideToUtf8(entry));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<FileError> Win32FilePort::Move(const std::string& from, const std::string& to) {
  const std::wstring source = FullPathOf(from);
  const std::wstring target = FullPathOf(to);
  try {
    win32::CreateFolders(target);
  } catch (const win32::Error& error) {
    return FileError{CannotCreateFileText(Shown(target), win32::ErrorReasonText(error.code()))};
  }
  // Without flags, MoveFileExW fails when the target exists and does not copy a file to another
  // volume. The target's folders must exist by now, and they stay if the move fails.
  if (!::MoveFileExW(source.c_str(), target.c_str(), 0))
    return FileError{CannotCreateFileText(Shown(target), win32::ErrorReasonText(::GetLastError()))};
  return std::nullopt;
}

}  // namespace vetlomar::files
