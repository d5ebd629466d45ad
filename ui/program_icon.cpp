/*
 * Draws the icon by calculation and packs it as an .ico file in memory. The shapes are set in a
 * unit square, with y growing downwards, so one description serves each size. Sample gives the
 * colour at a point, DrawIcon averages samples into pixels, IconImage turns these into the bitmap
 * form that icons use, and ProgramIconFile puts a directory before the images. The node tables are
 * tied by index, and the offsets in the directory hold only while the images follow in the same
 * order.
 */
#include "ui/program_icon.h"

#include <algorithm>
#include <cmath>

#include "files/little_endian.h"

namespace vetlomar::ui {

namespace {

struct Point {
  double x, y;
};

// Colours run from 0 to 255 but alpha from 0 to 1. The default value is fully transparent, which
// Sample returns outside the square.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba kBackground{34, 64, 120, 1};
constexpr Rgba kBranch{238, 188, 64, 1};
constexpr Rgba kRoot{250, 250, 250, 1};
constexpr Rgba kChosen{96, 210, 110, 1};

constexpr Point kNodes[] = {
    {0.50, 0.84},                                          // the root
    {0.30, 0.56}, {0.70, 0.56},                            // first choice
    {0.17, 0.24}, {0.43, 0.24}, {0.57, 0.24}, {0.83, 0.24}  // second choice
};
// The index in kNodes of each node's parent. The root has -1, so loops over the branches must
// start at 1.
constexpr int kParent[] = {-1, 0, 0, 1, 1, 2, 2};
constexpr int kChosenLeaf = 4;

// Projects p onto the line through a and b and clamps t, so that beyond an end the distance is to
// that end. The points a and b must differ, or the division is by zero.
double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Clamps p to the inner square from 0.23 to 0.77 and measures how far it moved. The point (0.5,
// 0.05) moves 0.18 and is inside; (0.05, 0.05) moves about 0.25 and is cut off by the round
// corner.
bool InsideRoundedSquare(Point p) {
  constexpr double inset = 0.03, radius = 0.2;
  const double lo = inset + radius, hi = 1 - inset - radius;
  const double cx = std::clamp(p.x, lo, hi), cy = std::clamp(p.y, lo, hi);
  return std::hypot(p.x - cx, p.y - cy) <= radius;
}

Rgba Sample(Point p) {
  if (!InsideRoundedSquare(p)) return {};
  // Nodes are tested before branches, so their discs lie on top of the lines that meet there.
  for (int i = 0; i < 7; ++i) {
    if (std::hypot(p.x - kNodes[i].x, p.y - kNodes[i].y) <= 0.075) {
      return i == 0 ? kRoot : i == kChosenLeaf ? kChosen : kBranch;
    }
  }
  for (int i = 1; i < 7; ++i) {
    if (DistanceToSegment(p, kNodes[i], kNodes[kParent[i]]) <= 0.035) return kBranch;
  }
  return kBackground;
}

// BITMAPINFOHEADER, the colour rows bottom-up, then the AND mask.
std::vector<std::uint8_t> IconImage(int size) {
  const std::vector<std::uint8_t> top_down = DrawIcon(size);
  const auto n = static_cast<std::uint32_t>(size);
  // Mask rows have one bit per pixel, padded to whole 32-bit words: 4 bytes for sizes 16 and 32, 8
  // for 48.
  const std::uint32_t maskStride = (n + 31) / 32 * 4;
  std::vector<std::uint8_t> image;
  files::Append32(image, 40);
  files::Append32(image, n);
  files::Append32(image, 2 * n);  // colour and mask together
  files::Append16(image, 1);
  files::Append16(image, 32);
  files::Append32(image, 0);
  files::Append32(image, n * n * 4 + maskStride * n);
  for (int i = 0; i < 4; ++i) files::Append32(image, 0);
  for (int y = size - 1; y >= 0; --y) {
    const auto row = top_down.begin() + static_cast<std::ptrdiff_t>(y) * size * 4;
    image.insert(image.end(), row, row + size * 4);
  }
  for (int y = size - 1; y >= 0; --y) {
    std::vector<std::uint8_t> mask(maskStride, 0);
    for (int x = 0; x < size; ++x) {
      const std::size_t alpha = (static_cast<std::size_t>(y) * size + x) * 4 + 3;
      // A set bit means transparent, with the leftmost pixel in the highest bit: x = 10 sets 0x20
      // in byte 1. Partly covered pixels stay clear and rely on their alpha.
      if (top_down[alpha] == 0) mask[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    image.insert(image.end(), mask.begin(), mask.end());
  }
  return image;
}

}  // namespace

std::vector<std::uint8_t> DrawIcon(int size) {
  constexpr int kSub = 4;  // samples per pixel along each axis
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgba sum;  // premultiplied
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          const Rgba s = Sample({(x + (sx + 0.5) / kSub) / size, (y + (sy + 0.5) / kSub) / size});
          sum.r += s.r * s.a;
          sum.g += s.g * s.a;
          sum.b += s.b * s.a;
          sum.a += s.a;
        }
      }
      std::uint8_t* out = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
      // Dividing by the summed alpha keeps edge colours from darkening. With 4 of 16 samples
      // inside, the colour is that of those four and alpha is 64.
      const auto channel = [&](double premultiplied) {
        return static_cast<std::uint8_t>(sum.a > 0 ? std::lround(premultiplied / sum.a) : 0);
      };
      out[0] = channel(sum.b);
      out[1] = channel(sum.g);
      out[2] = channel(sum.r);
      out[3] = static_cast<std::uint8_t>(std::lround(255.0 * sum.a / (kSub * kSub)));
    }
  }
  return pixels;
}

std::vector<std::uint8_t> ProgramIconFile() {
  constexpr std::size_t kCount = std::size(kIconSizes);
  std::vector<std::vector<std::uint8_t>> images;
  for (const int size : kIconSizes) images.push_back(IconImage(size));

  std::vector<std::uint8_t> file;
  files::Append16(file, 0);
  files::Append16(file, 1);  // an icon, not a cursor
  files::Append16(file, kCount);
  // The first image follows the 6-byte header and three 16-byte entries, at 54. The 16-pixel image
  // takes 40 + 1024 + 64 = 1128 bytes, so the next starts at 1182.
  std::uint32_t offset = 6 + 16 * kCount;
  for (std::size_t i = 0; i < kCount; ++i) {
    file.push_back(static_cast<std::uint8_t>(kIconSizes[i]));
    file.push_back(static_cast<std::uint8_t>(kIconSizes[i]));
    file.push_back(0);  // no palette
    file.push_back(0);
    files::Append16(file, 1);
    files::Append16(file, 32);
    files::Append32(file, static_cast<std::uint32_t>(images[i].size()));
    files::Append32(file, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());
  return file;
}

}  // namespace vetlomar::ui
