/*
 * Turns the bytes of an animation file into palette indices and then into colours.
 * ReadDefAnimation walks the header and block tables into one flat list of frame offsets;
 * DecodeFrame takes that list with the same bytes, has ReadFrameHeader check the frame's geometry,
 * and fills a zeroed canvas row by row. In the run-length formats a RowWriter tracks how much of a
 * row or piece is laid, and the decoding loops stop when it is full. Nothing is kept between
 * calls, so the bytes and the animation passed must belong together.
 */
#include "gamefiles/def_animation.h"

#include <algorithm>

#include "gamefiles/byte_view.h"

namespace vetlomar::gamefiles {
namespace {

constexpr std::uint32_t kRawCode1 = 0xFF;  // format 1: raw indices follow
constexpr std::uint32_t kRawCode2 = 7;     // formats 2 and 3: raw indices follow
constexpr int kPieceWidth = 32;            // format 3 stores rows in pieces this wide

// The name ends at its first zero byte, and whatever follows that is dropped; a field without a
// zero is taken whole.
std::string Name(std::span<const std::uint8_t> bytes) {
  return {bytes.begin(), std::find(bytes.begin(), bytes.end(), 0)};
}

// Lays `length` pixels of one run at x within a row of `width`, refusing any
// that would run past the row's end.
class RowWriter {
 public:
  // Keeps a reference to `data` and a bare pointer into the canvas, so both must outlive the
  // writer and the canvas must not be resized meanwhile.
  RowWriter(const ByteView& data, std::uint8_t* row, std::uint32_t width, std::string rowName)
      : data_(data), row_(row), width_(width), rowName_(std::move(rowName)) {}

  bool Full() const { return x_ == width_; }

  void Run(std::uint8_t index, std::uint32_t length) {
    Room(length);
    std::fill_n(row_ + x_, length, index);
    x_ += length;
  }
  void Raw(std::uint64_t at, std::uint32_t length) {
    // The room in the row is checked here and the source bytes by Bytes, both before anything is
    // copied.
    Room(length);
    const auto bytes = data_.Bytes(at, length, rowName_ + "'s run of raw indices");
    std::copy(bytes.begin(), bytes.end(), row_ + x_);
    x_ += length;
  }

 private:
  // x_ never passes width_, so the subtraction cannot wrap. At x 30 of 32 a run of 2 fits, and a
  // run of 3 throws.
  void Room(std::uint32_t length) const {
    if (length > width_ - x_)
      data_.Fail(rowName_ + " overruns its width: a run of " + std::to_string(length) +
                 " pixels at x " + std::to_string(x_) + " of " + std::to_string(width_));
  }

  const ByteView& data_;
  std::uint8_t* row_;
  std::uint32_t width_;
  std::uint32_t x_ = 0;
  std::string rowName_;
};

// Format 1: (code, length-1) pairs; code 0xFF is followed by raw indices.
void DecodeRow1(const ByteView& data, std::uint64_t at, RowWriter& row, const std::string& name) {
  // The data has no end mark: only a full row ends the loop. A segment lays at least one pixel, so
  // each turn either makes progress or throws.
  while (!row.Full()) {
    const std::uint8_t code = data.U8(at, name + "'s segment code");
    // The stored byte 0 means 1 pixel and 255 means 256: the pair 5, 3 lays four pixels of index
    // 5.
    const std::uint32_t length = data.U8(at + 1, name + "'s segment length") + 1u;
    at += 2;
    if (code == kRawCode1) {
      row.Raw(at, length);
      at += length;
    } else {
      row.Run(code, length);
    }
  }
}

// Formats 2 and 3: one byte per segment, the code in the top 3 bits and the
// length less one in the low 5; code 7 is followed by raw indices.
void DecodeRow2(const ByteView& data, std::uint64_t at, RowWriter& row, const std::string& name) {
  while (!row.Full()) {
    const std::uint8_t segment = data.U8(at++, name + "'s segment");
    // 0x45 is 010 00101 in bits: code 2, six pixels of index 2. 0xE1 is 111 00001: code 7, so the
    // next two bytes are indices themselves. A plain run can therefore lay only indices 0 to 6;
    // higher ones have to come raw.
    const std::uint32_t code = segment >> 5;
    const std::uint32_t length = (segment & 31u) + 1u;
    if (code == kRawCode2) {
      row.Raw(at, length);
      at += length;
    } else {
      row.Run(static_cast<std::uint8_t>(code), length);
    }
  }
}

}  // namespace

DefAnimation ReadDefAnimation(std::span<const std::uint8_t> bytes) {
  const ByteView def(bytes, "");
  DefAnimation animation;
  animation.type = def.U32(0, "the type");
  animation.width = def.U32(4, "the width");
  animation.height = def.U32(8, "the height");
  const std::uint32_t blockCount = def.U32(12, "the block count");
  if (animation.width == 0 || animation.height == 0 || animation.width > kMostSide ||
      animation.height > kMostSide)
    def.Fail("its size " + std::to_string(animation.width) + "x" +
             std::to_string(animation.height) + " is not from 1 to " + std::to_string(kMostSide) +
             " on a side");
  if (blockCount == 0) def.Fail("it has no blocks of frames");
  const auto palette = def.Bytes(16, 256 * 3, "the palette");
  for (std::size_t i = 0; i < 256; ++i)
    animation.palette[i] = game::Rgb(palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]);

