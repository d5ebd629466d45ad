#include "skills/win32_slot_icons.h"

#include <windows.h>

#include <stdexcept>
#include <string>

#include "game/win32_file.h"
#include "game/win32_text.h"
#include "skills/icon_file.h"

namespace vetlomar::skills {
namespace {

// The box names the file as the system resolves it against the current directory.
std::string FailureText(const std::wstring& name, DWORD error) {
  return CannotOpenFileText(game::WideToUtf8(game::FullPathName(name)), game::SystemErrorText(error));
}

}  // namespace

std::variant<std::vector<std::uint8_t>, std::string> Win32SlotIconServices::ReadIconFile(
    const std::string& relativeName) {
  const std::wstring name = game::Utf8ToWide(relativeName);
  // An icon is a few kilobytes; a file past what one read can take is no icon
  // and must not be loaded whole.
  auto read = game::ReadWholeFile(name, 0x7FFFFFFF);
  if (const DWORD* error = std::get_if<DWORD>(&read)) return FailureText(name, *error);
  return std::get<std::vector<std::uint8_t>>(std::move(read));
}

Picture LoadDefaultPicture() {
  const HMODULE module = ::GetModuleHandleW(nullptr);
  const HRSRC found = ::FindResourceW(module, kDefaultPictureResource, RT_RCDATA);
  const HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
  const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
  if (bytes == nullptr) throw std::logic_error("the program carries no default skill picture");
  const DWORD size = ::SizeofResource(module, found);
  return DecodeDefaultPicture(
      std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(bytes), size));
}

}  // namespace vetlomar::skills
