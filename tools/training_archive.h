// The training game's sprite archive, Data\H3sprite.lod beside its program:
// the skill animation SECSKILL.DEF in the game's own format, packed as the
// game packs its entries, with the training game's icons as frames 3 to 86
// (frame 3 x S + L for skill S at level L). The asset generator lays it out;
// the tests make archives of other icons the same way.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "tools/lod_def_writer.h"
#include "training/icon_art.h"

namespace vetlomar::tools {

using IconArt = std::function<training::IconPixels(int number, int level)>;

inline std::vector<std::uint8_t> SkillAnimation(const IconArt& art) {
  constexpr int kSide = training::kIconSize;
  std::vector<std::uint32_t> colors;  // the palette, in the order first seen
  const auto indexOf = [&](std::uint32_t color) {
    const auto at = std::find(colors.begin(), colors.end(), color);
    if (at != colors.end()) return static_cast<std::uint8_t>(at - colors.begin());
    if (colors.size() == 256) throw std::runtime_error("the icons take more than 256 colours");
    colors.push_back(color);
    return static_cast<std::uint8_t>(colors.size() - 1);
  };
  TestDef def;
  def.blocks.resize(1);
  // Frames 0 to 2 stand for no skill; they show the first icon's first colour.
  const TestFrame blank{.format = 1, .pixels = std::vector<std::uint8_t>(kSide * kSide, 0)};
  std::vector<TestFrame> icons;
  for (int number = 1; number <= 28; ++number)
    for (int level = 0; level <= 2; ++level) {
      TestFrame frame{.format = 1};
      for (const std::uint32_t color : art(number, level)) frame.pixels.push_back(indexOf(color));
      icons.push_back(std::move(frame));
    }
  def.blocks[0] = {blank, blank, blank};
  def.blocks[0].insert(def.blocks[0].end(), icons.begin(), icons.end());
  for (const std::uint32_t color : colors)
    def.palette.push_back({static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
                           static_cast<std::uint8_t>(color >> 16)});
  return WriteDef(def);
}

inline std::vector<std::uint8_t> SpriteArchive(const IconArt& art) {
  return WriteLod({{.name = "SECSKILL.DEF", .bytes = SkillAnimation(art), .packed = true, .type = 0x47}});
}

inline std::vector<std::uint8_t> TrainingSpriteArchive() {
  return SpriteArchive([](int number, int level) { return training::SkillIcon(number, level); });
}

}  // namespace vetlomar::tools
