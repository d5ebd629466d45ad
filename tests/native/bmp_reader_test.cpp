/*
 * Checks that bitmap bytes decode to exact pixels, or to an exact error text when they are
 * malformed. Files come from the test writer or are typed out byte by byte, and many are then
 * spoilt by overwriting a header field at a named offset. DecodeBmp returns either a Picture or a
 * string, and two small helpers unwrap that result so that the unexpected outcome shows up
 * readably in a failure. Expected pictures list their top row first, whatever order the file
 * stores its rows in. Captures are also compared by two routes, straight from their rows and
 * through an encoded file.
 */
#include "skills/bmp_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "skills/bmp_writer.h"
#include "tests/support/bmp_test_writer.h"
#include "training/icon_art.h"

namespace vetlomar::skills {
namespace {

using namespace vetlomar::skills::testing;
using Bytes = std::vector<std::uint8_t>;

// Gives a successful decode a text of its own, so comparing it with an expected error fails
// readably instead of throwing. The same text lets a test assert success, as in "(decoded a 6 by 2
// picture)", and see the reader's reason if it was refused.
std::string ErrorOf(const std::variant<Picture, std::string>& result) {
  const auto* error = std::get_if<std::string>(&result);
  return error != nullptr
             ? *error
             : "(decoded a " + std::to_string(std::get<Picture>(result).width) + " by " +
                   std::to_string(std::get<Picture>(result).height) + " picture)";
}

// Decoded, or a failed assertion with the reader's text.
Picture Decoded(const Bytes& file) {
  auto result = DecodeBmp(file);
  if (auto* error = std::get_if<std::string>(&result)) {
    // ADD_FAILURE records the failure and lets the function go on; the fatal ASSERT macros cannot
    // be used in a function that returns a value.
    ADD_FAILURE() << *error;
    return {};
  }
  // The move takes the pixels out of the variant without copying them, which matters for the 4096
  // by 4096 picture below.
  return std::get<Picture>(std::move(result));
}

// Puts the written colours into the reader's own type, so that one comparison covers width, height
// and every pixel.
Picture KnownAsPicture(const KnownPicture& known) {
  return Picture{known.width, known.height, known.colors};
}

// Height 1 cannot reveal a wrong row order, since it has one row; heights 2 and 44 can. At 1 bit,
// width 45 fills five bytes and five bits of a sixth.
TEST(BmpReader, EveryAcceptedFormDecodesToTheWrittenColours) {
  // Width 1, 3 and 45 leave 3, 1 and 3 bytes of padding at 8 bits and every
  // sub-byte tail at 1 and 4 bits.
  for (const BmpForm& form : AcceptedForms())
    for (const int width : {1, 3, 45})
      for (const int height : {1, 2, 44}) {
        // The same known picture is both the writer's input and the expected answer, so its
        // colours must be ones the form can store without loss.
        const KnownPicture known = PictureFor(form, width, height);
        EXPECT_EQ(Decoded(WritePicture(form, known)), KnownAsPicture(known))
            << form.Name() << " " << width << "x" << height;
      }
}

// A capture's pixels read from its rows are what its file decodes to, at
// every bit count a display gives it: a palette at 8 bits, 5-5-5 at 16.
TEST(BmpReader, ACapturesPixelsAreThoseOfItsFile) {
  // The two routes must agree at each depth, because a capture's cells may be read from its rows
  // while its file is what stays on disk.
  for (const int bitCount : {8, 16, 24, 32})
    for (const int width : {1, 3, 285}) {
      // Palette and rows start empty. The palette is filled at 8 bits only, with 256 entries of 4
      // bytes whose three channels run differently: entry 37 gives 37, 218 and 3 (259 cut to a
      // byte), so swapped channels would show.
      game::CaptureImage capture{width, 7, bitCount, {}, {}};
      if (bitCount == 8)
        for (int entry = 0; entry < 256; ++entry)
          capture.palette.insert(capture.palette.end(),
                                 {std::uint8_t(entry), std::uint8_t(255 - entry),
                                  std::uint8_t(entry * 7), 0});
      // The buffer is sized in whole strides, as a row's stride can be longer than its pixels.
      capture.rows.resize(game::RowStride(width, bitCount) * 7u);
      // The multiplier is odd, so the low byte takes 256 different values before it repeats; byte
      // 2, for example, becomes 279 - 256 = 23. Bytes beyond a row's last pixel are filled too, so
      // taking them for pixels would change the result.
      for (std::size_t at = 0; at < capture.rows.size(); ++at)
        capture.rows[at] = static_cast<std::uint8_t>(at * 131 + 17);
      EXPECT_EQ(PictureOf(capture), Decoded(EncodeBmp(capture))) << bitCount << " bits, " << width;
    }
}

// A capture that holds no pixels, or fewer than its size, names no cell.
TEST(BmpReader, ACaptureWithoutAllItsPixelsIsAnEmptyPicture) {
  // At 32 bits a row is 1140 bytes, so 190 rows need 216600 and the buffer holds 215460, exactly
  // one row short. The answer is a wholly empty picture, not the 189 rows that are there.
  game::CaptureImage cut{285, 190, 32, {}, std::vector<std::uint8_t>(285 * 4 * 189)};
  EXPECT_EQ(PictureOf(cut), Picture{});
  EXPECT_EQ(PictureOf(game::CaptureImage{}), Picture{});
  // Four pixels of 12 bits take 6 bytes, 8 with padding, so 64 bytes are more than enough for four
  // rows. What makes this picture empty is the bit count, not a lack of data.
  game::CaptureImage twelveBits{4, 4, 12, {}, std::vector<std::uint8_t>(64)};
  EXPECT_EQ(PictureOf(twelveBits), Picture{});
}

// The bytes are typed out rather than made by the test writer, so a mistake shared by writer and
// reader would still show. The 0xEE padding would turn up as a wrong colour if it were read as
// pixels.
TEST(BmpReader, BothRowOrdersAndPaddingOfAHandWrittenFile) {
  // 2 by 2 at 24 bits: rows of 6 bytes padded to 8. Blue, green, red per pixel.
  Bytes bottomUp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0,
                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                    // stored first: the bottom row, red then green
                    0, 0, 255, 0, 255, 0, 0xEE, 0xEE,
                    // then the top row, blue then white
                    255, 0, 0, 255, 255, 255, 0xEE, 0xEE};
  // The top row, blue and white, comes first here although the file stores it second.
  const Picture expected{
      2,
      2,
      {game::Rgb(0, 0, 255), game::Rgb(255, 255, 255), game::Rgb(255, 0, 0), game::Rgb(0, 255, 0)}};
  EXPECT_EQ(Decoded(bottomUp), expected);

