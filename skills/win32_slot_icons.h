// The slots' Windows side: icon files read through the file system relative
// to the current directory, and the default picture from the program's own
// resources.
#pragma once


#include "skills/condition_slots.h"

namespace vetlomar::skills {

// The name of the RCDATA resource that carries the default picture's BMP file.
inline constexpr const wchar_t* kDefaultPictureResource = L"VETLOMAR_DEFAULT_SKILL_PICTURE";

class Win32SlotIconServices final : public HookedSlotIconServices {
 public:
  std::variant<std::vector<std::uint8_t>, std::string> ReadIconFile(
      const std::string& relativeName) override;
};

// The default picture carried by the running program; throws when the
// program was linked without it.
Picture LoadDefaultPicture();

}  // namespace vetlomar::skills
