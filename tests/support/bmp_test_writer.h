// A small writer of bitmap files in every form the icon reader accepts, for
// the reader's tests and the fuzzer's seed files. It writes raw stored values
// (palette indices or packed pixels) and knows colours only as palette
// entries, so the tests decide independently what a file must decode to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/game_port.h"
#include "files/little_endian.h"

namespace vetlomar::skills::testing {

enum class Masks { kNone, k555, k565, k888 };  // kNone: BI_RGB

struct BmpForm {
  unsigned bitCount = 24;
  std::uint32_t headerSize = 40;  // 12 (core), 40, 52, 56, 64 (OS/2 2.x), 108 or 124
  Masks masks = Masks::kNone;
  std::uint32_t colorsUsed = 0;  // palette entries written; 0: 2^bitCount
  bool topDown = false;

  unsigned PaletteSize() const {
    if (bitCount > 8) return 0;
    return colorsUsed != 0 ? colorsUsed : 1u << bitCount;
  }
  std::string Name() const {
    static constexpr const char* kMaskNames[] = {"rgb", "555", "565", "888"};
    return std::to_string(bitCount) + "bit_" + kMaskNames[static_cast<int>(masks)] + "_h" +
           std::to_string(headerSize) + "_c" + std::to_string(colorsUsed) +
           (topDown ? "_topdown" : "_bottomup");
  }
};

// Byte offsets of the fields that the bad-file tests change.
inline constexpr std::size_t kAtPixelOffset = 10;
inline constexpr std::size_t kAtHeaderSize = 14;
inline constexpr std::size_t kAtWidth = 18;
inline constexpr std::size_t kAtHeight = 22;
inline constexpr std::size_t kAtPlanes = 26;
inline constexpr std::size_t kAtBitCount = 28;
inline constexpr std::size_t kAtCompression = 30;
inline constexpr std::size_t kAtColorsUsed = 46;
inline constexpr std::size_t kAtMasks = 54;  // red, green, blue, then alpha in larger headers

using vetlomar::files::Put16At;
using vetlomar::files::Put32At;

inline std::vector<std::uint32_t> MasksOf(Masks masks) {
  switch (masks) {
    case Masks::k555:
      return {0x7C00, 0x03E0, 0x001F};
    case Masks::k565:
      return {0xF800, 0x07E0, 0x001F};
    case Masks::k888:
      return {0xFF0000, 0x00FF00, 0x0000FF};
    case Masks::kNone:
      break;
  }
  return {0, 0, 0};
}

// `stored(x, y)` is the value stored for the pixel in column x of row y from
// the top: a palette index, or the packed pixel at 16, 24 and 32 bits.
// Row padding is filled with 0xCD so that a reader that looks at it shows.
inline std::vector<std::uint8_t> WriteBmp(const BmpForm& form, int width, int height,
                                          const std::vector<game::ColorRef>& palette,
                                          const std::function<std::uint32_t(int, int)>& stored) {
  const bool core = form.headerSize == 12;
  const std::size_t entrySize = core ? 3 : 4;
  const std::size_t masksAfterHeader = form.headerSize == 40 && form.masks != Masks::kNone ? 12 : 0;
  const std::size_t stride = (static_cast<std::size_t>(width) * form.bitCount + 31) / 32 * 4;
  const std::size_t offset =
      14 + form.headerSize + masksAfterHeader + form.PaletteSize() * entrySize;
  const std::size_t size = offset + stride * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> out(size, 0);

  out[0] = 'B';
  out[1] = 'M';
  Put32At(out, 2, static_cast<std::uint32_t>(size));
  Put32At(out, kAtPixelOffset, static_cast<std::uint32_t>(offset));
  Put32At(out, kAtHeaderSize, form.headerSize);
  if (core) {
    Put16At(out, 18, static_cast<std::uint32_t>(width));
    Put16At(out, 20, static_cast<std::uint32_t>(height));
    Put16At(out, 22, 1);
    Put16At(out, 24, form.bitCount);
  } else {
    Put32At(out, kAtWidth, static_cast<std::uint32_t>(width));
    Put32At(out, kAtHeight, static_cast<std::uint32_t>(form.topDown ? -height : height));
    Put16At(out, kAtPlanes, 1);
    Put16At(out, kAtBitCount, form.bitCount);
    Put32At(out, kAtCompression, form.masks == Masks::kNone ? 0 : 3);
    Put32At(out, 34, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height)));
    Put32At(out, 38, 2835);
    Put32At(out, 42, 2835);
    Put32At(out, kAtColorsUsed, form.colorsUsed);
    // Masks of a BI_RGB file stay 0 even in the larger headers: they do not count there.
    const std::vector<std::uint32_t> masks = MasksOf(form.masks);
    if (form.masks != Masks::kNone)
      for (std::size_t i = 0; i < masks.size(); ++i) Put32At(out, kAtMasks + 4 * i, masks[i]);
  }
  const std::size_t paletteAt = 14 + form.headerSize + masksAfterHeader;
  for (std::size_t i = 0; i < form.PaletteSize(); ++i) {
    const game::ColorRef color = i < palette.size() ? palette[i] : 0;
    std::uint8_t* entry = out.data() + paletteAt + i * entrySize;
    entry[0] = static_cast<std::uint8_t>(color >> 16);
    entry[1] = static_cast<std::uint8_t>(color >> 8);
    entry[2] = static_cast<std::uint8_t>(color);
  }
  for (int y = 0; y < height; ++y) {
    const int storedRow = form.topDown ? y : height - 1 - y;
    std::uint8_t* row = out.data() + offset + stride * static_cast<std::size_t>(storedRow);
    std::fill(row, row + stride, std::uint8_t{0xCD});
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value = stored(x, y);
      if (form.bitCount <= 8) {
        const std::size_t bit = static_cast<std::size_t>(x) * form.bitCount;
        const unsigned shift = 8 - form.bitCount - bit % 8;
        const auto mask = static_cast<std::uint8_t>(((1u << form.bitCount) - 1u) << shift);
        row[bit / 8] =
            static_cast<std::uint8_t>((row[bit / 8] & ~mask) | ((value << shift) & mask));
      } else {
        for (unsigned byte = 0; byte < form.bitCount / 8; ++byte)
          row[static_cast<std::size_t>(x) * (form.bitCount / 8) + byte] =
              static_cast<std::uint8_t>(value >> (8 * byte));
      }
    }
  }
  return out;
}