  Bytes topDown = bottomUp;
  // A negative height marks rows stored top first. The pixel bytes stay as they are, so the same
  // file now shows its two rows exchanged.
  Put32At(topDown, kAtHeight, static_cast<std::uint32_t>(-2));
  const Picture flipped{
      2, 2, {expected.pixels[2], expected.pixels[3], expected.pixels[0], expected.pixels[1]}};
  EXPECT_EQ(Decoded(topDown), flipped);
}

// Five-bit channels are shifted left by 3 and six-bit ones by 2, with the low bits left at zero,
// so full white is 248, 252, 248 and not 255. The stored 0x0821 holds 1 in each channel and gives
// 8, 4, 8. Without masks, 16 bits are read as 5-5-5.
TEST(BmpReader, SixteenBitChannelsAreShiftedUpAsADisplayShowsThem) {
  const struct {
    Masks masks;
    std::uint32_t stored;
    game::ColorRef expected;
  } cases[] = {
      {Masks::k565, 0xFFFF, game::Rgb(248, 252, 248)},
      {Masks::k565, 0xF800, game::Rgb(248, 0, 0)},
      {Masks::k565, 0x07E0, game::Rgb(0, 252, 0)},
      {Masks::k565, 0x001F, game::Rgb(0, 0, 248)},
      {Masks::k565, 0x0821, game::Rgb(8, 4, 8)},
      {Masks::k555, 0x7FFF, game::Rgb(248, 248, 248)},
      {Masks::k555, 0x0421, game::Rgb(8, 8, 8)},
      {Masks::kNone, 0x7C00, game::Rgb(248, 0, 0)},
      // The top bit of a 5-5-5 pixel is not part of any channel.
      {Masks::kNone, 0x8000, game::Rgb(0, 0, 0)},
      {Masks::k555, 0x83E0, game::Rgb(0, 248, 0)},
  };
  for (const auto& c : cases) {
    const BmpForm form{.bitCount = 16, .masks = c.masks};
    // One pixel needs no palette, and the callback hands over the stored value as it is, so no
    // packing by the writer can hide a reader's mistake.
    const Picture picture = Decoded(WriteBmp(form, 1, 1, {}, [&](int, int) { return c.stored; }));
    EXPECT_EQ(picture.PixelAt(0, 0), c.expected) << std::hex << c.stored;
  }
}

// For scaling, 0x49 under 3-3-2 holds 2, 2 and 1: 2 * 255 / 7 rounds to 73 and 1 * 255 / 3 is 85.
// For wide channels, the 10-bit green 0x200 loses its two low bits and becomes 0x80.
TEST(BmpReader, AnyContiguousMasksBringEachChannelToEightBits) {
  // Five and six bits are shifted up, wider channels keep their top 8 bits,
  // other narrower ones are scaled so that all ones is 255.
  const struct {
    const char* name;
    unsigned bitCount;
    std::uint32_t red, green, blue;
    // May have bits outside the three masks, which must not affect the colour: 0xFFFF0821 under
    // 5-6-5 at 32 bits still gives 8, 4, 8.
    std::uint32_t stored;
    game::ColorRef expected;
  } cases[] = {
      {"4-4-4", 16, 0x0F00, 0x00F0, 0x000F, 0x0F80, game::Rgb(255, 136, 0)},
      {"3-3-2", 16, 0xE0, 0x1C, 0x03, 0xFF, game::Rgb(255, 255, 255)},
      {"3-3-2 halfway", 16, 0xE0, 0x1C, 0x03, 0x49, game::Rgb(73, 73, 85)},
      {"one bit each", 16, 0x4, 0x2, 0x1, 0x5, game::Rgb(255, 0, 255)},
      {"5-6-5 blue first", 16, 0x001F, 0x07E0, 0xF800, 0x001F, game::Rgb(248, 0, 0)},
      {"6-5-5", 16, 0xFC00, 0x03E0, 0x001F, 0x8000, game::Rgb(128, 0, 0)},
      {"7-bit red", 16, 0x7F00, 0x00F0, 0x000F, 0x7F00, game::Rgb(255, 0, 0)},
      {"8-8-8 in RGBA order", 32, 0x0000FF, 0x00FF00, 0xFF0000, 0x00332211,
       game::Rgb(0x11, 0x22, 0x33)},
      {"10-10-10", 32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0x3FF80001,
       game::Rgb(0xFF, 0x80, 0x00)},
      {"16-bit red", 32, 0xFFFF0000, 0x0000FF00, 0x000000FF, 0xABCD1234,
       game::Rgb(0xAB, 0x12, 0x34)},
      {"5-6-5 at 32 bits", 32, 0xF800, 0x07E0, 0x001F, 0xFFFF0821, game::Rgb(8, 4, 8)},
  };
  for (const auto& c : cases) {
    // The form's own masks only make the writer leave room for mask fields; their values are
    // replaced below before the file is decoded.
    const BmpForm form{.bitCount = c.bitCount,
                       .masks = c.bitCount == 16 ? Masks::k565 : Masks::k888};
    Bytes file = WriteBmp(form, 1, 1, {}, [&](int, int) { return c.stored; });
    // Red, green and blue masks are consecutive 4-byte fields in that order, wherever their bits
    // lie within the pixel.
    Put32At(file, kAtMasks, c.red);
    Put32At(file, kAtMasks + 4, c.green);
    Put32At(file, kAtMasks + 8, c.blue);
    EXPECT_EQ(Decoded(file).PixelAt(0, 0), c.expected) << c.name;
  }
}

// The parts add up to the sizes in the headers: 14 + 64 = 78, two palette entries bring the pixel
// offset to 86, and one padded row of 4 bytes ends the file at 90.
TEST(BmpReader, AHandWrittenOs2FileDecodes) {
  // 3 by 1 at 8 bits, two colours: a 64-byte header, a palette of 4-byte
  // entries (blue, green, red, 0), the row padded to 4 bytes.
  Bytes file = {'B', 'M', 90, 0, 0, 0, 0, 0, 0, 0, 86, 0, 0, 0,              // file header
                64, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0,  // size to compression
                4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};  // to colours used
  // The typed bytes stop at 54, after the 40 bytes this header has in common with the Windows one,
  // so 24 zero bytes are added here.
  file.resize(14 + 64, 0);  // the OS/2 fields: units, recording, rendering and so on, all 0
  // Entry 0 becomes red 0x10, green 0x20, blue 0x30 and entry 1 becomes 1, 2, 3, since blue is
  // stored first.
  for (const std::uint8_t byte : {0x30, 0x20, 0x10, 0x00, 0x03, 0x02, 0x01, 0x00}) file.push_back(byte);
  for (const std::uint8_t byte : {1, 0, 1, 0xEE}) file.push_back(byte);
  // Guards the hand count: a slip in the bytes above stops the test here instead of looking like a
  // reader's error.
  ASSERT_EQ(file.size(), 90u);
  EXPECT_EQ(Decoded(file),
            (Picture{3, 1, {game::Rgb(1, 2, 3), game::Rgb(0x10, 0x20, 0x30), game::Rgb(1, 2, 3)}}));
}

// Run-length encoded files, written byte by byte; `indices` are the expected
// palette indices, top row first.
struct RleCase {
  const char* name;
  // Chooses the encoding as well as the palette: 8 goes with RLE8 and 4 with RLE4.
  unsigned bitCount;
  int width, height;
  // The encoded stream alone; the writer adds headers and palette. Rows are encoded from the
  // bottom up, the reverse of the order in `indices`.
  Bytes data;
  // Needs width times height entries. Pixels that the stream skips are expected as index 0.
  std::vector<unsigned> indices;
};

// In the 5 by 3 case, the end of line leads to the middle row at x 0, the delta (1, 1) to the top
// row at x 1, and three pixels of 6 make that row 0 6 6 6 0. A delta may also stop exactly at the
// row's end: in the 3 by 2 case x becomes 3, and the end of line then starts the next row.
TEST(BmpReader, RunLengthEncodedFilesDecodeToTheirExactPixels) {
  const std::vector<RleCase> cases = {
      {"RLE8: a run, indices as they are with their pad byte, end of line, end of picture",
       8, 4, 2,
       {1, 2, 0, 3, 3, 1, 2, 0, 0, 0,  // bottom row: 2, then 3 1 2 and a pad
        4, 5, 0, 1},                    // top row: 5 four times
       {5, 5, 5, 5, 2, 3, 1, 2}},
      {"RLE8: an early end of line and a delta skip pixels",
       8, 5, 3,
       {2, 4, 0, 0,        // bottom row: 4 4, the rest skipped
        0, 2, 1, 1,        // a delta over the middle row and one pixel
        3, 6, 0, 1},       // 6 6 6, then the end
       {0, 6, 6, 6, 0, 0, 0, 0, 0, 0, 4, 4, 0, 0, 0}},
      {"RLE8: an early end of picture", 8, 2, 2, {2, 3, 0, 1}, {0, 0, 3, 3}},
      {"RLE8: a delta to the end of the row, then the next row", 8, 3, 2,
       {1, 7, 0, 2, 2, 0, 0, 0, 3, 7, 0, 1}, {7, 7, 7, 7, 0, 0}},
      {"RLE4: a run alternates the two halves", 4, 5, 1, {5, 0x12, 0, 1}, {1, 2, 1, 2, 1}},
      {"RLE4: odd counts of indices as they are, padded to even bytes", 4, 6, 2,
       {0, 3, 0x34, 0x50,              // 3 4 5 in two bytes
        3, 0x67, 0, 0,                 // 6 7 6, end of line
        0, 5, 0x12, 0x34, 0x50, 0x00,  // 1 to 5 in three bytes and a pad
        0, 1},
       {1, 2, 3, 4, 5, 0, 3, 4, 5, 6, 7, 6}},
      {"RLE4: a delta", 4, 4, 1, {0, 2, 3, 0, 1, 0xF0, 0, 1}, {0, 0, 0, 15}},
  };
  for (const RleCase& c : cases) {
    // The 8-bit streams use indices up to 7, while the 4-bit delta case uses 15 and so needs all
    // 16 colours.
    const std::vector<game::ColorRef> palette = TestPalette(c.bitCount == 8 ? 8 : 16);
    Picture expected{c.width, c.height, {}};
    for (const unsigned index : c.indices) expected.pixels.push_back(palette[index]);
    EXPECT_EQ(Decoded(WriteRleBmp(c.bitCount, c.width, c.height, palette, c.data)), expected)
        << c.name;
    // The last argument asks for a 64-byte header. The same stream must give the same pixels, so
    // the header's size may change only where the palette and data are found.
    EXPECT_EQ(Decoded(WriteRleBmp(c.bitCount, c.width, c.height, palette, c.data, 64)), expected)
        << c.name << ", OS/2 header";
  }
}

// The sizes in the truncation texts say how far the next piece of the stream would reach. Without
// an end of picture, the six bytes end at 92 and the reader wants another pair, hence 94. Three
// indices cut after two need 86 + 2 + 3 and a pad byte, hence 92. Deltas and runs are refused
// where they leave the picture, never clipped.
TEST(BmpReader, BadRunLengthDataIsRefusedWithItsReason) {
  const std::vector<game::ColorRef> palette = TestPalette(8);
  // 4 by 2 at 8 bits: the headers and palette end at 86.
  const struct {
    const char* name;
    unsigned bitCount;
    Bytes data;
    std::string text;
  } cases[] = {
      {"a run past the row", 8, {3, 1, 2, 1, 0, 1},
       "Bitmap RLE8 run of 2 pixels at x 3 overruns its row of 4 pixels"},
      {"indices past the row", 8, {2, 1, 0, 3, 1, 1, 1, 0, 0, 1},
       "Bitmap RLE8 run of 3 pixels at x 2 overruns its row of 4 pixels"},
      {"a RLE4 run past the row", 4, {5, 0x11, 0, 1},
       "Bitmap RLE4 run of 5 pixels at x 0 overruns its row of 4 pixels"},
      {"a delta past the row", 8, {0, 2, 5, 0, 0, 1},
       "Bitmap RLE8 delta of (5, 0) from (0, 0) leaves the picture of 4 by 2"},
      {"a delta past the last row", 8, {0, 2, 0, 3, 0, 1},
       "Bitmap RLE8 delta of (0, 3) from (0, 0) leaves the picture of 4 by 2"},
      {"a delta into the row after the last", 8, {0, 2, 1, 2, 0, 1},
       "Bitmap RLE8 delta of (1, 2) from (0, 0) leaves the picture of 4 by 2"},
      {"a run after the last row", 8, {0, 0, 0, 0, 1, 1, 0, 1},
       "Bitmap RLE8 data goes on past its last row"},
      {"an end of line after the last row", 8, {0, 0, 0, 0, 0, 0, 0, 1},
       "Bitmap RLE8 data goes on past its last row"},
      {"no end of picture", 8, {4, 1, 0, 0, 4, 1},
       "Bitmap file is truncated: the RLE8 data needs 94 bytes, the file has 92"},
      {"a pair cut in half", 8, {4, 1, 0},
       "Bitmap file is truncated: the RLE8 data needs 90 bytes, the file has 89"},
      {"a delta cut short", 8, {0, 2, 1},
       "Bitmap file is truncated: the RLE8 data needs 90 bytes, the file has 89"},
      {"indices cut short", 8, {0, 3, 1, 1},
       "Bitmap file is truncated: the RLE8 data needs 92 bytes, the file has 90"},
      {"indices without their pad byte", 8, {0, 3, 1, 1, 1},
       "Bitmap file is truncated: the RLE8 data needs 92 bytes, the file has 91"},
      {"a run beyond the palette", 8, {1, 8, 0, 1},
       "Bitmap colour index 8 is outside its palette of 8 colours"},
      {"an index as it is beyond the palette", 8, {0, 3, 1, 9, 1, 0, 0, 1},
       "Bitmap colour index 9 is outside its palette of 8 colours"},
  };
  for (const auto& c : cases) {
    // The two cases about indices 8 and 9 rely on the 8-bit palette having exactly 8 colours.
    const std::vector<game::ColorRef> colours = TestPalette(c.bitCount == 8 ? 8 : 16);
    EXPECT_EQ(ErrorOf(DecodeBmp(WriteRleBmp(c.bitCount, 4, 2, colours, c.data))), c.text)
        << c.name;
  }

  // The stream is only an end of picture, which is valid in itself, so the refusals from here on
  // come from the header fields alone.
  Bytes topDown = WriteRleBmp(8, 4, 2, palette, {0, 1});
  Put32At(topDown, kAtHeight, static_cast<std::uint32_t>(-2));
  EXPECT_EQ(ErrorOf(DecodeBmp(topDown)), "Bitmap compression RLE8 cannot be stored top-down");
  Bytes rle8AtFour = WriteRleBmp(4, 4, 2, TestPalette(16), {0, 1});
  // Compression 1 is RLE8 and 2 is RLE4. Each is put into a file of the other's bit count, so the
  // two fields contradict each other.
  Put32At(rle8AtFour, kAtCompression, 1);
  EXPECT_EQ(ErrorOf(DecodeBmp(rle8AtFour)), "Bitmap compression RLE8 needs 8 bits per pixel, not 4");
  Bytes rle4AtEight = WriteRleBmp(8, 4, 2, palette, {0, 1});
  Put32At(rle4AtEight, kAtCompression, 2);
  EXPECT_EQ(ErrorOf(DecodeBmp(rle4AtEight)), "Bitmap compression RLE4 needs 4 bits per pixel, not 8");
}

TEST(BmpReader, EveryTruncationOfRunLengthDataIsRefused) {
  // Holds each kind of piece: indices as they are (3 4 5), a run (6 7 6), an end of line, a delta
  // of one pixel, a run (1 2) and the end of picture. A cut can therefore fall inside any of them.
  const Bytes data = {0, 3, 0x34, 0x50, 3, 0x67, 0, 0, 0, 2, 1, 0, 2, 0x12, 0, 1};
  const Bytes whole = WriteRleBmp(4, 6, 2, TestPalette(16), data);
  // Proves that the uncut file is good; otherwise the loop could pass because every prefix was
  // refused for some other reason.
  ASSERT_EQ(ErrorOf(DecodeBmp(whole)), "(decoded a 6 by 2 picture)");
  // Stops one byte short of the whole file. Even that longest prefix must fail, as it holds only
  // half of the end-of-picture pair.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    ASSERT_TRUE(std::holds_alternative<std::string>(DecodeBmp(prefix))) << length;
  }
}

