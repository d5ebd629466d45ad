// Reading the skill icon files: Windows and OS/2 bitmaps, uncompressed, with
// bit fields or run-length encoded, as real files come; and the pixels of
// the run's captures, which are such bitmaps before they are files. Portable, and safe on
// any input: every size and offset is checked against the file before it is
// used, and nothing larger than the caps below is ever allocated.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "game/game_port.h"

namespace vetlomar::skills {

// A decoded picture: COLORREF values, row-major, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<game::ColorRef> pixels;

  // kInvalidColor for a point outside the picture.
  game::ColorRef PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return game::kInvalidColor;
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  friend bool operator==(const Picture&, const Picture&) = default;
};

inline constexpr const char* kBitmapNotValidText = "Bitmap image is not valid";

// An icon is 44 by 44; these leave room for any picture of sense and keep a
// decoded picture under 64 MiB.
inline constexpr int kLargestBitmapSide = 4096;
inline constexpr std::uint64_t kLargestBitmapFile = 16 * 1024 * 1024;

// The reader's text for a file of `size` bytes, past kLargestBitmapFile; for
// those that know a file's size before they read it.
std::string BitmapFileTooLargeText(std::uint64_t size);

// The whole file's bytes in; the picture, or the text of the error box.
std::variant<Picture, std::string> DecodeBmp(std::span<const std::uint8_t> file);

// A capture's pixels as its file shows them, read from its rows directly:
// bottom-up at its bit count, 5-5-5 at 16 bits, through its palette at 8
// bits or less. A capture that holds no pixels, or not all of its size,
// gives an empty picture.
Picture PictureOf(const game::CaptureImage& capture);

}  // namespace vetlomar::skills
