#include "skills/file_icon_services.h"

#include <algorithm>

#include "skills/icon_file.h"

namespace vetlomar::skills {

std::variant<std::vector<std::uint8_t>, std::string> FileSlotIconServices::ReadIconFile(
    const std::string& relativeName) {
  // The names use Windows separators; here they are folders too.
  std::string native = relativeName;
  std::replace(native.begin(), native.end(), '\\', '/');
  const std::filesystem::path path = std::filesystem::absolute(base_ / native);
  return ReadWholeFile(path, path.string());
}

}  // namespace vetlomar::skills
