// Our inflater against zlib's own streams: stored, fixed and dynamic blocks,
// back-references across stored blocks, and where each stream ends.
#include "gamefiles/inflate.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <array>
#include <string>
#include <vector>

namespace vetlomar::gamefiles {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Packed(const Bytes& bytes, int level) {
  // The size goes in as the room available, which compressBound makes enough for the worst case,
  // and comes out as the length written; the buffer is then cut to it. The check is an EXPECT
  // because gtest's ASSERT cannot be used in a function that returns a value.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  Bytes out(size);
  EXPECT_EQ(compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), level), Z_OK);
  out.resize(size);
  return out;
}

// Runs of one byte, repeated phrases and noise, so that every kind of code comes up.
Bytes Sample(std::size_t size) {
  Bytes bytes;
  // The seed is fixed, so every run tests the same bytes.
  std::uint32_t noise = 12345;
  while (bytes.size() < size) {
    noise = noise * 1103515245u + 12345u;
    // The top three bits choose the kind: 0 to 2 a run, 3 and 4 a repeated phrase, 5 to 7 a single
    // byte. A phrase needs more than 40 bytes before it; until then those values give single bytes
    // too.
    const unsigned kind = noise >> 29;
    if (kind < 3) {
      bytes.insert(bytes.end(), 1 + (noise >> 8) % 300, static_cast<std::uint8_t>(noise >> 16));
    } else if (kind < 5 && bytes.size() > 40) {
      // The phrase starts 1 to 30000 bytes back, within deflate's window of 32768, so zlib can
      // code it as a back-reference. When it starts less than 40 back, it runs into the bytes
      // being added and repeats them.
      const std::size_t from = bytes.size() - 1 - (noise >> 8) % std::min<std::size_t>(bytes.size() - 1, 30000);
      for (std::size_t i = 0; i < 40 && bytes.size() < size; ++i) bytes.push_back(bytes[from + i]);
    } else {
      bytes.push_back(static_cast<std::uint8_t>(noise >> 13));
    }
  }
  // A run may go up to 299 bytes past the size asked for, so the excess is cut off.
  bytes.resize(size);
  return bytes;
}

TEST(Inflate, GivesBackWhatZlibPackedAtEveryLevel) {
  // 150000 bytes are more than the 65535 a stored block can hold, so level 0 has to use several
  // blocks, and more than the window, so old data must drop out of reach.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{300}, std::size_t{150000}})
    for (const int level : {0, 1, 6, 9}) {
      const Bytes original = Sample(size);
      // The limit is one byte more than the original, so the stream's own end is reached before
      // it.
      const Inflated inflated = InflateZlib(Packed(original, level), size + 1);
      EXPECT_EQ(inflated.end, Inflated::End::Stream) << size << " at " << level << ": " << inflated.damage;
      EXPECT_TRUE(inflated.bytes == original) << size << " at " << level;
    }
}

TEST(Inflate, TellsALimitACutAndADamage) {
  const Bytes original = Sample(5000);
  const Bytes packed = Packed(original, 9);

  // Reaching the limit is not damage: the bytes so far are handed back, and they must be the right
  // ones.
  const Inflated head = InflateZlib(packed, 16);
  EXPECT_EQ(head.end, Inflated::End::Limit);
  EXPECT_TRUE(head.bytes == Bytes(original.begin(), original.begin() + 16));

  // Half a stream ends for want of input, which is told apart from both a limit and damage.
  const Inflated cut = InflateZlib({packed.data(), packed.size() / 2}, original.size());
  EXPECT_EQ(cut.end, Inflated::End::Input);
  EXPECT_LT(cut.bytes.size(), original.size());

  Bytes wrongCheck = packed;
  // The last byte belongs to the Adler-32 checksum, so the data itself still inflates correctly.
  // The limit below equals the data's length, so the checksum must be read even when the limit has
  // just been reached.
  wrongCheck.back() ^= 1;
  EXPECT_EQ(InflateZlib(wrongCheck, original.size()).damage, "incorrect data check");
  Bytes wrongHeader = packed;
  wrongHeader[0] ^= 0x0F;
  EXPECT_EQ(InflateZlib(wrongHeader, original.size()).end, Inflated::End::Damaged);
  // A valid header, then 0x07: the lowest bit marks the last block and the next two give type 3,
  // which deflate reserves.
  const Bytes badBlockType = {0x78, 0x9C, 0x07};
  EXPECT_EQ(InflateZlib(badBlockType, 10).damage, "invalid block type");
}

