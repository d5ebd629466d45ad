// The frames of an animation of our own making, and the icons extracted from
// it held to them: for the tests of the game files' readers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "gamefiles/icon_extract.h"
#include "tools/lod_def_writer.h"

namespace vetlomar::testing {

// Frame `k` of the animation, counted across its blocks.
inline const tools::TestFrame& FrameOf(const tools::TestDef& def, std::size_t k) {
  for (const auto& block : def.blocks) {
    if (k < block.size()) return block[k];
    k -= block.size();
  }
  throw std::out_of_range("no such frame");
}

// Every icon of `set` against frames 3 to 86 of `def`; the first mismatch only.
inline void ExpectIconsOf(const tools::TestDef& def, const gamefiles::SkillIconSet& set, bool rgb565) {
  for (int i = 0; i < gamefiles::kIconCount; ++i) {
    const std::vector<std::uint32_t> expected = tools::ExpectedColors(FrameOf(def, 3 + i), rgb565);
    if (set.icons[i] != expected) {
      ADD_FAILURE() << "icon " << i << " (frame " << 3 + i << ") differs";
      return;
    }
  }
}

}  // namespace vetlomar::testing
