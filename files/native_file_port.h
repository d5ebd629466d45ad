// The file port over the native file system, for the native tests and the
// build machine's tools: the program's relative names resolve against a base
// folder, as the Windows program's resolve against its current folder.
#pragma once

#include <filesystem>
#include <functional>

#include "files/file_port.h"

namespace vetlomar::files {

class NativeFilePort final : public FilePort {
 public:
  // An empty or relative base resolves against the current folder.
  explicit NativeFilePort(std::filesystem::path base) : base_(std::move(base)) {}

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

  // Called before each move of a temporary file over its name, so that a
  // test can end the program there: what an exception out of it leaves on
  // the disk is what a kill at that move leaves.
  void BeforeEachMove(std::function<void()> call) { beforeEachMove_ = std::move(call); }

  // Where a name of the program's lands: Windows separators are folders here too.
  std::filesystem::path PathOf(const std::string& name) const;

 private:
  std::filesystem::path base_;
  std::function<void()> beforeEachMove_;
};

}  // namespace vetlomar::files
