// The one matcher that names the icon a cell shows: a cell equal to its file
// inside is that icon exactly, whatever covers its frame; a 16-bit
// display's colour losses still name it, as near; anything more does not;
// and our own 84 icons are far enough apart to be told from each other.
#include "skills/icon_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "icontool/cell_capture.h"
#include "tests/support/icon_tool_folder.h"

namespace vetlomar {
namespace {

using icontool::IconImage;
using icontool::Recognition;
using testing::IndexOf;
using testing::OurIcon;

// Our icon files, read from a game folder as a run reads them.
class IconMatch : public testing::IconToolFolder {};

// Where a cell's pixels stand from its file: equal inside the cell, it is the
// file's icon exactly, whatever covers the frame; a 16-bit display's losses
// still recognise it as near; anything more, over more than a corner, does not.
TEST_F(IconMatch, RecognitionToleratesColourLossAndLittleElse) {
  const icontool::IconFiles files = Files();
  const IconImage icon = OurIcon(5, 2);
  auto changed = [&](auto change) {
    IconImage screen = icon;
    for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = change(i, screen[i]);
    return screen;
  };
  auto raise = [](game::ColorRef color, unsigned by) {
    unsigned r = color & 0xFF, g = color >> 8 & 0xFF, b = color >> 16 & 0xFF;
    return game::Rgb(std::min(r + by, 255u), std::min(g + by, 255u), std::min(b + by, 255u));
  };
  // The first `count` pixels of the cell, row by row from its top left.
  auto overCell = [](int count) {
    return [count](std::size_t i, game::ColorRef c) {
      const int x = static_cast<int>(i % 44) - 4, y = static_cast<int>(i / 44) - 4;
      const bool covered = x >= 0 && x < 36 && y >= 0 && y < 36 && y * 36 + x < count;
      return covered ? 0x00FF00FFu : c;
    };
  };
  struct Case {
    const char* what;
    IconImage screen;
    Recognition kind;
  };
  const Case cases[] = {
      {"the frame drawn over",
       changed([](std::size_t i, game::ColorRef c) { return i < 44 * 4 ? 0x00FF00FFu : c; }),
       Recognition::Exact},
      {"5-6-5", changed([](std::size_t, game::ColorRef c) { return c & 0x00F8FCF8u; }),
       Recognition::Near},
      {"5-5-5", changed([](std::size_t, game::ColorRef c) { return c & 0x00F8F8F8u; }),
       Recognition::Near},
      {"every channel 7 up",
       changed([&](std::size_t, game::ColorRef c) { return raise(c, 7); }), Recognition::Near},
      {"every channel 8 up",
       changed([&](std::size_t, game::ColorRef c) { return raise(c, 8); }), Recognition::NoIcon},
      {"40 pixels drawn over", changed(overCell(40)), Recognition::Near},
      {"41 pixels drawn over", changed(overCell(41)), Recognition::NoIcon},
  };
  for (const Case& c : cases) {
    const icontool::CellMatch match = icontool::Recognise(c.screen, files);
    EXPECT_EQ(match.kind, c.kind) << c.what << ": nearest " << match.icon << " at " << match.stray
                                  << ", then " << match.runnerUp << " at " << match.runnerUpStray;
    if (c.kind != Recognition::NoIcon) {
      EXPECT_EQ(match.icon, IndexOf(5, 2)) << c.what;
    }
  }

  // Our own icons are all far enough apart to be told from each other.
  for (int index = 0; index < icontool::kIconCount; ++index) {
    const auto match = icontool::Recognise(*files.icons[static_cast<std::size_t>(index)], files);
    EXPECT_EQ(match.kind, Recognition::Exact) << index;
    EXPECT_EQ(match.icon, index);
  }
}

}  // namespace
}  // namespace vetlomar
