// libFuzzer entry for the icon tool's readers: any bytes at all, taken as an
// archive or as an animation, must give icons or an ExtractError, with no read
// or write outside a buffer and no other exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "gamefiles/def_animation.h"
#include "gamefiles/icon_extract.h"
#include "gamefiles/lod_archive.h"

using namespace vetlomar::gamefiles;

namespace {

// Kept, so that the reads are not optimised away.
volatile std::uint64_t sink = 0;

// Decodes the first frames of an animation, whether or not it holds icons,
// so that the frame decoders see inputs the whole command would stop short of.
void DecodeSomeFrames(std::span<const std::uint8_t> def) {
  try {
    const DefAnimation animation = ReadDefAnimation(def);
    for (std::size_t i = 0; i < animation.frames.size() && i < 16; ++i) {
      try {
        const FrameCanvas canvas = DecodeFrame(def, animation, i);
        if (canvas.indices.size() !=
            static_cast<std::size_t>(canvas.width) * static_cast<std::size_t>(canvas.height))
          std::abort();
        sink = sink + CanvasColors(canvas, animation.palette, true).size();
      } catch (const ExtractError&) {
      }
    }
  } catch (const ExtractError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  try {
    const SkillIconSet set = ExtractSkillIcons(file, {.rgb565 = size % 2 == 1});
    for (const IconImage& icon : set.icons) {
      if (icon.size() != static_cast<std::size_t>(kIconSide * kIconSide)) std::abort();
      for (vetlomar::game::ColorRef color : icon) sink = sink + color;
    }
    if (EncodeIconFile(set.icons[0]).empty()) std::abort();
  } catch (const ExtractError&) {
  }

  if (!IsLodArchive(file)) {
    DecodeSomeFrames(file);
    return 0;
  }
  try {
    const std::vector<LodEntry> entries = ListLodEntries(file);
    for (std::size_t i = 0; i < entries.size() && i < 8; ++i) {
      try {
        const std::vector<std::uint8_t> bytes = ReadLodEntry(file, entries[i]);
        if (bytes.size() != entries[i].size) std::abort();
        DecodeSomeFrames(bytes);
      } catch (const ExtractError&) {
      }
    }
  } catch (const ExtractError&) {
  }
  return 0;
}
