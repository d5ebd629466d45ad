// The animation reader: frames of every format and placement decode to their
// pixels, in full and in 16-bit colour, and rows written byte by byte from
// the formats' description decode as it says.
#include "gamefiles/def_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamefiles/icon_extract.h"
#include "tests/support/icon_frames.h"
#include "tools/lod_def_writer.h"

namespace vetlomar::gamefiles {
namespace {

using namespace vetlomar::tools;
using testing::ExpectIconsOf;
using Bytes = std::vector<std::uint8_t>;

// The expected pixels come from the same TestDef that was written, so a new case needs only a
// shape and a colour depth.
TEST(DefFrames, FramesOfEveryFormatAndPlacementGiveTheirPixels) {
  struct Case {
    TestFrame shape;
    bool rgb565;
  };
  // Fields left out keep TestFrame's defaults. The corner case ends flush with the 44 by 44
  // picture (27 + 17 and 35 + 9), where one pixel too many would leave it. Format 3 stores rows in
  // pieces of 32, so its widths cover one whole piece (32), a whole and a part (40 is 32 + 8, 44
  // is 32 + 12) and less than one (7).
  const Case cases[] = {
      {{.format = 0}, false},
      {{.format = 0, .width = 40, .height = 30, .left = 3, .top = 5}, true},
      {{.format = 1}, false},
      {{.format = 1, .width = 17, .height = 9, .left = 27, .top = 35}, false},  // at the corner
      {{.format = 1, .width = 0, .height = 0, .left = 44, .top = 44}, false},   // nothing stored
      {{.format = 2}, true},
      {{.format = 2, .width = 1, .height = 1, .left = 43, .top = 0}, false},
      {{.format = 3, .width = 32, .height = 44, .left = 12}, false},
      {{.format = 3, .width = 32, .height = 20, .top = 24}, true},
      {{.format = 3, .width = 40, .height = 30, .left = 2, .top = 7}, false},
      {{.format = 3, .width = 7, .height = 44, .left = 37}, true},
      {{.format = 3, .width = 44, .height = 44}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("format " + std::to_string(c.shape.format) + ", " + std::to_string(c.shape.width) +
                 "x" + std::to_string(c.shape.height) + " at " + std::to_string(c.shape.left) +
                 "," + std::to_string(c.shape.top) + (c.rgb565 ? ", 5-6-5" : ""));
    const TestDef def = IconDef(c.shape);
    const SkillIconSet set = ExtractSkillIcons(WriteDef(def), {.rgb565 = c.rgb565});
    EXPECT_EQ(set.source, "the animation file");
    ExpectIconsOf(def, set, c.rgb565);
  }
}

// Frame data written byte by byte from the format's description, so that the
// writer and the reader cannot share a misreading.
TEST(DefFrames, HandWrittenRowsDecodeAsTheFormatsDescribeThem) {
  // The canvas lists palette indices for the full frame, row by row, with 0 wherever the stored
  // rectangle does not reach.
  struct Case {
    const char* name;
    TestFrame frame;
    std::vector<std::uint8_t> canvas;
  };
  // Offsets count from the start of .data, low byte first: four bytes each in format 1, two in the
  // others. Format 1 gives a code byte, then the length less one: 0x03, 2 is three 3s, and 0xFF, 1
  // announces two raw indices. Formats 2 and 3 pack both in one byte, the code in the top three
  // bits and the length less one in the low five: 0x22 is code 1 three times, and 0xE0 is code 7
  // with one raw index.
  const Case cases[] = {
      {"format 1: a run, then raw indices; a row of raw indices",
       {.format = 1, .fullWidth = 6, .fullHeight = 2, .width = 5, .height = 2, .left = 1,
        .data = Bytes{8, 0, 0, 0, 14, 0, 0, 0,        // row offsets
                      0x03, 2, 0xFF, 1, 9, 200,        // 3 x3, raw 9 200
                      0xFF, 4, 1, 2, 3, 4, 5}},        // raw 1 to 5
       {0, 3, 3, 3, 9, 200,  //
        0, 1, 2, 3, 4, 5}},
      {"format 2: code 1 three times, then code 7 with one raw index; a row left blank",
       {.format = 2, .fullWidth = 4, .fullHeight = 2, .width = 4, .height = 1, .top = 1,
        .data = Bytes{2, 0, 0x22, 0xE0, 254}},
       {0, 0, 0, 0,  //
        1, 1, 1, 254}},
      {"format 3: two pieces of 32, each with its own offset",
       {.format = 3, .fullWidth = 64, .fullHeight = 1, .width = 64, .height = 1,
        .data = Bytes{4, 0, 5, 0, 0x5F, 0x2F, 0xEF, 100, 101, 102, 103, 104, 105, 106, 107, 108,
                      109, 110, 111, 112, 113, 114, 115}},
       [] {
         // The parentheses matter: braces would make a row of the two values 32 and 2. 0x5F is
         // code 2 with 31 + 1 pixels, filling the first piece.
         std::vector<std::uint8_t> row(32, 2);
         row.insert(row.end(), 16, 1);
         // 0xEF is code 7 with 15 + 1 raw indices, 100 to 115, which ends the second piece.
         for (std::uint8_t v = 100; v < 116; ++v) row.push_back(v);
         return row;
       }()},
      {"format 3, width 40: each row read on from its first piece's offset, across the pieces",
       {.format = 3, .fullWidth = 40, .fullHeight = 2, .width = 40, .height = 2,
        .data = Bytes{8, 0, 0xFF, 0xFF, 13, 0, 0xFF, 0xFF,  // first and second piece of each row
                      0x3D, 0x47, 0xE1, 200, 201,            // 1 x30, 2 x8 into the second, raw
                      0x7F, 0x87}},                          // 3 x32, 4 x8
       [] {
         // The first row takes five bytes from offset 8, so the second starts at 13. The 0xFFFF
         // offsets point far outside the data, so a reader that followed them could not produce
         // these rows.
         std::vector<std::uint8_t> rows(30, 1);
         rows.insert(rows.end(), 8, 2);
         rows.insert(rows.end(), {200, 201});
         rows.insert(rows.end(), 32, 3);
         rows.insert(rows.end(), 8, 4);
         return rows;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = WriteDef({.width = c.frame.fullWidth, .height = c.frame.fullHeight,
                                 .blocks = {{c.frame}}});
    const DefAnimation animation = ReadDefAnimation(file);
    // An assertion that stops the test, since DecodeFrame is then asked for frame 0.
    ASSERT_EQ(animation.frames.size(), 1u);
    const FrameCanvas canvas = DecodeFrame(file, animation, 0);
    EXPECT_EQ(canvas.width, static_cast<int>(c.frame.fullWidth));
    // Comparing whole vectors also checks the pixel count, which with the width above settles the
    // height.
    EXPECT_EQ(canvas.indices, c.canvas);
  }
}

}  // namespace
}  // namespace vetlomar::gamefiles