TEST(BmpReader, SidesAndFileSizeAreCappedBeforeAnythingLargeIsMade) {
  // The largest sides decode where the data allows: a 4096 by 4096 RLE8
  // picture of one run and an end of picture, all the palette's first colour.
  const std::vector<game::ColorRef> palette = TestPalette(2);
  // The single pixel is the first one of the bottom row, so it appears at y 4095, and the other
  // 16777215 keep index 0. Four bytes of data are enough for a picture this large, so the file's
  // size puts no bound on the memory needed; the cap on the sides does.
  const Picture largest = Decoded(WriteRleBmp(8, 4096, 4096, palette, {1, 1, 0, 1}));
  ASSERT_EQ(largest.pixels.size(), 4096u * 4096u);
  EXPECT_EQ(largest.PixelAt(0, 4095), palette[1]);
  EXPECT_EQ(largest.PixelAt(1, 4095), palette[0]);
  EXPECT_EQ(largest.PixelAt(4095, 0), palette[0]);
  // Each side is taken one past the limit while the other is 1, so it is the single side that is
  // refused and not the number of pixels.
  EXPECT_EQ(ErrorOf(DecodeBmp(WriteRleBmp(8, 4097, 1, palette, {0, 1}))),
            "Bitmap of 4097 by 1 pixels is larger than 4096 on a side");
  EXPECT_EQ(ErrorOf(DecodeBmp(WriteRleBmp(8, 1, 4097, palette, {0, 1}))),
            "Bitmap of 1 by 4097 pixels is larger than 4096 on a side");

  // Bytes after the pixels are allowed up to the file cap, and one more is not.
  const BmpForm form{.bitCount = 8, .colorsUsed = 4};
  Bytes file = WritePicture(form, PictureFor(form, 3, 2));
  // Zeros fill the file up to exactly the cap, which still passes; the byte added next makes the
  // difference.
  file.resize(kLargestBitmapFile, 0);
  EXPECT_EQ(ErrorOf(DecodeBmp(file)), "(decoded a 3 by 2 picture)");
  file.push_back(0);
  EXPECT_EQ(ErrorOf(DecodeBmp(file)), "Bitmap file of 16777217 bytes is larger than 16777216 bytes");
  // The size comes first: such a file need not even be read to its start.
  file[0] = 'X';
  // The file now breaks two rules, its size and its signature, and the text must be the one about
  // size. This also ties the shared text function to the reader's own message.
  EXPECT_EQ(ErrorOf(DecodeBmp(file)), BitmapFileTooLargeText(16777217));
}

