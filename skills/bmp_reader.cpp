/*
 * Turns a bitmap file's bytes, or a capture's rows, into a Picture of COLORREFs with the top row
 * first. DecodeBmp has ReadHeaders fill a Layout, reads a palette from masksEnd where the bit
 * count needs one, and hands the pixels to RleDecoder or DecodeRows; PictureOf builds its Layout
 * itself and goes straight to DecodeRows. Failures travel back as text, which PictureOf drops for
 * a default Picture. The byte readers test no bounds, so the order of checks matters: header size
 * before fields, sides before products, pixel range before rows.
 */
#include "skills/bmp_reader.h"

#include <array>
#include <bit>
#include <optional>

namespace vetlomar::skills {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Also the offset at which the information header begins.
constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint64_t kCoreHeaderSize = 12;
constexpr std::uint64_t kInfoHeaderSize = 40;
constexpr std::uint64_t kOs2HeaderSize = 64;  // OS/2 2.x: the 40 bytes of Windows, then its own
constexpr std::int64_t kMaxSide = kLargestBitmapSide;

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiJpeg = 4;
constexpr std::uint32_t kBiPng = 5;
// An OS/2 header gives the two codes after RLE4 meanings of its own.
constexpr std::uint32_t kOs2Huffman = 3;
constexpr std::uint32_t kOs2Rle24 = 4;

// Keeps leading zeros: 0x7C00 becomes "0x00007C00".
std::string Hex(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = 28; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xFu];
  return text;
}

// Callers check the bounds first; every read below is inside `bytes`.
std::uint32_t Le16(Bytes bytes, std::uint64_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8;
}
// Low byte first whatever the machine's own order: 36 04 00 00 reads as 0x436.
std::uint32_t Le32(Bytes bytes, std::uint64_t at) {
  return Le16(bytes, at) | Le16(bytes, at + 2) << 16;
}

// `needed` counts from the start of the file, not from the part being read, so that it compares
// directly with `size`.
std::string Truncated(const char* what, std::uint64_t needed, std::uint64_t size) {
  return std::string("Bitmap file is truncated: ") + what + " needs " + std::to_string(needed) +
         " bytes, the file has " + std::to_string(size);
}

// One colour channel as a bit field of the pixel value.
struct Channel {
  unsigned shift = 0;
  unsigned bits = 0;
};

// One form for all header kinds, so the decoders need not know which was read. ReadHeaders returns
// it only with both sides from 1 to kMaxSide.
struct Layout {
  std::int64_t width = 0;
  std::int64_t height = 0;  // always positive; `topDown` says the row order
  bool topDown = false;
  unsigned bitCount = 0;
  std::uint32_t compression = kBiRgb;
  // 0 means a full palette; a core header has no such field and leaves it so.
  std::uint32_t colorsUsed = 0;
  bool core = false;                  // 12-byte header: palette entries of 3 bytes
  std::uint64_t masksEnd = 0;         // first byte after the headers and any masks
  std::array<Channel, 3> channels{};  // red, green, blue at 16 and 32 bits
};

// Windows shows a 16-bit DIB by shifting each channel up to 8 bits and leaving
// the low bits 0 (5 bits << 3, 6 bits << 2), not by replicating the high bits.
// Reading icons the same way makes a 5-6-5 icon equal, colour for colour, to
// what a 16-bit display shows of it. A wider channel keeps its top 8 bits; any
// other narrower one is scaled, so that its largest value is full intensity.
std::uint32_t Expand(std::uint32_t value, Channel channel) {
  const std::uint64_t most = (std::uint64_t{1} << channel.bits) - 1u;
  const auto field = static_cast<std::uint32_t>((value >> channel.shift) & most);
  // The largest values become 31 << 3 = 248 and 63 << 2 = 252, not 255.
  if (channel.bits == 5 || channel.bits == 6) return field << (8 - channel.bits);
  if (channel.bits >= 8) return field >> (channel.bits - 8);
  // Adding half of `most` rounds to the nearest: a 3-bit 4 gives (1020 + 3) / 7 = 146, where plain
  // division gives 145. A channel of no bits would divide by zero; CheckMasks refuses empty masks
  // and UnmaskedLayout sets its own widths.
  return static_cast<std::uint32_t>((field * 255u + most / 2) / most);
}

