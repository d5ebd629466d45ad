// The slots' Windows side: icon files read through the file system relative
// to the current directory, and the default picture from the program's own
// resources.
#pragma once

#include <functional>

#include "skills/condition_slots.h"

namespace vetlomar::skills {

// The name of the RCDATA resource that carries the default picture's BMP file.
inline constexpr const wchar_t* kDefaultPictureResource = L"VETLOMAR_DEFAULT_SKILL_PICTURE";

class Win32SlotIconServices final : public SlotIconServices {
 public:
  std::variant<std::vector<std::uint8_t>, std::string> ReadIconFile(
      const std::string& relativeName) override;
  // The main window supplies the error box and the event-loop pass.
  void ShowError(const std::string& text) override {
    if (onShowError) onShowError(text);
  }
  void ProcessMessages() override {
    if (onProcessMessages) onProcessMessages();
  }

  std::function<void(const std::string&)> onShowError;
  std::function<void()> onProcessMessages;
};

// The default picture carried by the running program; throws when the
// program was linked without it.
Picture LoadDefaultPicture();

}  // namespace vetlomar::skills
