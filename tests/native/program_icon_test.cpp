// The program icon file the build embeds: a well-formed .ico whose every
// picture is transparent at the corners and opaque inside.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/program_icon.h"

namespace vetlomar::ui {
namespace {

// Reads a little-endian number of up to 4 bytes from its last byte down, so 28 00 00 00 in hex
// gives 40. Reading through at() makes a file that is too short throw instead of reading past its
// end.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b.at(at + static_cast<std::size_t>(i));
  return value;
}

TEST(ProgramIcon, IsAWellFormedIconFileWithEverySize) {
  const std::vector<std::uint8_t> file = ProgramIconFile();
  ASSERT_GE(file.size(), 6u);
  EXPECT_EQ(Le(file, 0, 2), 0u);
  EXPECT_EQ(Le(file, 2, 2), 1u);
  const std::size_t count = Le(file, 4, 2);
  ASSERT_EQ(count, std::size(kIconSizes));
  // The pictures start right after the 6-byte header and the 16-byte entries, one for each size.
  std::size_t expectedOffset = 6 + 16 * count;
  for (std::size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(kIconSizes[i]);
    const std::size_t entry = 6 + 16 * i;
    const auto size = static_cast<std::uint32_t>(kIconSizes[i]);
    // Width and height are one byte each in an entry, so this equality can hold only for sizes up
    // to 255.
    EXPECT_EQ(file.at(entry), size);
    EXPECT_EQ(file.at(entry + 1), size);
    EXPECT_EQ(Le(file, entry + 6, 2), 32u);
    const std::uint32_t bytes = Le(file, entry + 8, 4);
    const std::uint32_t offset = Le(file, entry + 12, 4);
    EXPECT_EQ(offset, expectedOffset) << "pictures follow each other";
    // The mask has one bit per pixel, with rows padded to 4 bytes: a width of 48 gives 79 / 32 = 2
    // words, 8 bytes.
    const std::uint32_t maskStride = (size + 31) / 32 * 4;
    EXPECT_EQ(bytes, 40 + size * size * 4 + maskStride * size);
    ASSERT_LE(offset + bytes, file.size());
    EXPECT_EQ(Le(file, offset, 4), 40u);
    EXPECT_EQ(Le(file, offset + 4, 4), size);
    EXPECT_EQ(Le(file, offset + 8, 4), 2 * size) << "colour and mask together";
    expectedOffset = offset + bytes;
  }
  // Nothing follows the last picture.
  EXPECT_EQ(expectedOffset, file.size());
}

TEST(ProgramIcon, CornersAreTransparentAndTheMiddleIsOpaque) {
  for (const int size : kIconSizes) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> pixels = DrawIcon(size);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size * size * 4));
    const auto alpha = [&](int x, int y) {
      // Pixels lie row by row in 4 bytes each with alpha last, so the alpha of (1, 0) is byte 7.
      return pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3];
    };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(size - 1, size - 1), 0);
    EXPECT_EQ(alpha(size / 2, size / 2), 255);
  }
}

}  // namespace
}  // namespace vetlomar::ui