// Turns each mask into a shift and a width, having refused one that is empty, broken up or shared,
// so that Expand can take a channel out with one shift and one AND. The green mask 0x07E0 gives
// shift 5 and 6 bits.
std::optional<std::string> CheckMasks(const std::array<std::uint32_t, 3>& masks,
                                      std::uint32_t alphaMask, Layout& layout) {
  static constexpr const char* kNames[] = {"red", "green", "blue"};
  std::uint32_t seen = 0;
  for (std::size_t i = 0; i < masks.size(); ++i) {
    const std::uint32_t mask = masks[i];
    const unsigned shift = mask == 0 ? 0 : static_cast<unsigned>(std::countr_zero(mask));
    const unsigned bits = static_cast<unsigned>(std::popcount(mask));
    // 64 bits: a mask of all 32 bits must not shift by the full width.
    if (mask == 0 || (mask >> shift) != (std::uint64_t{1} << bits) - 1u)
      return std::string("Bitmap ") + kNames[i] + " mask " + Hex(mask) + " is not one run of bits";
    if ((seen & mask) != 0) return "Bitmap colour masks overlap: " + Hex(seen & mask);
    seen |= mask;
    layout.channels[i] = {shift, bits};
  }
  // Alpha is tested only for overlap; its value goes no further, as the Picture keeps three
  // channels.
  if ((alphaMask & seen) != 0) return "Bitmap colour masks overlap: " + Hex(alphaMask & seen);
  // Le16 leaves the upper half of a pixel 0, so mask bits up there would read as 0 for every
  // pixel.
  if (layout.bitCount == 16) {
    for (std::size_t i = 0; i < masks.size(); ++i)
      if (masks[i] > 0xFFFFu)
        return std::string("Bitmap ") + kNames[i] + " mask " + Hex(masks[i]) +
               " lies outside a pixel of 16 bits";
  }
  return std::nullopt;
}

// The bit counts that every header allows: a palette's 1, 4 and 8, and
// 24-bit blue, green, red.
std::optional<std::string> PaletteOrRgbOnly(std::uint32_t bitCount) {
  // 16 and 32 bits are refused here because they need channels, which UnmaskedLayout or CheckMasks
  // must fill in.
  switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
      return std::nullopt;
    default:
      return "Bitmap bit count " + std::to_string(bitCount) + " is not supported";
  }
}

// Uncompressed pixels with no masks: 16 bits are 5-5-5 and 32 bits are
// blue, green, red, unused.
std::optional<std::string> UnmaskedLayout(Layout& layout) {
  switch (layout.bitCount) {
    case 16:
      // Each Channel is {shift, bits}, red first, the order FromPacked expects.
      layout.channels = {Channel{10, 5}, Channel{5, 5}, Channel{0, 5}};
      return std::nullopt;
    case 32:
      layout.channels = {Channel{16, 8}, Channel{8, 8}, Channel{0, 8}};
      return std::nullopt;
    default:
      return PaletteOrRgbOnly(layout.bitCount);
  }
}

// The sides are unsigned 16-bit numbers here, so rows are bottom-up, and compression keeps its
// default of none.
std::optional<std::string> ReadCoreHeader(Bytes file, Layout& layout) {
  layout.core = true;
  layout.width = Le16(file, 18);
  layout.height = Le16(file, 20);
  const std::uint32_t planes = Le16(file, 22);
  layout.bitCount = Le16(file, 24);
  layout.masksEnd = kFileHeaderSize + kCoreHeaderSize;
  if (planes != 1) return "Bitmap planes must be 1, not " + std::to_string(planes);
  return PaletteOrRgbOnly(layout.bitCount);
}

