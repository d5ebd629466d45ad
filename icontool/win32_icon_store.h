// The icon files through the Windows file system, relative to the current
// directory: the player's game folder.
#pragma once

#include "icontool/cell_capture.h"

namespace vetlomar::icontool {

class Win32IconStore final : public IconStore {
 public:
  std::variant<std::vector<std::uint8_t>, std::string> Read(const std::string& name) override;
  // Creates the missing folders, then writes through temporary files that
  // are moved over the final names once all are complete.
  std::optional<WriteFailure> WriteAll(const std::vector<FileWrite>& files) override;
};

}  // namespace vetlomar::icontool
