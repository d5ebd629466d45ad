/*
 * Checks how a path's number becomes text: BitForm writes its low N bits, highest first,
 * LetterForm turns 0 into L and 1 into R, and CaptureFileName makes the letters a bitmap name
 * under Res.
 */
#include "run/choice_path.h"

#include <gtest/gtest.h>

#include <bitset>

namespace vetlomar::run {
namespace {

TEST(PathCount, IsTwoToTheN) {
  EXPECT_EQ(PathCount(1), 2u);
  EXPECT_EQ(PathCount(2), 4u);
  EXPECT_EQ(PathCount(10), 1024u);
  EXPECT_EQ(PathCount(20), 1048576u);
}

// Leading zeros stay, so a path has one letter a level: 6 at three levels is 4 + 2, bits 110,
// letters RRL.
TEST(ChoicePath, FormsOfKnownPaths) {
  struct Case {
    std::uint32_t index;
    int levels;
    const char* bits;
    const char* file;
  };
  const Case cases[] = {
      {0, 1, "0", "Res\\L.bmp"},
      {1, 1, "1", "Res\\R.bmp"},
      {5, 3, "101", "Res\\RLR.bmp"},
      {6, 3, "110", "Res\\RRL.bmp"},
      {128072, 17, "11111010001001000", "Res\\RRRRRLRLLLRLLRLLL.bmp"},
      {1048575, 20, "11111111111111111111", "Res\\RRRRRRRRRRRRRRRRRRRR.bmp"},
      {0, 20, "00000000000000000000", "Res\\LLLLLLLLLLLLLLLLLLLL.bmp"},
      // Bits above N are cut away, not carried into the path.
      {0x1F, 2, "11", "Res\\RR.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(BitForm(c.index, c.levels), c.bits);
    EXPECT_EQ(CaptureFileName(LetterForm(BitForm(c.index, c.levels))), c.file);
  }
}

// Counting up changes the last level's letter fastest, so paths with a common prefix are
// neighbours.
TEST(ChoicePath, ThreeLevelsRunInOrder) {
  std::vector<std::string> letters;
  for (std::uint32_t j = 0; j < PathCount(3); ++j) letters.push_back(LetterForm(BitForm(j, 3)));
  EXPECT_EQ(letters, (std::vector<std::string>{"LLL", "LLR", "LRL", "LRR", "RLL", "RLR", "RRL",
                                               "RRR"}));
}

TEST(ChoicePath, EveryPathOfTwentyLevelsIsItsLowBits) {
  for (std::uint32_t j = 0; j < PathCount(20); ++j) {
    const std::string bits = BitForm(j, 20);
    // FAIL returns from the test, so the loop of 1,048,576 paths reports only the first wrong one.
    if (bits != std::bitset<20>(j).to_string()) FAIL() << "path " << j << " is " << bits;
  }
}

}  // namespace
}  // namespace vetlomar::run