// Bits in the order deflate packs them: fields from their lowest bit,
// Huffman codes from their highest.
class BitWriter {
 public:
  void Field(unsigned value, int count) {
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
  }
  void Code(unsigned code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
  }
  // The last byte is filled up with zero bits, so whatever the caller appends, such as the
  // checksum, starts on a whole byte.
  Bytes Done() {
    if (held_ != 0) bytes_.push_back(static_cast<std::uint8_t>(byte_));
    byte_ = held_ = 0;
    return bytes_;
  }

 private:
  void Bit(unsigned bit) {
    byte_ |= bit << held_;
    if (++held_ == 8) {
      bytes_.push_back(static_cast<std::uint8_t>(byte_));
      byte_ = held_ = 0;
    }
  }
  Bytes bytes_;
  unsigned byte_ = 0;
  int held_ = 0;
};

// The canonical codes of a set of code lengths; 0 where a symbol has none.
std::vector<unsigned> CanonicalCodes(const std::vector<int>& lengths) {
  std::array<unsigned, 17> count{}, next{};
  for (int length : lengths) ++count[static_cast<std::size_t>(length)];
  // Symbols without a code were counted under length 0; left in, they would push up the first code
  // of every length.
  count[0] = 0;
  for (std::size_t length = 1, code = 0; length <= 16; ++length) {
    // The first code of a length follows the last one of the length before, with a bit added. For
    // lengths 1, 2 and 2, next[1] is 0 and next[2] is (0 + 1) << 1 = 2, so the codes are 0, 10 and
    // 11.
    code = (code + count[length - 1]) << 1;
    next[length] = static_cast<unsigned>(code);
  }
  std::vector<unsigned> codes(lengths.size());
  for (std::size_t s = 0; s < lengths.size(); ++s)
    if (lengths[s] != 0) codes[s] = next[static_cast<std::size_t>(lengths[s])]++;
  return codes;
}

// A zlib stream of one dynamic block: the code length code's lengths for
// symbols 0 to 15 (16 to 18 unused), the literal/length code's and the
// distance code's lengths, and the literal/length symbols of the data
// (literals and end-of-block only), with the data's checksum.
struct DynamicBlock {
  std::vector<int> lengthCode;  // 16 entries
  std::vector<int> literals;    // 257 to 286 entries
  std::vector<int> distances;   // 1 to 30 entries
  std::vector<int> data;        // symbols of the literal/length code
};

// Nothing here checks that the codes are complete, so a block that inflaters must refuse can be
// written as easily as a good one. The data has to list its own end-of-block, 256, as the last
// symbol.
Bytes StreamOf(const DynamicBlock& block) {
  BitWriter out;
  // The two header bytes read as 0x7801, a multiple of 31, as zlib requires. The bits after them
  // are 1 for the last block and 2 for dynamic codes.
  out.Field(0x78, 8);
  out.Field(0x01, 8);
  out.Field(1, 1);
  out.Field(2, 2);
  // The counts are sent less their smallest value: 257 literal/length codes are written as 0, and
  // so is one distance code.
  out.Field(static_cast<unsigned>(block.literals.size() - 257), 5);
  out.Field(static_cast<unsigned>(block.distances.size() - 1), 5);
  out.Field(19 - 4, 4);
  // Deflate sends the lengths of the code length code in this fixed order. All 19 are written,
  // with 0 for symbols 16 to 18.
  constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  for (int symbol : kOrder)
    out.Field(symbol < 16 ? static_cast<unsigned>(block.lengthCode[static_cast<std::size_t>(symbol)]) : 0, 3);
  const std::vector<unsigned> lengthCodes = CanonicalCodes(block.lengthCode);
  // Both sets of lengths are written in full with the same code, since the repeat symbols are not
  // used. Every length in them must have a code in lengthCode.
  for (const std::vector<int>* lengths : {&block.literals, &block.distances})
    for (int length : *lengths)
      out.Code(lengthCodes[static_cast<std::size_t>(length)],
               block.lengthCode[static_cast<std::size_t>(length)]);
  const std::vector<unsigned> literalCodes = CanonicalCodes(block.literals);
  Bytes original;
  for (int symbol : block.data) {
    out.Code(literalCodes[static_cast<std::size_t>(symbol)],
             block.literals[static_cast<std::size_t>(symbol)]);
    if (symbol < 256) original.push_back(static_cast<std::uint8_t>(symbol));
  }
  Bytes stream = out.Done();
  const uLong check = adler32(adler32(0, nullptr, 0), original.data(), static_cast<uInt>(original.size()));
  // The checksum goes highest byte first, unlike deflate's own fields.
  for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(static_cast<std::uint8_t>(check >> shift));
  return stream;
}