TEST(BmpReader, AFiveSixFiveIconReadsAsASixteenBitDisplayShowsIt) {
  // Takes a real icon of the training game through a 16-bit file, to show that reading it loses
  // exactly the low bits that a 5-6-5 display loses.
  const training::IconPixels icon = training::SkillIcon(14, 1);
  const BmpForm form{.bitCount = 16, .masks = Masks::k565};
  const Picture picture = Decoded(WriteBmp(form, 44, 44, {}, [&](int x, int y) {
    // The icon is a flat array of 44 by 44 with its top row first, so pixel (x, y) is at y * 44 +
    // x; (2, 1) is entry 46.
    return Pack(icon[static_cast<std::size_t>(y * 44 + x)], form);
  }));
  // Must be fatal, because the loop below indexes both arrays by the icon's size.
  ASSERT_EQ(picture.pixels.size(), icon.size());
  for (std::size_t i = 0; i < icon.size(); ++i)
    ASSERT_EQ(picture.pixels[i], game::To565(icon[i])) << "pixel " << i;
}

TEST(BmpReader, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
  // Each prefix is copied into a buffer of its own size, so that AddressSanitizer
  // sees any read past it.
  for (const BmpForm& form : AcceptedForms()) {
    const Bytes whole = WritePicture(form, PictureFor(form, 3, 2));
    // Every length from an empty file to one byte less than the whole is tried. At 8 bits that
    // last missing byte is padding, and the file is still refused: a row counts with its padding.
    for (std::size_t length = 0; length < whole.size(); ++length) {
      const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
      const auto result = DecodeBmp(prefix);
      ASSERT_TRUE(std::holds_alternative<std::string>(result)) << form.Name() << " " << length;
    }
  }
}

