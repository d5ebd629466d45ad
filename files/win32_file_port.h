// The file port over the Windows file system: the program's names resolve
// against the current folder, and the error boxes name the full path the
// system resolved them to.
#pragma once

#include "files/file_port.h"

namespace vetlomar::files {

class Win32FilePort final : public FilePort {
 public:
  FileResult<std::vector<std::uint8_t>> Read(const std::string& name,
                                             std::uint64_t largest) override;
  std::optional<std::uint64_t> SizeOf(const std::string& name) override;
  std::optional<FileError> Replace(const std::vector<FileToReplace>& files,
                                  Folders folders) override;
  std::optional<FileError> Append(const std::string& name,
                                  std::span<const std::uint8_t> bytes) override;
  FileResult<std::vector<std::string>> FilesIn(const std::string& folder) override;
  std::optional<FileError> Remove(const std::string& name) override;
  FileResult<std::vector<std::string>> FoldersIn(const std::string& folder) override;
  std::optional<FileError> Move(const std::string& from, const std::string& to) override;
};

}  // namespace vetlomar::files
