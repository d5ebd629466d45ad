#include "skills/file_icon_services.h"

namespace vetlomar::skills {

// An icon is a few kilobytes; a file past what one read can take is no icon
// and is not loaded whole.
constexpr std::uint64_t kLargestIconFile = 0x7FFFFFFF;

std::variant<std::vector<std::uint8_t>, std::string> FileSlotIconServices::ReadIconFile(
    const std::string& relativeName) {
  return files_.Read(relativeName, kLargestIconFile);
}

}  // namespace vetlomar::skills