// The cuts follow the order in which the parts are read. With 17 bytes the header's own size
// field, which ends at 18, is incomplete; with 30 that size is known, so the text can ask for 14 +
// 40 = 54. Under two bytes there is no signature, and the general text is given.
TEST(BmpReader, TruncationNamesThePartThatIsCut) {
  const BmpForm form{.bitCount = 8, .colorsUsed = 4};
  const Bytes whole = WritePicture(form, PictureFor(form, 3, 2));  // 54 + 16 + 2 * 4 bytes
  const BmpForm masked{.bitCount = 16, .masks = Masks::k565};
  // Three 4-byte masks follow the 54 bytes of headers, which gives the 66 in the text.
  const Bytes withMasks = WritePicture(masked, PictureFor(masked, 3, 2));
  const struct {
    // Points at one of the two files above, so the table holds no copies; they must outlive it.
    const Bytes* file;
    std::size_t length;
    const char* text;
  } cases[] = {
      {&whole, 0, kBitmapNotValidText},
      {&whole, 1, kBitmapNotValidText},
      {&whole, 17, "Bitmap file is truncated: the file header needs 18 bytes, the file has 17"},
      {&whole, 30,
       "Bitmap file is truncated: the information header needs 54 bytes, the file has 30"},
      {&withMasks, 60,
       "Bitmap file is truncated: the colour masks needs 66 bytes, the file has 60"},
      {&whole, 60, "Bitmap file is truncated: the palette needs 70 bytes, the file has 60"},
      {&whole, 77, "Bitmap file is truncated: the pixel data needs 78 bytes, the file has 77"},
  };
  for (const auto& c : cases) {
    const Bytes prefix(c.file->begin(), c.file->begin() + static_cast<std::ptrdiff_t>(c.length));
    EXPECT_EQ(ErrorOf(DecodeBmp(prefix)), c.text) << c.length;
  }
}

