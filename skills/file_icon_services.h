// The slots' icon files through the file port: relative icon names resolve
// as the port resolves them (the current folder in the program, a base
// folder in the native tests).
#pragma once

#include "files/file_port.h"
#include "skills/condition_slots.h"

namespace vetlomar::skills {

class FileSlotIconServices final : public HookedSlotIconServices {
 public:
  explicit FileSlotIconServices(files::FilePort& files) : files_(files) {}

  std::variant<std::vector<std::uint8_t>, std::string> ReadIconFile(
      const std::string& relativeName) override;

 private:
  files::FilePort& files_;
};

}  // namespace vetlomar::skills
