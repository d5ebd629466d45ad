/*
 * Builds an icon's path with the skill padded to two digits: level 2, skill 7 ends in 207.bmp.
 */
#include "skills/catalogue.h"

namespace vetlomar::skills {

std::string SkillIconFileName(TSkillRef ref) {
  std::string skill = std::to_string(ref.skill);
  if (ref.skill <= 9) skill.insert(skill.begin(), '0');
  return "Data\\Skills\\44x44\\" + std::to_string(ref.level) + skill + ".bmp";
}

}  // namespace vetlomar::skills