// One way of breaking a file: a well-formed file of `form` is written, `spoil` changes it in
// place, and the reader must answer with exactly `text`.
struct BadFile {
  const char* name;
  BmpForm form;
  std::function<void(Bytes&)> spoil;
  std::string text;
};

// Where a file breaks several rules, the expected text also fixes which check comes first.
// Changing the order of the reader's checks can therefore fail cases here even though each file is
// still refused.
TEST(BmpReader, BadFilesAreRefusedWithTheirReason) {
  // 3 by 2 at 8 bits with 4 colours: headers and palette end at 70, the file at 78.
  const BmpForm paletted{.bitCount = 8, .colorsUsed = 4};
  // One colour at 1 bit leaves index 1 outside the palette, the only way a 1-bit pixel can be out
  // of range.
  const BmpForm oneBit{.bitCount = 1, .colorsUsed = 1};
  const BmpForm fiveSixFive{.bitCount = 16, .masks = Masks::k565};
  // The 124-byte header has a fourth mask, for alpha, 12 bytes after the red one. It must not
  // overlap the colours either: 0x8000 is already red's top bit.
  const BmpForm fiveSixFiveV5{.bitCount = 16, .headerSize = 124, .masks = Masks::k565};
  const BmpForm trueColour{.bitCount = 32, .masks = Masks::k888};
  // The same compression numbers mean other things under this header: 3 is Huffman coding and 4 is
  // RLE24, where the 40-byte header has colour masks and JPEG.
  const BmpForm os2{.bitCount = 24, .headerSize = 64};
  const auto field32 = [](std::size_t at, std::uint32_t value) {
    // Captures by value, because the returned function runs in the loop below, after the arguments
    // of this call are gone.
    return [=](Bytes& file) { Put32At(file, at, value); };
  };
  // Planes and bit count are neighbouring 2-byte fields, so writing 4 bytes to either would damage
  // what follows it.
  const auto field16 = [](std::size_t at, std::uint32_t value) {
    return [=](Bytes& file) { Put16At(file, at, value); };
  };
  // Overwrites all three masks together. With green 0x0FE0 beside red 0xF800 the shared bit 0x0800
  // is what the text reports; green 0x05E0 has a gap at bit 9 and so is not one run.
  const auto masks = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return [=](Bytes& file) {
      Put32At(file, kAtMasks, r);
      Put32At(file, kAtMasks + 4, g);
      Put32At(file, kAtMasks + 8, b);
    };
  };
  const std::vector<BadFile> cases = {
      {"not BM", paletted, [](Bytes& f) { f[1] = 'A'; }, kBitmapNotValidText},
      {"lower-case bm", paletted,
       [](Bytes& f) {
         // The signature is case-sensitive, so both letters are changed to show that "bm" is no
         // substitute.
         f[0] = 'b';
         f[1] = 'm';
       },
       kBitmapNotValidText},
      {"short OS/2 header of 16 bytes", paletted, field32(kAtHeaderSize, 16),
       "Bitmap information header of 16 bytes is not supported"},
      {"OS/2 Huffman coding", os2, field32(kAtCompression, 3),
       "Bitmap compression Huffman 1D is not supported"},
      {"OS/2 RLE24", os2, field32(kAtCompression, 4), "Bitmap compression RLE24 is not supported"},
      {"header size 0", paletted, field32(kAtHeaderSize, 0),
       "Bitmap information header of 0 bytes is not supported"},
      {"header larger than the file", paletted, field32(kAtHeaderSize, 124),
       "Bitmap file is truncated: the information header needs 138 bytes, the file has 78"},
      {"width 0", paletted, field32(kAtWidth, 0), "Bitmap width 0 is not valid"},
      {"negative width", paletted, field32(kAtWidth, static_cast<std::uint32_t>(-3)),
       "Bitmap width -3 is not valid"},
      {"height 0", paletted, field32(kAtHeight, 0), "Bitmap height 0 is not valid"},
      {"width past the limit", paletted, field32(kAtWidth, 4097),
       "Bitmap of 4097 by 2 pixels is larger than 4096 on a side"},
      {"largest width", paletted, field32(kAtWidth, 0x7FFFFFFF),
       "Bitmap of 2147483647 by 2 pixels is larger than 4096 on a side"},
      {"most negative height", paletted, field32(kAtHeight, 0x80000000),
       "Bitmap of 3 by 2147483648 pixels is larger than 4096 on a side"},
      {"core header past the limit",
       {.bitCount = 24, .headerSize = 12},
       field16(20, 4097),
       "Bitmap of 3 by 4097 pixels is larger than 4096 on a side"},
      {"largest sizes allowed, few bytes", paletted,
       [](Bytes& f) {
         // Both sides are just within the limit, so the refusal has to come from the data: 70 +
         // 4096 * 4096 = 16777286 bytes at one byte per pixel.
         Put32At(f, kAtWidth, 4096);
         Put32At(f, kAtHeight, 4096);
       },
       "Bitmap file is truncated: the pixel data needs 16777286 bytes, the file has 78"},
      {"largest top-down sizes at 32 bits", trueColour,
       [](Bytes& f) {
         // Here the headers and masks end at 66, and four bytes per pixel add 67108864. The
         // negative height must count by its size, giving 67108930.
         Put32At(f, kAtWidth, 4096);
         Put32At(f, kAtHeight, static_cast<std::uint32_t>(-4096));
       },
       "Bitmap file is truncated: the pixel data needs 67108930 bytes, the file has 90"},
      {"pixel offset past the end", paletted, field32(kAtPixelOffset, 100000),
       "Bitmap pixel offset 100000 lies past the end of the file (78 bytes)"},
      {"largest pixel offset", paletted, field32(kAtPixelOffset, 0xFFFFFFFF),
       "Bitmap pixel offset 4294967295 lies past the end of the file (78 bytes)"},
      {"pixel offset inside the palette", paletted, field32(kAtPixelOffset, 66),
       "Bitmap pixel offset 66 lies inside its headers, which end at 70"},
      {"pixel offset 0", paletted, field32(kAtPixelOffset, 0),
       "Bitmap pixel offset 0 lies inside its headers, which end at 70"},
      {"pixel offset leaves too few bytes", paletted, field32(kAtPixelOffset, 71),
       "Bitmap file is truncated: the pixel data needs 79 bytes, the file has 78"},
      {"bit count 0", paletted, field16(kAtBitCount, 0), "Bitmap bit count 0 is not supported"},
      {"bit count 2", paletted, field16(kAtBitCount, 2), "Bitmap bit count 2 is not supported"},
      {"bit count 3", paletted, field16(kAtBitCount, 3), "Bitmap bit count 3 is not supported"},
      {"bit count 64", paletted, field16(kAtBitCount, 64), "Bitmap bit count 64 is not supported"},
      {"core header at 16 bits",
       {.bitCount = 24, .headerSize = 12},
       field16(24, 16),
       "Bitmap bit count 16 is not supported"},
      {"planes 0", paletted, field16(kAtPlanes, 0), "Bitmap planes must be 1, not 0"},
      {"planes 2", paletted, field16(kAtPlanes, 2), "Bitmap planes must be 1, not 2"},
      {"core header with planes 0",
       {.bitCount = 24, .headerSize = 12},
       field16(22, 0),
       "Bitmap planes must be 1, not 0"},
      {"palette longer than the file", paletted, field32(kAtColorsUsed, 200),
       "Bitmap file is truncated: the palette needs 854 bytes, the file has 78"},
      {"palette longer than 8 bits can use", paletted, field32(kAtColorsUsed, 257),
       "Bitmap palette of 257 colours is more than 8 bits can use"},
      {"largest palette size", paletted, field32(kAtColorsUsed, 0xFFFFFFFF),
       "Bitmap palette of 4294967295 colours is more than 8 bits can use"},
      {"colour index beyond the palette", paletted, [](Bytes& f) { f[70 + 4] = 4; },
       "Bitmap colour index 4 is outside its palette of 4 colours"},
      // The last pixel of the top row, stored last: the byte after it is padding.
      {"largest colour index", paletted, [](Bytes& f) { f[76] = 0xFF; },
       "Bitmap colour index 255 is outside its palette of 4 colours"},
      // 1 bit with 1 colour: rows of 4 bytes at 58; the last pixel of the top row.
      {"one-bit index beyond the palette", oneBit, [](Bytes& f) { f[58 + 4] = 0x20; },
       "Bitmap colour index 1 is outside its palette of 1 colours"},
      {"JPEG",
       {.bitCount = 24},
       field32(kAtCompression, 4),
       "Bitmap compression JPEG is not supported"},
      {"PNG",
       {.bitCount = 24},
       field32(kAtCompression, 5),
       "Bitmap compression PNG is not supported"},
      {"alpha bit fields", trueColour, field32(kAtCompression, 6),
       "Bitmap compression 6 is not supported"},
      {"masks at 8 bits", paletted, field32(kAtCompression, 3),
       "Bitmap bit count 8 cannot have colour masks"},
      {"masks at 24 bits",
       {.bitCount = 24},
       field32(kAtCompression, 3),
       "Bitmap bit count 24 cannot have colour masks"},
      {"16-bit masks overlap", fiveSixFive, masks(0xF800, 0x0FE0, 0x001F),
       "Bitmap colour masks overlap: 0x00000800"},
      {"16-bit mask not one run", fiveSixFive, masks(0xF800, 0x05E0, 0x001F),
       "Bitmap green mask 0x000005E0 is not one run of bits"},
      {"16-bit mask empty", fiveSixFive, masks(0xF800, 0x07E0, 0),
       "Bitmap blue mask 0x00000000 is not one run of bits"},
      {"16-bit red mask past 16 bits", fiveSixFive, masks(0x7C0000, 0x03E0, 0x001F),
       "Bitmap red mask 0x007C0000 lies outside a pixel of 16 bits"},
      {"16-bit blue mask just past 16 bits", fiveSixFive, masks(0x7C00, 0x03E0, 0x1F0000),
       "Bitmap blue mask 0x001F0000 lies outside a pixel of 16 bits"},
      {"alpha mask overlaps red", fiveSixFiveV5, field32(kAtMasks + 12, 0x8000),
       "Bitmap colour masks overlap: 0x00008000"},
      {"32-bit red mask of all bits", trueColour, masks(0xFFFFFFFF, 0x00FF00, 0x0000FF),
       "Bitmap colour masks overlap: 0x0000FF00"},
      {"32-bit mask of all bits leaves none for the others", trueColour,
       masks(0xFFFFFFFF, 0, 0x0000FF), "Bitmap green mask 0x00000000 is not one run of bits"},
  };
  for (const BadFile& c : cases) {
    Bytes file = WritePicture(c.form, PictureFor(c.form, 3, 2));
    // The damage is done after writing, so everything the case does not touch stays consistent
    // with the original 3 by 2 picture.
    c.spoil(file);
    EXPECT_EQ(ErrorOf(DecodeBmp(file)), c.text) << c.name;
  }
}

}  // namespace
}  // namespace vetlomar::skills
