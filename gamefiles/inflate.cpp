/*
 * Decodes a zlib stream held in memory into a byte vector that may not outgrow a limit.
 * InflateZlib runs an Inflater, which checks the two header bytes, decodes block after block and
 * compares the checksum last. Stored blocks are copied; the other two kinds build a pair of
 * Huffman codes with MakeCode and share one loop. The output vector is also the history that
 * matches copy from. Trouble at any depth is thrown as a small private type, which InflateZlib
 * turns into an end state, keeping the bytes produced so far.
 */
#include "gamefiles/inflate.h"

#include <array>

namespace vetlomar::gamefiles {
namespace {

struct OutOfInput {};
struct LimitReached {};
struct Damage {
  const char* what;
};

// Match lengths for symbols 257 to 285, each base widened by the extra bits of the next table.
// Symbol 266 is index 9: base 13 plus one extra bit, so a length of 13 or 14.
constexpr std::array<std::uint16_t, 29> kLengthBase = {
    3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115,
    131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {
    1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
    2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block gives the code length code's lengths.
constexpr std::array<std::uint8_t, 19> kLengthOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5,
                                                      11, 4, 12, 3, 13, 2, 14, 1, 15};
constexpr int kMostBits = 15;

// A canonical Huffman code: how many codes of each length, and the symbols
// in code order.
struct Code {
  std::array<std::uint16_t, kMostBits + 1> count{};
  std::vector<std::uint16_t> symbols;
};

// Which codes may leave some bit patterns unused. A code of a dynamic block
// must use all of them, but for one case: a code of a single symbol is sent
// as one bit, its other pattern unused (the format says so of a lone distance
// code; zlib takes a lone literal/length code alike, and so do we). The fixed
// block's distance code, 30 of 32 patterns, is incomplete by its definition.
enum class Unused {
  Refused,      // the code length code
  LoneSymbol,   // literal/length and distance codes
  Allowed,      // the fixed distance code
};

// Builds the tables Decode walks from one length per symbol, 0 meaning an unused symbol. Lengths
// 2, 1, 3, 3 for symbols 0 to 3 give counts of 1, 1 and 2 for lengths 1 to 3, and the symbol order
// 1, 0, 2, 3.
Code MakeCode(const std::uint8_t* lengths, std::size_t n, Unused unused, const char* incomplete) {
  Code code;
  for (std::size_t i = 0; i < n; ++i) ++code.count[lengths[i]];
  int left = 1, longest = 0;
  for (int length = 1; length <= kMostBits; ++length) {
    // The bit patterns of this length still free: they double with each bit and lose the codes
    // assigned. In the example left goes 1, 1, 0, a complete code; below zero, there are more
    // codes than patterns.
    left = (left << 1) - code.count[static_cast<std::size_t>(length)];
    if (left < 0) throw Damage{"over-subscribed code lengths"};
    if (code.count[static_cast<std::size_t>(length)] != 0) longest = length;
  }
  // No symbol at all is no code, refused once a symbol is decoded with it.
  const bool lone = longest == 1 && code.count[1] == 1;
  if (left > 0 && longest > 0 &&
      (unused == Unused::Refused || (unused == Unused::LoneSymbol && !lone)))
    throw Damage{incomplete};
  std::array<std::uint16_t, kMostBits + 2> offset{};
  for (int length = 1; length <= kMostBits; ++length)
    offset[static_cast<std::size_t>(length) + 1] =
        static_cast<std::uint16_t>(offset[static_cast<std::size_t>(length)] +
                                   code.count[static_cast<std::size_t>(length)]);
  code.symbols.resize(n);
  for (std::size_t symbol = 0; symbol < n; ++symbol)
    if (lengths[symbol] != 0) code.symbols[offset[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
  return code;
}

class Inflater {
 public:
  Inflater(std::span<const std::uint8_t> in, std::size_t limit, std::vector<std::uint8_t>& out)
      : in_(in), limit_(limit), out_(out) {}

  void Run() {
    const unsigned method = Byte();
    const unsigned flags = Byte();
    // Both header bytes read as one number, high byte first, must divide by 31: 0x78 0x9C is
    // 30876, or 31 times 996.
    if ((method << 8 | flags) % 31 != 0) throw Damage{"incorrect header check"};
    if ((method & 0x0F) != 8) throw Damage{"unknown compression method"};
    if ((method >> 4) > 7) throw Damage{"invalid window size"};
    if ((flags & 0x20) != 0) throw Damage{"a preset dictionary is needed"};
    bool last = false;
    while (!last) {
      last = Bits(1) != 0;
      switch (Bits(2)) {
        case 0: Stored(); break;
        case 1: Fixed(); break;
        case 2: Dynamic(); break;
        default: throw Damage{"invalid block type"};
      }
    }
    DropPartByte();
    std::uint32_t check = 0;
    for (int i = 0; i < 4; ++i) check = check << 8 | Byte();
    if (check != Adler32()) throw Damage{"incorrect data check"};
  }

 private:
  std::uint8_t Byte() {
    if (at_ >= in_.size()) throw OutOfInput{};
    return in_[at_++];
  }
  // Takes the low bits first and loads a byte only when short of bits, so fewer than eight are
  // left over and DropPartByte never discards a whole byte. A count of 0 reads nothing and gives
  // 0, as symbols without extra bits need.
  unsigned Bits(int count) {
    while (held_ < count) {
      bits_ |= std::uint32_t{Byte()} << held_;
      held_ += 8;
    }
    const unsigned value = bits_ & ((1u << count) - 1);
    bits_ >>= count;
    held_ -= count;
    return value;
  }
  // Stored blocks and the checksum start on a byte.
  void DropPartByte() {
    bits_ = 0;
    held_ = 0;
  }
  void Put(std::uint8_t byte) {
    // Thrown only when a further byte is due, so a stream of exactly the limit's size still gets
    // to its checksum and ends normally.
    if (out_.size() == limit_) throw LimitReached{};
    out_.push_back(byte);
  }

  // Reads a code highest bit first; first is the lowest code of the current length, index the
  // place of its symbol. With the code from MakeCode's example, bits 1, 1, 0 move first through 0,
  // 2, 6; the value 6 is then the first code of length 3, at place 2, which is symbol 2.
  int Decode(const Code& code) {
    int value = 0, first = 0, index = 0;
    for (int length = 1; length <= kMostBits; ++length) {
      value |= static_cast<int>(Bits(1));
      const int count = code.count[static_cast<std::size_t>(length)];
      if (value - count < first) return code.symbols[static_cast<std::size_t>(index + value - first)];
      index += count;
      first = (first + count) << 1;
      value <<= 1;
    }
    throw Damage{"invalid code"};
  }

  void Stored() {
    DropPartByte();
    // Low byte first; one statement each, as C++ leaves the order of two
    // calls in one expression open.
    unsigned length = Byte();
    length |= unsigned{Byte()} << 8;
    unsigned complement = Byte();
    complement |= unsigned{Byte()} << 8;
    // The second field is the first with its bits flipped: length 5 needs 0xFFFA. The mask drops
    // the high bits that ~ sets in a wider unsigned.
    if (length != (~complement & 0xFFFFu)) throw Damage{"invalid stored block lengths"};
    for (unsigned i = 0; i < length; ++i) Put(Byte());
  }

  void Fixed() {
    std::array<std::uint8_t, 288 + 30> lengths{};
    for (std::size_t i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    for (std::size_t i = 288; i < lengths.size(); ++i) lengths[i] = 5;
    Codes(MakeCode(lengths.data(), 288, Unused::Allowed, ""),
          MakeCode(lengths.data() + 288, 30, Unused::Allowed, ""));
  }

  void Dynamic() {
    const std::size_t literals = Bits(5) + 257, distances = Bits(5) + 1, lengthCodes = Bits(4) + 4;
    if (literals > 286 || distances > 30) throw Damage{"too many length or distance symbols"};
    std::array<std::uint8_t, 19> order{};
    for (std::size_t i = 0; i < lengthCodes; ++i) order[kLengthOrder[i]] = static_cast<std::uint8_t>(Bits(3));
    const Code lengthCode =
        MakeCode(order.data(), order.size(), Unused::Refused, "invalid code lengths set");
    std::array<std::uint8_t, 286 + 30> lengths{};
    // Literal and distance lengths form one run, so a repeat may cross from one into the other;
    // they are split only when the two codes are built.
    for (std::size_t i = 0; i < literals + distances;) {
      const int symbol = Decode(lengthCode);
      if (symbol < 16) {
        lengths[i++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      std::uint8_t repeated = 0;
      unsigned times = 0;
      // Symbol 16 repeats the previous length 3 to 6 times, 17 writes 3 to 10 zeros and 18 writes
      // 11 to 138.
      if (symbol == 16) {
        if (i == 0) throw Damage{"invalid bit length repeat"};
        repeated = lengths[i - 1];
        times = 3 + Bits(2);
      } else {
        times = symbol == 17 ? 3 + Bits(3) : 11 + Bits(7);
      }
      if (i + times > literals + distances) throw Damage{"invalid bit length repeat"};
      while (times-- > 0) lengths[i++] = repeated;
    }
    // Symbol 256 is the only way out of the loop in Codes other than an exception. The index is in
    // range, as literals is at least 257.
    if (lengths[256] == 0) throw Damage{"invalid code -- missing end-of-block"};
    Codes(MakeCode(lengths.data(), literals, Unused::LoneSymbol, "invalid literal/lengths set"),
          MakeCode(lengths.data() + literals, distances, Unused::LoneSymbol, "invalid distances set"));
  }

  void Codes(const Code& literals, const Code& distances) {
    for (;;) {
      int symbol = Decode(literals);
      if (symbol < 256) {
        Put(static_cast<std::uint8_t>(symbol));
        continue;
      }
      if (symbol == 256) return;
      symbol -= 257;
      if (symbol >= 29) throw Damage{"invalid literal/length code"};
      const auto at = static_cast<std::size_t>(symbol);
      const unsigned length = kLengthBase[at] + Bits(kLengthExtra[at]);
      const auto distanceSymbol = static_cast<std::size_t>(Decode(distances));
      if (distanceSymbol >= 30) throw Damage{"invalid distance code"};
      const std::size_t distance =
          kDistanceBase[distanceSymbol] + Bits(kDistanceExtra[distanceSymbol]);
      if (distance > out_.size()) throw Damage{"invalid distance too far back"};
      // Copied byte by byte because the source may overlap what is being written: distance 1 and
      // length 5 repeat the last byte five times.
      for (unsigned i = 0; i < length; ++i) Put(out_[out_.size() - distance]);
    }
  }

  std::uint32_t Adler32() const {
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : out_) {
      a = (a + byte) % 65521;
      b = (b + a) % 65521;
    }
    return b << 16 | a;
  }

  std::span<const std::uint8_t> in_;
  std::size_t at_ = 0;
  std::uint32_t bits_ = 0;
  int held_ = 0;
  std::size_t limit_;
  std::vector<std::uint8_t>& out_;
};

}  // namespace

Inflated InflateZlib(std::span<const std::uint8_t> packed, std::size_t limit) {
  Inflated inflated;
  // The whole limit is allocated at once, so the caller must bound it first.
  inflated.bytes.reserve(limit);
  try {
    Inflater(packed, limit, inflated.bytes).Run();
  } catch (const OutOfInput&) {
    inflated.end = Inflated::End::Input;
  } catch (const LimitReached&) {
    inflated.end = Inflated::End::Limit;
  } catch (const Damage& damage) {
    inflated.end = Inflated::End::Damaged;
    inflated.damage = damage.what;
  }
  return inflated;
}

}  // namespace vetlomar::gamefiles
