// Icon files on the native file system, for the native tests and tools: the
// relative icon names resolve against a base folder, as the program's
// resolve against its current directory.
#pragma once

#include <filesystem>

#include "skills/condition_slots.h"

namespace vetlomar::skills {

class FileSlotIconServices final : public HookedSlotIconServices {
 public:
  explicit FileSlotIconServices(std::filesystem::path base) : base_(std::move(base)) {}

  std::variant<std::vector<std::uint8_t>, std::string> ReadIconFile(
      const std::string& relativeName) override;

 private:
  std::filesystem::path base_;
};

}  // namespace vetlomar::skills
