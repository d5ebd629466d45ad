/*
 * Turns a capture image into the bytes of a bitmap file, and builds such an image from top-down
 * colours. ImageFromColors turns the rows over and lays them out at the file's stride, so its
 * result can go straight to EncodeBmp. EncodeBmp copies palette and rows as they stand and checks
 * only the rows' total size.
 */
#include "skills/bmp_writer.h"

#include <stdexcept>

#include "files/little_endian.h"

namespace vetlomar::skills {

std::vector<std::uint8_t> EncodeBmp(const game::CaptureImage& image) {
  const std::uint32_t dataSize =
      game::RowStride(image.width, image.bitCount) * static_cast<std::uint32_t>(image.height);
  if (image.rows.size() != dataSize) throw std::invalid_argument("bitmap rows have the wrong size");
  // Where the pixels begin: 54 without a palette, 54 + 1024 = 1078 with one of 256 entries.
  const auto offset = kBmpHeadersSize + static_cast<std::uint32_t>(image.palette.size());

  std::vector<std::uint8_t> out;
  out.reserve(offset + dataSize);
  out.push_back('B');
  out.push_back('M');
  files::Append32(out, offset + dataSize);
  files::Append32(out, 0);  // two reserved words
  files::Append32(out, offset);

  files::Append32(out, 40);
  files::Append32(out, static_cast<std::uint32_t>(image.width));
  files::Append32(out, static_cast<std::uint32_t>(image.height));  // positive: bottom-up
  files::Append16(out, 1);
  files::Append16(out, static_cast<std::uint32_t>(image.bitCount));
  files::Append32(out, 0);  // BI_RGB
  files::Append32(out, dataSize);
  files::Append32(out, 0);
  files::Append32(out, 0);
  // A palette entry takes four bytes, so 1024 bytes count as 256 colours.
  files::Append32(out, static_cast<std::uint32_t>(image.palette.size() / 4));
  files::Append32(out, 0);

  out.insert(out.end(), image.palette.begin(), image.palette.end());
  out.insert(out.end(), image.rows.begin(), image.rows.end());
  return out;
}

game::CaptureImage ImageFromColors(const std::vector<game::ColorRef>& topDown, int width,
                                   int height, int bitCount) {
  if (bitCount != 24 && bitCount != 32) throw std::invalid_argument("24 or 32 bits only");
  game::CaptureImage image{width, height, bitCount, {}, {}};
  const std::uint32_t stride = game::RowStride(width, bitCount);
  image.rows.assign(stride * static_cast<std::uint32_t>(height), 0);
  const int bytesPerPixel = bitCount / 8;
  for (int y = 0; y < height; ++y) {
    // The file's last row is the picture's top: at height 44, y = 0 goes to row 43. Bytes past the
    // last pixel keep the 0 from assign.
    std::uint8_t* row = image.rows.data() + stride * static_cast<std::uint32_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      // topDown must hold width * height colours.
      const game::ColorRef color = topDown[static_cast<std::size_t>(y * width + x)];
      std::uint8_t* pixel = row + x * bytesPerPixel;
      // A COLORREF has red in its low byte, the file blue first. At 32 bits the fourth byte stays
      // 0.
      pixel[0] = static_cast<std::uint8_t>(color >> 16);  // blue
      pixel[1] = static_cast<std::uint8_t>(color >> 8);   // green
      pixel[2] = static_cast<std::uint8_t>(color);        // red
    }
  }
  return image;
}

}  // namespace vetlomar::skills