std::optional<std::string> ReadCompression(std::uint64_t headerSize, Layout& layout) {
  // These two come before the general switch, where code 3 would otherwise pass as colour masks.
  if (headerSize == kOs2HeaderSize) {
    if (layout.compression == kOs2Huffman)
      return std::string("Bitmap compression Huffman 1D is not supported");
    if (layout.compression == kOs2Rle24)
      return std::string("Bitmap compression RLE24 is not supported");
  }
  switch (layout.compression) {
    case kBiRgb:
    case kBiBitfields:
      return std::nullopt;
    case kBiRle8:
    case kBiRle4: {
      const unsigned bits = layout.compression == kBiRle8 ? 8 : 4;
      const std::string name = bits == 8 ? "RLE8" : "RLE4";
      if (layout.bitCount != bits)
        return "Bitmap compression " + name + " needs " + std::to_string(bits) +
               " bits per pixel, not " + std::to_string(layout.bitCount);
      // RleDecoder places rows from the bottom up and does not look at `topDown`.
      if (layout.topDown) return "Bitmap compression " + name + " cannot be stored top-down";
      return std::nullopt;
    }
    case kBiJpeg:
      return std::string("Bitmap compression JPEG is not supported");
    case kBiPng:
      return std::string("Bitmap compression PNG is not supported");
    default:
      return "Bitmap compression " + std::to_string(layout.compression) + " is not supported";
  }
}

// Positions count from the start of the file: the width at 18 is byte 4 of the header. ReadHeaders
// has made sure that the whole header is there.
std::optional<std::string> ReadInfoHeader(Bytes file, std::uint64_t headerSize, Layout& layout) {
  // Read as signed, so 0xFFFFFFFF becomes -1 and ReadHeaders refuses it as a width.
  layout.width = static_cast<std::int32_t>(Le32(file, 18));
  // Held in 64 bits because the lowest 32-bit value has no positive twin in 32 bits. A height of
  // -16 becomes 16 rows stored top-down.
  const std::int64_t height = static_cast<std::int32_t>(Le32(file, 22));
  layout.topDown = height < 0;
  layout.height = height < 0 ? -height : height;
  const std::uint32_t planes = Le16(file, 26);
  layout.bitCount = Le16(file, 28);
  layout.compression = Le32(file, 30);
  layout.colorsUsed = Le32(file, 46);
  layout.masksEnd = kFileHeaderSize + headerSize;

  if (planes != 1) return "Bitmap planes must be 1, not " + std::to_string(planes);
  if (auto error = ReadCompression(headerSize, layout)) return error;
  // Run-length pixels are palette indices of a bit count already checked, so they need no
  // channels.
  if (layout.compression == kBiRle8 || layout.compression == kBiRle4) return std::nullopt;
  if (layout.compression == kBiRgb) return UnmaskedLayout(layout);
  // Only kBiBitfields gets this far.
  if (layout.bitCount != 16 && layout.bitCount != 32)
    return "Bitmap bit count " + std::to_string(layout.bitCount) + " cannot have colour masks";

  // A 40-byte header has the three masks right after it; larger ones hold them.
  constexpr std::uint64_t masksAt = kFileHeaderSize + kInfoHeaderSize;
  if (headerSize == kInfoHeaderSize) {
    // The end moves from 54 to 66. Headers of 52 bytes or more already reach 66, so the check on
    // the whole header covers their masks and only this case needs its own.
    layout.masksEnd += 12;
    if (file.size() < layout.masksEnd)
      return Truncated("the colour masks", layout.masksEnd, file.size());
  }
  const std::array<std::uint32_t, 3> masks = {Le32(file, masksAt), Le32(file, masksAt + 4),
                                              Le32(file, masksAt + 8)};
  const std::uint32_t alphaMask = headerSize >= 56 ? Le32(file, masksAt + 12) : 0;
  return CheckMasks(masks, alphaMask, layout);
}

