// The extract command's portable core: finds the 44 by 44 skill icon animation
// in the player's own game archive (or a single animation file) and turns its
// frames into the 84 icon files the skill checks compare against.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game_port.h"
#include "skills/icon_set.h"

namespace vetlomar::gamefiles {

using skills::IconFileName;
using skills::IconImage;
using skills::kIconCount;
using skills::kIconSide;

struct ExtractOptions {
  // Colours as a 16-bit 5-6-5 display shows them.
  bool rgb565 = false;
  // The archive entry to take when it has no usable SECSKILL.DEF; empty: automatic.
  std::string entryName = {};
};

struct SkillIconSet {
  std::array<IconImage, kIconCount> icons;
  // Where the icons came from, for the player: e.g. "SECSKILL.DEF in the archive".
  std::string source;
};

// A damaged, foreign or ambiguous file; the message is meant for the player.
class ExtractError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `file` is the whole file's bytes: an archive or a single animation. Throws
// ExtractError, and then nothing has been produced.
SkillIconSet ExtractSkillIcons(std::span<const std::uint8_t> file, const ExtractOptions& options);

// One icon as the bytes of a 44x44 24-bit bottom-up BMP file.
std::vector<std::uint8_t> EncodeIconFile(const IconImage& icon);

}  // namespace vetlomar::gamefiles