  std::uint64_t at = kDefHeaderSize;
  // Reading the palette has proved that the file holds these 784 bytes, so the subtraction cannot
  // wrap. The product is taken in 64 bits, where no 32-bit count can overflow it.
  if (std::uint64_t{blockCount} * kDefBlockHeaderSize > def.size() - at)
    def.Fail("the block count " + std::to_string(blockCount) + " needs more than the " +
             std::to_string(def.size() - at) + " bytes after the palette");
  for (std::uint32_t b = 0; b < blockCount; ++b) {
    const std::string block = "block " + std::to_string(b);
    const std::uint32_t id = def.U32(at, block + "'s id");
    const std::uint32_t frameCount = def.U32(at + 4, block + "'s frame count");
    // The last 8 bytes of the block header are not used, but they must be there, since the tables
    // start after them.
    def.Require(at + 8, 8, block + "'s header");
    at += kDefBlockHeaderSize;
    // All names come first, then all offsets, 17 bytes a frame: 3 frames take 51 bytes, with the
    // offsets starting 39 bytes in. Checking the whole table before the loop keeps a false count
    // from growing the list.
    const std::uint64_t tableSize = std::uint64_t{frameCount} * (kDefFrameNameSize + 4);
    if (!def.Holds(at, tableSize))
      def.Fail(block + "'s frame count " + std::to_string(frameCount) + " needs " +
               std::to_string(tableSize) + " bytes of names and offsets at offset " +
               std::to_string(at) + ", past the end at " + std::to_string(def.size()) + " bytes");
    const std::uint64_t offsets = at + std::uint64_t{frameCount} * kDefFrameNameSize;
    for (std::uint32_t f = 0; f < frameCount; ++f) {
      DefFrameRef frame;
      frame.block = id;
      frame.name = Name(def.Bytes(at + f * kDefFrameNameSize, kDefFrameNameSize, "a frame name"));
      frame.offset = def.U32(offsets + 4 * std::uint64_t{f}, "a frame offset");
      if (!def.Holds(frame.offset, kDefFrameHeaderSize))
        def.Fail(block + "'s frame " + std::to_string(f) + " is at offset " +
                 std::to_string(frame.offset) + ", too near the end at " +
                 std::to_string(def.size()) + " bytes for its 32-byte header");
      animation.frames.push_back(std::move(frame));
    }
    at += tableSize;
  }
  return animation;
}

FrameHeader ReadFrameHeader(std::span<const std::uint8_t> bytes, const DefAnimation& animation,
                            std::size_t index) {
  const ByteView def(bytes, "frame " + std::to_string(index));
  // An index past the list throws std::out_of_range here, not ExtractError.
  const std::uint64_t at = animation.frames.at(index).offset;
  FrameHeader h;
  h.dataSize = def.U32(at, "the data size");
  h.format = def.U32(at + 4, "the format");
  h.fullWidth = def.U32(at + 8, "the full width");
  h.fullHeight = def.U32(at + 12, "the full height");
  h.width = def.U32(at + 16, "the width");
  h.height = def.U32(at + 20, "the height");
  h.left = def.I32(at + 24, "the left margin");
  h.top = def.I32(at + 28, "the top margin");
  if (h.fullWidth > kMostSide || h.fullHeight > kMostSide)
    def.Fail("its full size " + std::to_string(h.fullWidth) + "x" + std::to_string(h.fullHeight) +
             " is more than " + std::to_string(kMostSide) + " on a side");
  // The margins are widened to 64 bits so that a huge width cannot wrap the sum. Left 10 and width
  // 50 fit a canvas 60 wide, but not one 59 wide. A frame without pixels passes.
  if (h.left < 0 || h.top < 0 || std::int64_t{h.left} + h.width > h.fullWidth ||
      std::int64_t{h.top} + h.height > h.fullHeight)
    def.Fail("its " + std::to_string(h.width) + "x" + std::to_string(h.height) + " pixels at (" +
             std::to_string(h.left) + ", " + std::to_string(h.top) + ") do not fit its " +
             std::to_string(h.fullWidth) + "x" + std::to_string(h.fullHeight) + " canvas");
  if (!def.Holds(at + kDefFrameHeaderSize, h.dataSize))
    def.Fail("its data size " + std::to_string(h.dataSize) + " at offset " +
             std::to_string(at + kDefFrameHeaderSize) + " runs past the end at " +
             std::to_string(def.size()) + " bytes");
  return h;
}