std::variant<Layout, std::string> ReadHeaders(Bytes file) {
  // Before anything else: the caller may know the size before it reads the bytes.
  if (file.size() > kLargestBitmapFile) return BitmapFileTooLargeText(file.size());
  if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') return std::string(kBitmapNotValidText);
  // 18 bytes reach past the header's size field at 14, and also cover the pixel offset at 10 that
  // DecodeBmp reads later.
  if (file.size() < kFileHeaderSize + 4)
    return Truncated("the file header", kFileHeaderSize + 4, file.size());
  const std::uint64_t headerSize = Le32(file, 14);
  // The list leaves 12 as the core header and nothing else under 40, which ReadInfoHeader needs
  // for its reads up to byte 49.
  switch (headerSize) {
    case 12:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124:
      break;
    default:
      return "Bitmap information header of " + std::to_string(headerSize) +
             " bytes is not supported";
  }
  if (file.size() < kFileHeaderSize + headerSize)
    return Truncated("the information header", kFileHeaderSize + headerSize, file.size());

  Layout layout;
  const std::optional<std::string> error = headerSize == kCoreHeaderSize
                                               ? ReadCoreHeader(file, layout)
                                               : ReadInfoHeader(file, headerSize, layout);
  if (error) return *error;
  // ReadInfoHeader has already made the height positive, so only 0 is left to refuse there, while
  // a width can still be negative.
  if (layout.width <= 0) return "Bitmap width " + std::to_string(layout.width) + " is not valid";
  if (layout.height == 0) return std::string("Bitmap height 0 is not valid");
  // This limit keeps the later width, height and stride products small, and holds before pixel
  // memory is set aside.
  if (layout.width > kMaxSide || layout.height > kMaxSide)
    return "Bitmap of " + std::to_string(layout.width) + " by " + std::to_string(layout.height) +
           " pixels is larger than " + std::to_string(kMaxSide) + " on a side";
  return layout;
}

// At 8 bits or less: the palette as COLORREFs.
std::variant<std::vector<game::ColorRef>, std::string> ReadPalette(Bytes file,
                                                                   const Layout& layout) {
  // At 4 bits `most` is 16, and a colorsUsed of 0 asks for all 16. The count is thus at least 1,
  // so the palette returned is not empty.
  const std::uint64_t most = std::uint64_t{1} << layout.bitCount;
  const std::uint64_t count = layout.colorsUsed == 0 ? most : layout.colorsUsed;
  // Fewer colours than the bits allow is accepted, which is why the decoders compare each index
  // with the palette's size. More is refused, so `count` stays at 256 or below and the product
  // after it is small.
  if (count > most)
    return "Bitmap palette of " + std::to_string(count) + " colours is more than " +
           std::to_string(layout.bitCount) + " bits can use";
  const std::uint64_t entrySize = layout.core ? 3 : 4;
  const std::uint64_t end = layout.masksEnd + count * entrySize;
  // Covers each read in the loop below, whose entries hold blue, green, red and, outside core
  // headers, a fourth byte that is skipped.
  if (file.size() < end) return Truncated("the palette", end, file.size());

  std::vector<game::ColorRef> palette;
  palette.reserve(count);
  for (std::uint64_t at = layout.masksEnd; at < end; at += entrySize)
    palette.push_back(game::Rgb(file[at + 2], file[at + 1], file[at]));
  return palette;
}

// With 5-6-5 channels 0xF800 gives red 248 and no green or blue.
game::ColorRef FromPacked(std::uint32_t value, const Layout& layout) {
  return game::Rgb(Expand(value, layout.channels[0]), Expand(value, layout.channels[1]),
                   Expand(value, layout.channels[2]));
}

std::string IndexOutside(std::uint32_t index, std::size_t paletteSize) {
  return "Bitmap colour index " + std::to_string(index) + " is outside its palette of " +
         std::to_string(paletteSize) + " colours";
}

