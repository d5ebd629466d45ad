// Our inflater against zlib's own streams: stored, fixed and dynamic blocks,
// back-references across stored blocks, and where each stream ends.
#include "gamefiles/inflate.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <vector>

namespace vetlomar::gamefiles {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Packed(const Bytes& bytes, int level) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  Bytes out(size);
  EXPECT_EQ(compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), level), Z_OK);
  out.resize(size);
  return out;
}

// Runs of one byte, repeated phrases and noise, so that every kind of code comes up.
Bytes Sample(std::size_t size) {
  Bytes bytes;
  std::uint32_t noise = 12345;
  while (bytes.size() < size) {
    noise = noise * 1103515245u + 12345u;
    const unsigned kind = noise >> 29;
    if (kind < 3) {
      bytes.insert(bytes.end(), 1 + (noise >> 8) % 300, static_cast<std::uint8_t>(noise >> 16));
    } else if (kind < 5 && bytes.size() > 40) {
      const std::size_t from = bytes.size() - 1 - (noise >> 8) % std::min<std::size_t>(bytes.size() - 1, 30000);
      for (std::size_t i = 0; i < 40 && bytes.size() < size; ++i) bytes.push_back(bytes[from + i]);
    } else {
      bytes.push_back(static_cast<std::uint8_t>(noise >> 13));
    }
  }
  bytes.resize(size);
  return bytes;
}

TEST(Inflate, GivesBackWhatZlibPackedAtEveryLevel) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{300}, std::size_t{150000}})
    for (const int level : {0, 1, 6, 9}) {
      const Bytes original = Sample(size);
      const Inflated inflated = InflateZlib(Packed(original, level), size + 1);
      EXPECT_EQ(inflated.end, Inflated::End::Stream) << size << " at " << level << ": " << inflated.damage;
      EXPECT_TRUE(inflated.bytes == original) << size << " at " << level;
    }
}

TEST(Inflate, TellsALimitACutAndADamage) {
  const Bytes original = Sample(5000);
  const Bytes packed = Packed(original, 9);

  const Inflated head = InflateZlib(packed, 16);
  EXPECT_EQ(head.end, Inflated::End::Limit);
  EXPECT_TRUE(head.bytes == Bytes(original.begin(), original.begin() + 16));

  const Inflated cut = InflateZlib({packed.data(), packed.size() / 2}, original.size());
  EXPECT_EQ(cut.end, Inflated::End::Input);
  EXPECT_LT(cut.bytes.size(), original.size());

  Bytes wrongCheck = packed;
  wrongCheck.back() ^= 1;
  EXPECT_EQ(InflateZlib(wrongCheck, original.size()).damage, "incorrect data check");
  Bytes wrongHeader = packed;
  wrongHeader[0] ^= 0x0F;
  EXPECT_EQ(InflateZlib(wrongHeader, original.size()).end, Inflated::End::Damaged);
  const Bytes badBlockType = {0x78, 0x9C, 0x07};
  EXPECT_EQ(InflateZlib(badBlockType, 10).damage, "invalid block type");
}

}  // namespace
}  // namespace vetlomar::gamefiles
