// The icon files on the native file system, under a base folder as the
// Windows program's are under its current directory: for the native tests
// and tools.
#pragma once

#include <filesystem>

#include "icontool/cell_capture.h"

namespace vetlomar::icontool {

class FileIconStore final : public IconStore {
 public:
  explicit FileIconStore(std::filesystem::path base) : base_(std::move(base)) {}

  std::variant<std::vector<std::uint8_t>, std::string> Read(const std::string& name) override;
  // Through temporary files beside the final ones, renamed over them.
  std::optional<WriteFailure> WriteAll(const std::vector<FileWrite>& files) override;

 private:
  std::filesystem::path PathOf(const std::string& name) const;

  std::filesystem::path base_;
};

}  // namespace vetlomar::icontool