// Run-length encoded rows, from the bottom up: (count, index) runs, and after
// a 0 the codes 0 end of line, 1 end of picture, 2 delta (dx, dy), or a count
// of 3 or more of indices stored as they are, padded to an even length. RLE4
// holds two indices in each byte, the high half first, and a run alternates
// them. Pixels that a delta, an end of line or the end of the picture passes
// over keep the palette's first colour.
class RleDecoder {
 public:
  // `picture` must come with its sides set and its pixels filled with the first colour, since only
  // pixels named by the data are written. It and `palette` are held by reference and must outlive
  // the decoder. `offset` must not exceed the file's size, or the subtraction in Holds would wrap.
  RleDecoder(Bytes file, std::uint64_t offset, const Layout& layout,
             const std::vector<game::ColorRef>& palette, Picture& picture)
      : file_(file),
        at_(offset),
        bits_(layout.bitCount),
        name_(layout.bitCount == 8 ? "RLE8" : "RLE4"),
        palette_(palette),
        picture_(picture) {}

  // Succeeds only at an end-of-picture code; data that stops without one is reported as truncated.
  // Each pass uses at least two bytes, so the loop ends.
  std::optional<std::string> Decode() {
    for (;;) {
      if (!Holds(2)) return Cut(2);
      const std::uint32_t count = file_[at_];
      const std::uint32_t value = file_[at_ + 1];
      at_ += 2;
      if (count > 0) {
        // Checked for the whole run before its first pixel, because Put tests only the index and
        // not the position.
        if (auto error = Room(count)) return error;
        // In RLE4 the bytes 05 12 give the indices 1, 2, 1, 2, 1. At 8 bits both entries are the
        // same, so the alternation changes nothing.
        const std::uint32_t indices[2] = {bits_ == 8 ? value : value >> 4,
                                          bits_ == 8 ? value : value & 0xFu};
        for (std::uint32_t i = 0; i < count; ++i)
          if (auto error = Put(indices[i % 2])) return error;
        continue;
      }
      switch (value) {
        case 0:  // end of line
          // Ending the last row is allowed and leaves y_ at Height(); ending one more is not.
          if (y_ >= Height()) return Past();
          x_ = 0;
          ++y_;
          break;
        case 1:  // end of picture
          return std::nullopt;
        case 2: {  // delta
          if (!Holds(2)) return Cut(2);
          const std::uint32_t dx = file_[at_], dy = file_[at_ + 1];
          at_ += 2;
          const std::uint64_t x = x_ + dx, y = y_ + dy;
          // The start of the row just past the last is a valid place, the same one an end of line
          // after the last row leads to. x may equal Width(), where no further pixel fits.
          if (x > Width() || y > Height() || (y == Height() && x > 0))
            return "Bitmap " + name_ + " delta of (" + std::to_string(dx) + ", " +
                   std::to_string(dy) + ") from (" + std::to_string(x_) + ", " +
                   std::to_string(y_) + ") leaves the picture of " + std::to_string(Width()) +
                   " by " + std::to_string(Height());
          x_ = x;
          y_ = y;
          break;
        }
        default: {  // indices as they are
          // Five RLE4 indices take 3 bytes and are padded to 4; `value` is at least 3 here, the
          // smaller codes being taken above.
          const std::uint64_t bytes = bits_ == 8 ? value : (value + 1) / 2;
          const std::uint64_t padded = bytes + bytes % 2;
          // The padding byte must be present too, even after the last index.
          if (!Holds(padded)) return Cut(padded);
          if (auto error = Room(value)) return error;
          for (std::uint32_t i = 0; i < value; ++i) {
            const std::uint32_t byte = file_[at_ + (bits_ == 8 ? i : i / 2)];
            const std::uint32_t index = bits_ == 8 ? byte : i % 2 == 0 ? byte >> 4 : byte & 0xFu;
            if (auto error = Put(index)) return error;
          }
          // Moved only after the loop, which indexes from the start of the stored block.
          at_ += padded;
          break;
        }
      }
    }
  }

