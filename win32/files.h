// Files and folders at the Win32 boundary: names as the system resolves
// them, whole files read at once, sets of files replaced together, folders
// made, listed and removed. Every failure throws an Error with the system's
// code.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "win32/error.h"

namespace vetlomar::win32 {

// The full path the system resolves `name` to against the current folder;
// `name` itself when it cannot be resolved.
std::wstring FullPathName(const std::wstring& name);

// The folder of the running program.
std::wstring ProgramFolder();

// Every byte of the file. Other programs may hold it open, even for writing
// (the training game keeps its log open). A file of more than `largest` bytes
// is not read: ERROR_FILE_TOO_LARGE.
std::vector<std::uint8_t> ReadWholeFile(const std::wstring& path, std::uint64_t largest);

struct FileToWrite {
  std::wstring path;
  std::span<const std::uint8_t> bytes;
};

// Why a set of files could not be replaced: the file that failed, and how
// many files had already been moved over their names by then.
class ReplaceError : public Error {
 public:
  ReplaceError(const Error& error, std::size_t file, std::size_t replaced)
      : Error(error), file(file), replaced(replaced) {}
  std::size_t file;
  std::size_t replaced;
};

// A set of files replaced together: each is written to a temporary file
// beside it first, and only when all are complete are they moved over their
// names, so no name ever holds half a file. A failure while writing changes
// none of them and leaves no temporary; only a failing move (rare: the name
// is held open, or is a folder) leaves the ones before it replaced. Throws
// ReplaceError.
void ReplaceFiles(std::span<const FileToWrite> files);
void WriteWholeFile(const std::wstring& path, std::span<const std::uint8_t> bytes);

// Every folder on the way to the file at `fullPath` that is not there yet.
void CreateFolders(const std::wstring& fullPath);

// The names of a folder's entries but . and .., in the system's order; none
// for a folder that is not there.
std::vector<std::wstring> FolderEntries(const std::wstring& folder);

// The folder and everything in it, as far as it can be removed.
void RemoveTree(const std::wstring& folder) noexcept;

// A fresh folder under the system's temporary folder, removed with all its
// contents at the end.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder() { RemoveTree(path_); }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::wstring& path() const { return path_; }
  std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
};

// Makes `folder` the current one while it lives: the program names its files
// relative to the current folder.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::wstring& folder);
  ~CurrentFolder() { ::SetCurrentDirectoryW(previous_.c_str()); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::wstring previous_;
};

}  // namespace vetlomar::win32