// Distinct colours whose channels are multiples of 8, so that every form,
// 5-5-5 included, holds them exactly.
inline std::vector<game::ColorRef> TestPalette(unsigned count) {
  std::vector<game::ColorRef> palette;
  for (unsigned i = 0; i < count; ++i)
    palette.push_back(game::Rgb(i % 32 * 8, i / 32 % 8 * 32 + 8, (i * 7 + 3) % 32 * 8));
  return palette;
}

// A picture, as its palette indices and its colours, that the forms below
// can all hold: as many colours as a paletted form has, 256 otherwise.
struct KnownPicture {
  int width = 0;
  int height = 0;
  std::vector<game::ColorRef> palette;
  std::vector<game::ColorRef> colors;  // row-major, top row first

  KnownPicture(int w, int h, unsigned colorCount)
      : width(w), height(h), palette(TestPalette(colorCount)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) colors.push_back(palette[Index(x, y)]);
  }
  unsigned Index(int x, int y) const {
    return static_cast<unsigned>(x * 7 + y * 13 + x * y) % static_cast<unsigned>(palette.size());
  }
};

inline std::uint32_t Pack(game::ColorRef color, const BmpForm& form) {
  const unsigned r = color & 0xFFu, g = color >> 8 & 0xFFu, b = color >> 16 & 0xFFu;
  if (form.bitCount == 16 && form.masks == Masks::k565)
    return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
  if (form.bitCount == 16) return (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
  return r << 16 | g << 8 | b;  // 24 and 32 bits: blue, green, red in the file's byte order
}

// A run-length encoded file (RLE8 at 8 bits, RLE4 at 4) around `data`, the
// encoded rows as they are to be stored; the palette has `palette.size()`
// entries.
inline std::vector<std::uint8_t> WriteRleBmp(unsigned bitCount, int width, int height,
                                             const std::vector<game::ColorRef>& palette,
                                             const std::vector<std::uint8_t>& data,
                                             std::uint32_t headerSize = 40) {
  const BmpForm form{.bitCount = bitCount,
                     .headerSize = headerSize,
                     .colorsUsed = static_cast<std::uint32_t>(palette.size())};
  std::vector<std::uint8_t> out = WriteBmp(form, width, 0, palette, {});
  Put32At(out, kAtHeight, static_cast<std::uint32_t>(height));
  Put32At(out, kAtCompression, bitCount == 8 ? 1 : 2);
  Put32At(out, 34, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  Put32At(out, 2, static_cast<std::uint32_t>(out.size()));
  return out;
}

inline std::vector<std::uint8_t> WritePicture(const BmpForm& form, const KnownPicture& picture) {
  return WriteBmp(form, picture.width, picture.height, picture.palette, [&](int x, int y) {
    if (form.bitCount <= 8) return picture.Index(x, y);
    return Pack(picture.colors[static_cast<std::size_t>(y * picture.width + x)], form);
  });
}

inline KnownPicture PictureFor(const BmpForm& form, int width, int height) {
  return KnownPicture(width, height, form.bitCount <= 8 ? form.PaletteSize() : 256);
}

// Every accepted form, each header size where the form has a meaning in it.
inline std::vector<BmpForm> AcceptedForms() {
  std::vector<BmpForm> forms = {
      {.bitCount = 1, .headerSize = 12},
      {.bitCount = 4, .headerSize = 12},
      {.bitCount = 8, .headerSize = 12},
      {.bitCount = 24, .headerSize = 12},
  };
  for (const bool topDown : {false, true}) {
    const std::vector<BmpForm> info = {
        {.bitCount = 1},
        {.bitCount = 1, .colorsUsed = 2},
        {.bitCount = 4},
        {.bitCount = 4, .colorsUsed = 5},
        {.bitCount = 8},
        {.bitCount = 8, .colorsUsed = 32},
        {.bitCount = 8, .headerSize = 108, .colorsUsed = 16},
        {.bitCount = 1, .headerSize = 64},
        {.bitCount = 4, .headerSize = 64, .colorsUsed = 7},
        {.bitCount = 8, .headerSize = 64},
        {.bitCount = 24, .headerSize = 64},
        {.bitCount = 16},
        {.bitCount = 16, .masks = Masks::k555},
        {.bitCount = 16, .masks = Masks::k565},
        {.bitCount = 16, .headerSize = 52, .masks = Masks::k565},
        {.bitCount = 16, .headerSize = 56, .masks = Masks::k555},
        {.bitCount = 16, .headerSize = 108, .masks = Masks::k565},
        {.bitCount = 16, .headerSize = 124, .masks = Masks::k565},
        {.bitCount = 16, .headerSize = 124},
        {.bitCount = 24},
        {.bitCount = 24, .headerSize = 108},
        {.bitCount = 24, .headerSize = 124},
        {.bitCount = 32},
        {.bitCount = 32, .masks = Masks::k888},
        {.bitCount = 32, .headerSize = 56, .masks = Masks::k888},
        {.bitCount = 32, .headerSize = 124, .masks = Masks::k888},
    };
    for (BmpForm form : info) {
      form.topDown = topDown;
      forms.push_back(form);
    }
  }
  return forms;
}

}  // namespace vetlomar::skills::testing