 private:
  std::uint64_t Width() const { return static_cast<std::uint64_t>(picture_.width); }
  std::uint64_t Height() const { return static_cast<std::uint64_t>(picture_.height); }
  // at_ starts within the file and advances only over bytes this has confirmed, so the subtraction
  // cannot wrap.
  bool Holds(std::uint64_t bytes) const { return file_.size() - at_ >= bytes; }

  std::string Cut(std::uint64_t needed) const {
    return Truncated(("the " + name_ + " data").c_str(), at_ + needed, file_.size());
  }
  std::string Past() const { return "Bitmap " + name_ + " data goes on past its last row"; }

  // x_ never exceeds Width(), so the space left in the row cannot wrap either. A run may not
  // continue on the next row.
  std::optional<std::string> Room(std::uint64_t count) const {
    if (y_ >= Height()) return Past();
    if (count > Width() - x_)
      return "Bitmap " + name_ + " run of " + std::to_string(count) + " pixels at x " +
             std::to_string(x_) + " overruns its row of " + std::to_string(Width()) + " pixels";
    return std::nullopt;
  }

  // Room() has been checked for the whole run.
  std::optional<std::string> Put(std::uint32_t index) {
    if (index >= palette_.size()) return IndexOutside(index, palette_.size());
    // Stored row 0 is the picture's bottom one: with a height of 3 it lands in row 2.
    picture_.pixels[(Height() - 1 - y_) * Width() + x_] = palette_[index];
    ++x_;
    return std::nullopt;
  }

  Bytes file_;
  std::uint64_t at_;
  unsigned bits_;
  std::string name_;
  const std::vector<game::ColorRef>& palette_;
  Picture& picture_;
  // May equal Width() after a full row, just as y_ may equal Height(); Room refuses pixels at
  // both.
  std::uint64_t x_ = 0;
  std::uint64_t y_ = 0;  // stored rows, 0 the bottom one
};

// Uncompressed rows of `layout`, stored as its files store them.
std::variant<Picture, std::string> DecodeRows(Bytes rows, const Layout& layout,
                                              const std::vector<game::ColorRef>& palette) {
  // `rows` must hold stride * height bytes, and channels must be set at 16 and 32 bits; the
  // callers check this, as nothing here does.
  const auto width = static_cast<std::uint64_t>(layout.width);
  const auto height = static_cast<std::uint64_t>(layout.height);
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, and 151 / 32 * 4
  // gives 16 bytes.
  const std::uint64_t stride = (width * layout.bitCount + 31) / 32 * 4;
  Picture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.pixels.resize(width * height);
  for (std::uint64_t y = 0; y < height; ++y) {
    // In a bottom-up file of 3 rows, picture row 0 is stored row 2.
    const std::uint64_t storedRow = layout.topDown ? y : height - 1 - y;
    const Bytes row = rows.subspan(storedRow * stride, stride);
    game::ColorRef* out = picture.pixels.data() + y * width;
    for (std::uint64_t x = 0; x < width; ++x) {
      switch (layout.bitCount) {
        case 1:
        case 4:
        case 8: {
          // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12, which
          // is byte 1 with a shift of 8 - 4 - 4 = 0, the low half.
          const std::uint64_t bit = x * layout.bitCount;
          const unsigned shift = 8 - layout.bitCount - static_cast<unsigned>(bit % 8);
          const std::uint32_t index = (row[bit / 8] >> shift) & ((1u << layout.bitCount) - 1u);
          if (index >= palette.size()) return IndexOutside(index, palette.size());
          out[x] = palette[index];
          break;
        }
        case 16:
          out[x] = FromPacked(Le16(row, 2 * x), layout);
          break;
        case 24:
          out[x] = game::Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
          break;
        // 32 bits, the only count left: the header readers and UnmaskedLayout refuse the others.
        default:
          out[x] = FromPacked(Le32(row, 4 * x), layout);
          break;
      }
    }
  }
  return picture;
}

}  // namespace

std::string BitmapFileTooLargeText(std::uint64_t size) {
  return "Bitmap file of " + std::to_string(size) + " bytes is larger than " +
         std::to_string(kLargestBitmapFile) + " bytes";
}

