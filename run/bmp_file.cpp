/*
 * Turns an image held as stored rows into the bytes of a bitmap file, and builds such an image
 * from plain colours. ImageFromColors lays its rows bottom-up, the order EncodeBmp declares by a
 * positive height, so its result can go straight to EncodeBmp. Both take the row length from
 * game::RowStride, and both throw std::invalid_argument on input they do not handle.
 */
#include "run/bmp_file.h"

#include <stdexcept>

namespace vetlomar::run {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Low half first, since the format is little-endian: 54 goes out as 36 00 00 00 in hexadecimal.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFFu);
  Put16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const game::CaptureImage& image) {
  const std::uint32_t dataSize =
      game::RowStride(image.width, image.bitCount) * static_cast<std::uint32_t>(image.height);
  // The headers promise exactly dataSize bytes of pixels, so rows of another length are refused
  // before anything is written.
  if (image.rows.size() != dataSize) throw std::invalid_argument("bitmap rows have the wrong size");
  // The pixels start after the headers and the palette; without a palette they follow the headers
  // directly.
  const auto offset = kBmpHeadersSize + static_cast<std::uint32_t>(image.palette.size());

  std::vector<std::uint8_t> out;
  out.reserve(offset + dataSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + dataSize);
  Put32(out, 0);  // two reserved words
  Put32(out, offset);

  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(image.width));
  Put32(out, static_cast<std::uint32_t>(image.height));  // positive: bottom-up
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(image.bitCount));
  Put32(out, 0);  // BI_RGB
  Put32(out, dataSize);
  Put32(out, 0);
  Put32(out, 0);
  // A palette entry takes four bytes, so 1024 bytes make 256 colours and an empty palette gives 0.
  Put32(out, static_cast<std::uint32_t>(image.palette.size() / 4));
  Put32(out, 0);

  out.insert(out.end(), image.palette.begin(), image.palette.end());
  out.insert(out.end(), image.rows.begin(), image.rows.end());
  return out;
}

game::CaptureImage ImageFromColors(const std::vector<game::ColorRef>& topDown, int width,
                                   int height, int bitCount) {
  if (bitCount != 24 && bitCount != 32) throw std::invalid_argument("24 or 32 bits only");
  game::CaptureImage image{width, height, bitCount, {}, {}};
  const std::uint32_t stride = game::RowStride(width, bitCount);
  // Filled with zeros first: the loop writes three bytes a pixel, so the fourth byte of a 32-bit
  // pixel and any padding at a row's end stay 0.
  image.rows.assign(stride * static_cast<std::uint32_t>(height), 0);
  const int bytesPerPixel = bitCount / 8;
  for (int y = 0; y < height; ++y) {
    // Flips the picture: with a height of 2, y = 0 goes to stored row 1 and y = 1 to row 0.
    std::uint8_t* row = image.rows.data() + stride * static_cast<std::uint32_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const game::ColorRef color = topDown[static_cast<std::size_t>(y * width + x)];
      std::uint8_t* pixel = row + x * bytesPerPixel;
      pixel[0] = static_cast<std::uint8_t>(color >> 16);  // blue
      pixel[1] = static_cast<std::uint8_t>(color >> 8);   // green
      pixel[2] = static_cast<std::uint8_t>(color);        // red
    }
  }
  return image;
}

}  // namespace vetlomar::run
