/*
 * Finds the default picture among the running program's resources and decodes it from there.
 */
#include "skills/win32_default_picture.h"

#include <windows.h>

#include <stdexcept>

#include "skills/condition_slots.h"

namespace vetlomar::skills {

Picture LoadDefaultPicture() {
  const HMODULE module = ::GetModuleHandleW(nullptr);
  const HRSRC found = ::FindResourceW(module, kDefaultPictureResource, RT_RCDATA);
  const HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
  const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
  // A failed step passes null on to the next, so this one check covers finding, loading and
  // locking.
  if (bytes == nullptr) throw std::logic_error("the program carries no default skill picture");
  const DWORD size = ::SizeofResource(module, found);
  // The bytes belong to the loaded module, so nothing is released here.
  return DecodeDefaultPicture(
      std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(bytes), size));
}

}  // namespace vetlomar::skills