std::variant<Picture, std::string> DecodeBmp(std::span<const std::uint8_t> file) {
  auto headers = ReadHeaders(file);
  if (auto* error = std::get_if<std::string>(&headers)) return std::move(*error);
  const Layout& layout = std::get<Layout>(headers);

  std::vector<game::ColorRef> palette;
  std::uint64_t headersEnd = layout.masksEnd;
  if (layout.bitCount <= 8) {
    auto read = ReadPalette(file, layout);
    if (auto* error = std::get_if<std::string>(&read)) return std::move(*error);
    palette = std::move(std::get<std::vector<game::ColorRef>>(read));
    // Counts the entries really present, so pixels may follow a short palette at once. With a
    // 40-byte header and 16 colours the headers end at 54 + 64 = 118.
    headersEnd += palette.size() * (layout.core ? 3 : 4);
  }

  const std::uint64_t offset = Le32(file, 10);
  // A gap between headers and pixels is accepted and skipped.
  if (offset < headersEnd)
    return "Bitmap pixel offset " + std::to_string(offset) +
           " lies inside its headers, which end at " + std::to_string(headersEnd);
  // Keeps `file.size() - offset` from wrapping below. An offset equal to the size passes here and
  // fails later for want of data.
  if (offset > file.size())
    return "Bitmap pixel offset " + std::to_string(offset) + " lies past the end of the file (" +
           std::to_string(file.size()) + " bytes)";
  // Both sides are at most 4096, so none of these products can overflow.
  const auto width = static_cast<std::uint64_t>(layout.width);
  const auto height = static_cast<std::uint64_t>(layout.height);
  if (layout.compression == kBiRle8 || layout.compression == kBiRle4) {
    Picture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    // Run-length data means 4 or 8 bits, so a palette was read and has a first colour. Filling
    // with it settles the pixels the data passes over.
    picture.pixels.assign(width * height, palette.front());
    if (auto error = RleDecoder(file, offset, layout, palette, picture).Decode()) return *error;
    return picture;
  }
  // Must agree with the stride in DecodeRows, whose row reads rely on the size test that follows.
  const std::uint64_t stride = (width * layout.bitCount + 31) / 32 * 4;
  // Bytes after the last row are ignored.
  if (file.size() - offset < stride * height)
    return Truncated("the pixel data", offset + stride * height, file.size());
  return DecodeRows(file.subspan(offset, stride * height), layout, palette);
}

Picture PictureOf(const game::CaptureImage& capture) {
  // Tested before the row bytes, because a negative height cast to unsigned would become a huge
  // number.
  const bool sized = capture.width > 0 && capture.height > 0 && capture.width <= kMaxSide &&
                     capture.height <= kMaxSide;
  if (!sized || capture.rows.size() < game::RowStride(capture.width, capture.bitCount) *
                                          static_cast<std::uint64_t>(capture.height))
    return {};
  // `topDown` and `compression` keep their defaults, so the capture's rows are read as
  // uncompressed, bottom row first.
  Layout layout;
  layout.width = capture.width;
  layout.height = capture.height;
  layout.bitCount = static_cast<unsigned>(capture.bitCount);
  // Called as much for the channels it fills in as for its verdict; only the presence of an error
  // counts here.
  if (UnmaskedLayout(layout).has_value()) return {};
  std::vector<game::ColorRef> palette;
  // Four bytes to a colour, blue first; an incomplete entry at the end is dropped, so 10 bytes
  // give two colours.
  for (std::size_t at = 0; at + 4 <= capture.palette.size(); at += 4)
    palette.push_back(
        game::Rgb(capture.palette[at + 2], capture.palette[at + 1], capture.palette[at]));
  // An index beyond the capture's palette, even an empty one, comes back as text and so ends in
  // the default Picture.
  auto decoded = DecodeRows(capture.rows, layout, palette);
  if (auto* picture = std::get_if<Picture>(&decoded)) return std::move(*picture);
  return {};
}

}  // namespace vetlomar::skills