FrameCanvas DecodeFrame(std::span<const std::uint8_t> bytes, const DefAnimation& animation,
                        std::size_t index) {
  const std::string frame = "frame " + std::to_string(index);
  const ByteView def(bytes, frame);
  const FrameHeader h = ReadFrameHeader(bytes, animation, index);
  // ReadFrameHeader has already refused an index out of range, so plain indexing is enough.
  const std::uint64_t at = animation.frames[index].offset;
  const std::uint32_t dataSize = h.dataSize, format = h.format;
  const std::uint32_t fullWidth = h.fullWidth, fullHeight = h.fullHeight;
  const std::uint32_t width = h.width, height = h.height;
  const std::uint32_t left = static_cast<std::uint32_t>(h.left);
  const std::uint32_t top = static_cast<std::uint32_t>(h.top);
  // Offsets in the row tables count from here, after the frame's header. subspan checks nothing
  // itself and relies on ReadFrameHeader having found the data size within the file.
  const ByteView data(bytes.subspan(static_cast<std::size_t>(at + kDefFrameHeaderSize), dataSize),
                      frame + "'s data");

  FrameCanvas canvas{static_cast<int>(fullWidth), static_cast<int>(fullHeight), {}};
  canvas.indices.assign(std::size_t{fullWidth} * fullHeight, 0);
  // On a canvas 60 wide with top 3 and left 5, row 2 starts at index (3 + 2) * 60 + 5 = 305.
  const auto rowStart = [&](std::uint32_t y) {
    return canvas.indices.data() + (std::size_t{top} + y) * fullWidth + left;
  };
  const auto rowName = [](std::uint32_t y) { return "row " + std::to_string(y); };

  switch (format) {
    case 0: {
      const auto pixels =
          data.Bytes(0, std::uint64_t{width} * height, "the block of width x height pixels");
      for (std::uint32_t y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + std::size_t{y} * width, width, rowStart(y));
      break;
    }
    case 1:
      // A row may start anywhere in the data, as its offset is not held to the end of this table;
      // a bad one shows only when a read or a run fails.
      data.Require(0, std::uint64_t{height} * 4, "the table of row offsets");
      for (std::uint32_t y = 0; y < height; ++y) {
        RowWriter row(data, rowStart(y), width, rowName(y));
        DecodeRow1(data, data.U32(4 * std::uint64_t{y}, "a row offset"), row, rowName(y));
      }
      break;
    case 2:
      data.Require(0, std::uint64_t{height} * 2, "the table of row offsets");
      for (std::uint32_t y = 0; y < height; ++y) {
        RowWriter row(data, rowStart(y), width, rowName(y));
        DecodeRow2(data, data.U16(2 * std::uint64_t{y}, "a row offset"), row, rowName(y));
      }
      break;
    case 3: {
      // Rows in pieces of 32, each with its offset in the table; a narrower
      // last piece still has one.
      const std::uint32_t pieces = (width + kPieceWidth - 1) / kPieceWidth;
      // The piece count is rounded up: a width of 70 gives 3 pieces, so 6 bytes of offsets a row,
      // and row 2's begin at byte 12.
      data.Require(0, std::uint64_t{height} * pieces * 2, "the table of piece offsets");
      for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint64_t firstAt = 2 * std::uint64_t{y} * pieces;
        if (width % kPieceWidth != 0) {
          // The pieces of a row lie one after the other, and a segment may run
          // on from one into the next: the row is read whole from its first.
          RowWriter row(data, rowStart(y), width, rowName(y));
          DecodeRow2(data, data.U16(firstAt, "a piece offset"), row, rowName(y));
          continue;
        }
        // Here the width is a multiple of 32, and each piece is decoded from its own offset. Its
        // writer is only 32 wide, so a segment that ran on into the next piece would throw.
        for (std::uint32_t p = 0; p < pieces; ++p) {
          const std::string name = rowName(y) + " piece " + std::to_string(p);
          RowWriter row(data, rowStart(y) + std::size_t{p} * kPieceWidth, kPieceWidth, name);
          DecodeRow2(data, data.U16(firstAt + 2 * p, "a piece offset"), row, name);
        }
      }
      break;
    }
    default:
      def.Fail("its format " + std::to_string(format) + " is none of 0, 1, 2 and 3");
  }
  return canvas;
}

std::vector<game::ColorRef> CanvasColors(const FrameCanvas& canvas,
                                         const std::array<game::ColorRef, 256>& palette,
                                         bool rgb565) {
  std::vector<game::ColorRef> colors;
  colors.reserve(canvas.indices.size());
  // An index is one byte, so it cannot pass the palette's 256 entries. The colours keep the
  // canvas's row order.
  for (std::uint8_t index : canvas.indices)
    colors.push_back(rgb565 ? game::To565(palette[index]) : palette[index]);
  return colors;
}

}  // namespace vetlomar::gamefiles