// Lengths of `size` symbols, all 0 but those given.
std::vector<int> Lengths(std::size_t size, std::initializer_list<std::pair<int, int>> set) {
  std::vector<int> lengths(size, 0);
  for (const auto& [symbol, length] : set) lengths[static_cast<std::size_t>(symbol)] = length;
  return lengths;
}

TEST(Inflate, RefusesIncompleteCodesAsZlibDoes) {
  // Sixteen codes of four bits use up all 16 patterns. Taking one away leaves the code incomplete,
  // although no length of 15 is sent in that case.
  const std::vector<int> allFour(16, 4);  // a complete code length code
  std::vector<int> noFifteen = allFour;   // one pattern of it unused
  noFifteen[15] = 0;
  const auto both = Lengths(257, {{'A', 1}, {256, 1}});
  struct Case {
    const char* what;
    DynamicBlock block;
    const char* damage;  // empty: the stream is whole
  };
  // A code is complete when the shares of its lengths add up to 1: one, two and two bits give 1/2
  // + 1/4 + 1/4. Two codes of two bits reach only 1/2 and are refused. The exception is a lone
  // code of one bit, which is taken for literals and for distances; an empty set of distances
  // passes too.
  const Case cases[] = {
      {"end-of-block alone, in one bit", {allFour, Lengths(257, {{256, 1}}), {0}, {256}}, ""},
      {"end-of-block alone, in two bits", {allFour, Lengths(257, {{256, 2}}), {0}, {256}},
       "invalid literal/lengths set"},
      {"end-of-block alone, in fifteen bits", {allFour, Lengths(257, {{256, 15}}), {0}, {256}},
       "invalid literal/lengths set"},
      {"a literal and end-of-block, one bit each", {allFour, both, {0}, {'A', 'A', 256}}, ""},
      {"three symbols in one and two bits",
       {allFour, Lengths(257, {{'A', 1}, {'B', 2}, {256, 2}}), {0}, {'B', 256}}, ""},
      {"two symbols of two bits", {allFour, Lengths(257, {{'A', 2}, {256, 2}}), {0}, {'A', 256}},
       "invalid literal/lengths set"},
      {"a lone distance code in one bit", {allFour, both, {1}, {'A', 256}}, ""},
      {"a lone distance code in two bits", {allFour, both, {2}, {'A', 256}}, "invalid distances set"},
      {"two distance codes, one of two bits", {allFour, both, {1, 2}, {'A', 256}},
       "invalid distances set"},
      {"two distance codes of one bit", {allFour, both, {1, 1}, {'A', 256}}, ""},
      {"a code length code with a pattern unused", {noFifteen, both, {0}, {'A', 256}},
       "invalid code lengths set"},
  };
  for (const Case& c : cases) {
    const Bytes stream = StreamOf(c.block);
    const Inflated ours = InflateZlib(stream, 100);
    Bytes theirs(100);
    uLongf size = theirs.size();
    // zlib itself is asked first, so the table's expectations are held to its verdict and not only
    // to ours. The size is updated by the call, so theirs is cut to it afterwards.
    const bool zlibTakesIt = uncompress(theirs.data(), &size, stream.data(), static_cast<uLong>(stream.size())) == Z_OK;
    theirs.resize(size);
    EXPECT_EQ(zlibTakesIt, *c.damage == '\0') << c.what;
    EXPECT_EQ(ours.damage, c.damage) << c.what;
    if (*c.damage == '\0') {
      EXPECT_EQ(ours.end, Inflated::End::Stream) << c.what;
      EXPECT_TRUE(ours.bytes == theirs) << c.what;
    }
  }
}

// Read the wrong way round, the length would be 0x0201, or 513, and its complement would still
// match, because both pairs of bytes are swapped alike. Only the bytes that come out and the end
// of the stream can show the mistake.
TEST(Inflate, ReadsAStoredLengthLowByteFirst) {
  // 258 bytes: 0x0102, whose two bytes differ, then its complement.
  Bytes stream = {0x78, 0x01, 0x01, 0x02, 0x01, 0xFD, 0xFE};
  const Bytes original = Sample(258);
  stream.insert(stream.end(), original.begin(), original.end());
  const uLong check = adler32(adler32(0, nullptr, 0), original.data(), static_cast<uInt>(original.size()));
  for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(static_cast<std::uint8_t>(check >> shift));
  const Inflated inflated = InflateZlib(stream, 300);
  EXPECT_EQ(inflated.end, Inflated::End::Stream) << inflated.damage;
  EXPECT_TRUE(inflated.bytes == original);
}

}  // namespace
}  // namespace vetlomar::gamefiles
