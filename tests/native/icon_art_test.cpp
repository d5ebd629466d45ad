/*
 * Checks the drawn skill icons, the reduction of a colour to 5-6-5 bits and the generated sound.
 * The icon tests go through the catalogue of 28 skills at three levels and compare the inner
 * squares, with and without the reduction. The sound test reads the wave's bytes back through
 * small little-endian readers and finds its chunks by walking them.
 */
#include "training/icon_art.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vetlomar::training {
namespace {

using Inner = std::vector<std::uint32_t>;

// The 36 by 36 square that the skill cells show and the templates are cut from.
Inner InnerSquare(int number, int level, bool as565) {
  const IconPixels icon = SkillIcon(number, level);
  Inner inner;
  // Skips kIconBorder pixels on each side and goes row by row, so two squares are equal only if
  // each pixel agrees in place.
  for (int y = kIconBorder; y < kIconSize - kIconBorder; ++y)
    for (int x = kIconBorder; x < kIconSize - kIconBorder; ++x) {
      const std::uint32_t color = icon[y * kIconSize + x];
      inner.push_back(as565 ? To565(color) : color);
    }
  return inner;
}

TEST(SkillIcon, InnerSquaresDifferPairwiseInFullAndInSixteenBitColour) {
  for (const bool as565 : {false, true}) {
    // A new map for each colour mode, so full and reduced squares are not compared with each
    // other. On a duplicate, emplace keeps the earlier entry, whose name the message then gives.
    std::map<Inner, std::string> seen;
    for (int number = 1; number <= 28; ++number)
      for (int level = 0; level <= 2; ++level) {
        const std::string name = std::to_string(level) + "/" + std::to_string(number);
        const auto [it, fresh] = seen.emplace(InnerSquare(number, level, as565), name);
        EXPECT_TRUE(fresh) << name << " looks like " << it->second << (as565 ? " at 5-6-5" : "");
      }
  }
}

// Otherwise a window drawing in 16-bit mode would still match the icon files.
TEST(SkillIcon, EveryIconChangesOnASixteenBitDisplay) {
  for (int number = 1; number <= 28; ++number)
    for (int level = 0; level <= 2; ++level)
      EXPECT_NE(InnerSquare(number, level, false), InnerSquare(number, level, true))
          << level << "/" << number;
}

TEST(SkillIcon, ColoursAreCompleteColorrefs) {
  for (int number = 1; number <= 28; ++number)
    for (const std::uint32_t color : SkillIcon(number, 2)) ASSERT_EQ(color >> 24, 0u) << number;
}

// Each call is one step outside the ranges 1 to 28 and 0 to 2.
TEST(SkillIcon, RejectsNumbersAndLevelsOutsideTheCatalogue) {
  EXPECT_THROW(SkillIcon(0, 0), std::out_of_range);
  EXPECT_THROW(SkillIcon(29, 0), std::out_of_range);
  EXPECT_THROW(SkillIcon(1, -1), std::out_of_range);
  EXPECT_THROW(SkillIcon(1, 3), std::out_of_range);
}

TEST(To565, ClearsTheLowBitsOfEachChannel) {
  EXPECT_EQ(To565(0x00FFFFFFu), 0x00F8FCF8u);
  EXPECT_EQ(To565(0x00070307u), 0u);
  // Red and blue keep their top five bits and green its top six: 0x12 & 0xF8 is 0x10, 0x34 & 0xFC
  // stays 0x34, and 0x56 & 0xF8 is 0x50.
  EXPECT_EQ(To565(0x00123456u), 0x00103450u);
}

// Lowest byte first. The top byte is widened to unsigned before the shift, since 0x80 or more
// shifted by 24 does not fit a signed int.
std::uint32_t Read32(const std::vector<std::uint8_t>& data, std::size_t at) {
  return data.at(at) | data.at(at + 1) << 8 | data.at(at + 2) << 16 |
         static_cast<std::uint32_t>(data.at(at + 3)) << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& data, std::size_t at) {
  return static_cast<std::uint16_t>(data.at(at) | data.at(at + 1) << 8);
}
// Does not check the range itself: the caller must know that four bytes follow at.
std::string Tag(const std::vector<std::uint8_t>& data, std::size_t at) {
  return std::string(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at) + 4);
}

TEST(BlipWave, IsAShortAudibleMonoPcmWave) {
  const std::vector<std::uint8_t> wave = BlipWave();
  ASSERT_GE(wave.size(), 44u);
  EXPECT_EQ(Tag(wave, 0), "RIFF");
  // The RIFF size leaves out the tag and the size field themselves, 8 bytes together.
  EXPECT_EQ(Read32(wave, 4), wave.size() - 8);
  EXPECT_EQ(Tag(wave, 8), "WAVE");

  // Walk the chunks as a reader would, not by fixed offsets.
  std::map<std::string, std::pair<std::size_t, std::uint32_t>> chunks;  // offset of body, size
  for (std::size_t at = 12; at + 8 <= wave.size();) {
    const std::uint32_t size = Read32(wave, at + 4);
    ASSERT_LE(at + 8 + size, wave.size()) << Tag(wave, at);
    chunks[Tag(wave, at)] = {at + 8, size};
    // Chunks start at even offsets, so a body of 5 bytes is followed by one byte of padding and
    // the step is 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  // Checked before the lookups below, because operator[] would add an empty entry for a missing
  // chunk.
  ASSERT_TRUE(chunks.count("fmt ") && chunks.count("data"));
  const std::size_t fmt = chunks["fmt "].first;
  EXPECT_EQ(Read16(wave, fmt), 1) << "PCM";
  EXPECT_EQ(Read16(wave, fmt + 2), 1) << "mono";
  const std::uint32_t rate = Read32(wave, fmt + 4);
  const std::uint16_t bits = Read16(wave, fmt + 14);
  ASSERT_TRUE(bits == 8 || bits == 16);
  EXPECT_EQ(Read16(wave, fmt + 12), bits / 8) << "block align";
  EXPECT_EQ(Read32(wave, fmt + 8), rate * bits / 8) << "bytes per second";

  const auto [data, dataSize] = chunks["data"];
  // Bytes divided by bytes per second: at 22050 samples of 16 bits, 8820 bytes would last 200 ms.
  const double milliseconds = 1000.0 * dataSize / (rate * bits / 8);
  EXPECT_GT(milliseconds, 100);
  EXPECT_LT(milliseconds, 250);
  ASSERT_EQ(bits, 16);
  int loudest = 0;
  // The cast to 16 bits restores the sign, so 0xFFFF counts as -1. Widening to int before abs lets
  // -32768 become 32768.
  for (std::size_t i = data; i + 1 < data + dataSize; i += 2)
    loudest = std::max(loudest, std::abs(static_cast<int>(static_cast<std::int16_t>(Read16(wave, i)))));
  EXPECT_GT(loudest, 8000);
}

}  // namespace
}  // namespace vetlomar::training
