// The 84 icon files as whole 44 by 44 pictures, read at once: what the cells
// of a screen or of a capture are recognised against.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "files/file_port.h"
#include "game/game_port.h"
#include "skills/catalogue.h"
#include "texts/language.h"

namespace vetlomar::skills {

inline constexpr int kIconSide = 44;
inline constexpr int kIconCount = kSkillCount * kLevelCount;  // index (skill-1)*3 + level
inline constexpr std::size_t kIconPixels = static_cast<std::size_t>(kIconSide) * kIconSide;

// kIconSide*kIconSide COLORREFs, row-major, top row first.
using IconImage = std::vector<game::ColorRef>;

constexpr int IconIndexOf(TSkillRef ref) { return (ref.skill - 1) * kLevelCount + ref.level; }
constexpr TSkillRef SkillOfIcon(int index) {
  return {.skill = index / kLevelCount + 1, .level = index % kLevelCount};
}

// "Data\\Skills\\44x44\\LSS.bmp" for icon index `index` (0 to kIconCount-1).
std::string IconFileName(int index);

// "Лидерство, Базовый" or "Leadership, Basic": the skill and level of icon
// `index`, as the utility's combos name them in `language` (without the
// blank that one of them ends in).
std::string IconTitle(int index, texts::Language language = texts::Language::Russian);

// The 84 icon files as far as they could be read.
struct IconFiles {
  std::array<std::optional<IconImage>, kIconCount> icons;  // empty: not read
  std::vector<std::string> problems;  // one message per file not read, in index order
  int Loaded() const;
};

// Every file is read and decoded; a file that is missing, does not decode or
// is not 44 by 44 is left out with its message.
IconFiles LoadIconFiles(files::FilePort& files);

}  // namespace vetlomar::skills
