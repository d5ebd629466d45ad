// The slots' default picture, carried in the program's own resources.
#pragma once

#include "skills/bmp_reader.h"

namespace vetlomar::skills {

// The name of the RCDATA resource that carries the default picture's BMP file.
inline constexpr const wchar_t* kDefaultPictureResource = L"VETLOMAR_DEFAULT_SKILL_PICTURE";

// The default picture carried by the running program; throws when the
// program was linked without it.
Picture LoadDefaultPicture();

}  // namespace vetlomar::skills
