/*
 * Encodes skill icons as 24-bit BMP files and names each file by icon index.
 */
#include "icontool/icon_extract.h"

#include "run/bmp_file.h"
#include "skills/catalogue.h"

namespace vetlomar::icontool {

SkillIconSet ExtractSkillIcons(std::span<const std::uint8_t>, const ExtractOptions&) {
  throw ExtractError("not yet");
}

std::vector<std::uint8_t> EncodeIconFile(const IconImage& icon) {
  return run::EncodeBmp(run::ImageFromColors(icon, kIconSide, kIconSide, 24));
}

std::string IconFileName(int index) {
  // The level varies fastest: with three levels a skill, index 5 is skill 2, level 2.
  return skills::SkillIconFileName(
      {.skill = index / skills::kLevelCount + 1, .level = index % skills::kLevelCount});
}

}  // namespace vetlomar::icontool
