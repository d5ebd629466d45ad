#include "skills/bmp_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "run/bmp_file.h"
#include "tests/support/bmp_test_writer.h"
#include "training/icon_art.h"

namespace vetlomar::skills {
namespace {

using namespace vetlomar::skills::testing;
using Bytes = std::vector<std::uint8_t>;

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
    ADD_FAILURE() << *error;
    return {};
  }
  return std::get<Picture>(std::move(result));
}

Picture PictureOf(const KnownPicture& known) {
  return Picture{known.width, known.height, known.colors};
}

TEST(BmpReaderTest, EveryAcceptedFormDecodesToTheWrittenColours) {
  // Width 1, 3 and 45 leave 3, 1 and 3 bytes of padding at 8 bits and every
  // sub-byte tail at 1 and 4 bits.
  for (const BmpForm& form : AcceptedForms())
    for (const int width : {1, 3, 45})
      for (const int height : {1, 2, 44}) {
        const KnownPicture known = PictureFor(form, width, height);
        EXPECT_EQ(Decoded(WritePicture(form, known)), PictureOf(known))
            << form.Name() << " " << width << "x" << height;
      }
}

TEST(BmpReaderTest, BothRowOrdersAndPaddingOfAHandWrittenFile) {
  // 2 by 2 at 24 bits: rows of 6 bytes padded to 8. Blue, green, red per pixel.
  Bytes bottomUp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0,
                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                    // stored first: the bottom row, red then green
                    0, 0, 255, 0, 255, 0, 0xEE, 0xEE,
                    // then the top row, blue then white
                    255, 0, 0, 255, 255, 255, 0xEE, 0xEE};
  const Picture expected{
      2,
      2,
      {game::Rgb(0, 0, 255), game::Rgb(255, 255, 255), game::Rgb(255, 0, 0), game::Rgb(0, 255, 0)}};
  EXPECT_EQ(Decoded(bottomUp), expected);

  Bytes topDown = bottomUp;
  Put32At(topDown, kAtHeight, static_cast<std::uint32_t>(-2));
  const Picture flipped{
      2, 2, {expected.pixels[2], expected.pixels[3], expected.pixels[0], expected.pixels[1]}};
  EXPECT_EQ(Decoded(topDown), flipped);
}

TEST(BmpReaderTest, SixteenBitChannelsAreShiftedUpAsADisplayShowsThem) {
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
    const Picture picture = Decoded(WriteBmp(form, 1, 1, {}, [&](int, int) { return c.stored; }));
    EXPECT_EQ(picture.PixelAt(0, 0), c.expected) << std::hex << c.stored;
  }
}

TEST(BmpReaderTest, AFiveSixFiveIconReadsAsASixteenBitDisplayShowsIt) {
  const training::IconPixels icon = training::SkillIcon(14, 1);
  const BmpForm form{.bitCount = 16, .masks = Masks::k565};
  const Picture picture = Decoded(WriteBmp(form, 44, 44, {}, [&](int x, int y) {
    return Pack(icon[static_cast<std::size_t>(y * 44 + x)], form);
  }));
  ASSERT_EQ(picture.pixels.size(), icon.size());
  for (std::size_t i = 0; i < icon.size(); ++i)
    ASSERT_EQ(picture.pixels[i], game::To565(icon[i])) << "pixel " << i;
}

TEST(BmpReaderTest, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
  // Each prefix is copied into a buffer of its own size, so that AddressSanitizer
  // sees any read past it.
  for (const BmpForm& form : AcceptedForms()) {
    const Bytes whole = WritePicture(form, PictureFor(form, 3, 2));
    for (std::size_t length = 0; length < whole.size(); ++length) {
      const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
      const auto result = DecodeBmp(prefix);
      ASSERT_TRUE(std::holds_alternative<std::string>(result)) << form.Name() << " " << length;
    }
  }
}

