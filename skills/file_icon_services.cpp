#include "skills/file_icon_services.h"

#include "skills/bmp_reader.h"

namespace vetlomar::skills {

// A file past the reader's cap is refused in the reader's words, and never
// read whole; one that grows past it while it is read gets the read's own.
std::variant<std::vector<std::uint8_t>, std::string> FileSlotIconServices::ReadIconFile(
    const std::string& relativeName) {
  if (const auto size = files_.SizeOf(relativeName); size && *size > kLargestBitmapFile)
    return BitmapFileTooLargeText(*size);
  return files_.Read(relativeName, kLargestBitmapFile);
}

}  // namespace vetlomar::skills