TEST(BmpReaderTest, TruncationNamesThePartThatIsCut) {
  const BmpForm form{.bitCount = 8, .colorsUsed = 4};
  const Bytes whole = WritePicture(form, PictureFor(form, 3, 2));  // 54 + 16 + 2 * 4 bytes
  const BmpForm masked{.bitCount = 16, .masks = Masks::k565};
  const Bytes withMasks = WritePicture(masked, PictureFor(masked, 3, 2));
  const struct {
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

struct BadFile {
  const char* name;
  BmpForm form;
  std::function<void(Bytes&)> spoil;
  std::string text;
};

TEST(BmpReaderTest, BadFilesAreRefusedWithTheirReason) {
  // 3 by 2 at 8 bits with 4 colours: headers and palette end at 70, the file at 78.
  const BmpForm paletted{.bitCount = 8, .colorsUsed = 4};
  const BmpForm oneBit{.bitCount = 1, .colorsUsed = 1};
  const BmpForm fiveSixFive{.bitCount = 16, .masks = Masks::k565};
  const BmpForm fiveSixFiveV5{.bitCount = 16, .headerSize = 124, .masks = Masks::k565};
  const BmpForm trueColour{.bitCount = 32, .masks = Masks::k888};
  const auto field32 = [](std::size_t at, std::uint32_t value) {
    return [=](Bytes& file) { Put32At(file, at, value); };
  };
  const auto field16 = [](std::size_t at, std::uint32_t value) {
    return [=](Bytes& file) { Put16At(file, at, value); };
  };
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
         f[0] = 'b';
         f[1] = 'm';
       },
       kBitmapNotValidText},
      {"OS/2 header of 64 bytes", paletted, field32(kAtHeaderSize, 64),
       "Bitmap information header of 64 bytes is not supported"},
      {"header size 0", paletted, field32(kAtHeaderSize, 0),
       "Bitmap information header of 0 bytes is not supported"},
      {"header larger than the file", paletted, field32(kAtHeaderSize, 124),
       "Bitmap file is truncated: the information header needs 138 bytes, the file has 78"},
      {"width 0", paletted, field32(kAtWidth, 0), "Bitmap width 0 is not valid"},
      {"negative width", paletted, field32(kAtWidth, static_cast<std::uint32_t>(-3)),
       "Bitmap width -3 is not valid"},
      {"height 0", paletted, field32(kAtHeight, 0), "Bitmap height 0 is not valid"},
      {"width past the limit", paletted, field32(kAtWidth, 32769),
       "Bitmap of 32769 by 2 pixels is larger than 32768 on a side"},
      {"largest width", paletted, field32(kAtWidth, 0x7FFFFFFF),
       "Bitmap of 2147483647 by 2 pixels is larger than 32768 on a side"},
      {"most negative height", paletted, field32(kAtHeight, 0x80000000),
       "Bitmap of 3 by 2147483648 pixels is larger than 32768 on a side"},
      {"largest sizes allowed, few bytes", paletted,
       [](Bytes& f) {
         Put32At(f, kAtWidth, 32768);
         Put32At(f, kAtHeight, 32768);
       },
       "Bitmap file is truncated: the pixel data needs 1073741894 bytes, the file has 78"},
      {"largest top-down sizes at 32 bits", trueColour,
       [](Bytes& f) {
         Put32At(f, kAtWidth, 32768);
         Put32At(f, kAtHeight, static_cast<std::uint32_t>(-32768));
       },
       "Bitmap file is truncated: the pixel data needs 4294967362 bytes, the file has 90"},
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
      {"RLE8", paletted, field32(kAtCompression, 1), "Bitmap compression RLE8 is not supported"},
      {"RLE4",
       {.bitCount = 4},
       field32(kAtCompression, 2),
       "Bitmap compression RLE4 is not supported"},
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
      {"16-bit masks 4-4-4", fiveSixFive, masks(0x0F00, 0x00F0, 0x000F),
       "Bitmap colour masks 0x00000F00, 0x000000F0, 0x0000000F are not supported at 16 bits; "
       "only 5-5-5 and 5-6-5 are read"},
      {"16-bit masks blue first", fiveSixFive, masks(0x001F, 0x07E0, 0xF800),
       "Bitmap colour masks 0x0000001F, 0x000007E0, 0x0000F800 are not supported at 16 bits; "
       "only 5-5-5 and 5-6-5 are read"},
      {"16-bit masks past 16 bits", fiveSixFive, masks(0x7C0000, 0x03E0, 0x001F),
       "Bitmap colour masks 0x007C0000, 0x000003E0, 0x0000001F are not supported at 16 bits; "
       "only 5-5-5 and 5-6-5 are read"},
      {"alpha mask overlaps red", fiveSixFiveV5, field32(kAtMasks + 12, 0x8000),
       "Bitmap colour masks overlap: 0x00008000"},
      {"32-bit red mask of all bits", trueColour, masks(0xFFFFFFFF, 0x00FF00, 0x0000FF),
       "Bitmap colour masks overlap: 0x0000FF00"},
      {"32-bit masks in RGBA order", trueColour, masks(0x0000FF, 0x00FF00, 0xFF0000),
       "Bitmap colour masks 0x000000FF, 0x0000FF00, 0x00FF0000 are not supported at 32 bits; "
       "only 8-8-8 is read"},
  };
  for (const BadFile& c : cases) {
    Bytes file = WritePicture(c.form, PictureFor(c.form, 3, 2));
    c.spoil(file);
    EXPECT_EQ(ErrorOf(DecodeBmp(file)), c.text) << c.name;
  }
}

}  // namespace
}  // namespace vetlomar::skills
