// A small writer of the game's archive and animation files: for the training
// game's archive that the asset generator makes, the icon tool's tests and
// the fuzzer's seed files. Frames are given as palette indices and written in
// any of the four stored forms; archives hold entries stored or zlib-packed.
// Deterministic, so that seed files can be made again.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <zlib.h>

#include "files/little_endian.h"

namespace vetlomar::tools {

using files::Append32;
using files::Get32At;
using files::Put16At;
using files::Put32At;

struct TestFrame {
  std::uint32_t format = 0;  // 0 to 3
  std::uint32_t fullWidth = 44;
  std::uint32_t fullHeight = 44;
  std::uint32_t width = 44;
  std::uint32_t height = 44;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::vector<std::uint8_t> pixels = {};  // width*height palette indices, top row first
  // When set: the data written as it is, in place of encoding `pixels`.
  std::optional<std::vector<std::uint8_t>> data = {};
};

// Our own palette: every entry a different colour, with low bits set in each
// channel so that the 5-6-5 conversion changes it.
inline std::array<std::uint8_t, 3> TestPaletteEntry(int i) {
  return {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
          static_cast<std::uint8_t>((i * 37 + 11) & 0xFF)};
}

struct TestDef {
  std::uint32_t type = 0x47;
  std::uint32_t width = 44;
  std::uint32_t height = 44;
  std::vector<std::vector<TestFrame>> blocks = {};  // each block's frames, in order
  // The 256 colours as red, green, blue; empty: TestPaletteEntry's.
  std::vector<std::array<std::uint8_t, 3>> palette = {};
};

// A pattern of ours: runs of the indices 0 to 6 (which the run-length forms
// store as runs) broken by stretches of other indices (stored raw), 255 among
// them. `seed` makes each frame different.
inline std::vector<std::uint8_t> TestPattern(std::uint32_t width, std::uint32_t height, int seed) {
  std::vector<std::uint8_t> pixels;
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint32_t s = static_cast<std::uint32_t>(seed);
      pixels.push_back((x / 5 + y + s) % 3 == 0
                           ? static_cast<std::uint8_t>(7 + (x * 29 + y * 13 + s * 17) % 249)
                           : static_cast<std::uint8_t>((y + s + x / 9) % 7));
    }
  return pixels;
}

namespace detail {

// Format 1: (index, length-1) runs of up to 256; 0xFF then raw indices.
inline void EncodeRow1(const std::uint8_t* row, std::uint32_t width, std::vector<std::uint8_t>& out) {
  std::uint32_t x = 0;
  const auto runAt = [&](std::uint32_t at) {
    std::uint32_t n = 1;
    while (at + n < width && n < 256 && row[at + n] == row[at]) ++n;
    return n;
  };
  while (x < width) {
    const std::uint32_t run = runAt(x);
    if (row[x] != 0xFF && run >= 2) {
      out.push_back(row[x]);
      out.push_back(static_cast<std::uint8_t>(run - 1));
      x += run;
      continue;
    }
    std::uint32_t n = 1;
    while (x + n < width && n < 256 && (row[x + n] == 0xFF || runAt(x + n) < 2)) ++n;
    out.push_back(0xFF);
    out.push_back(static_cast<std::uint8_t>(n - 1));
    out.insert(out.end(), row + x, row + x + n);
    x += n;
  }
}

// Formats 2 and 3: indices 0 to 6 as runs of up to 32; others raw, 32 at most.
inline void EncodeRow2(const std::uint8_t* row, std::uint32_t width, std::vector<std::uint8_t>& out) {
  std::uint32_t x = 0;
  while (x < width) {
    std::uint32_t n = 1;
    if (row[x] < 7) {
      while (x + n < width && n < 32 && row[x + n] == row[x]) ++n;
      out.push_back(static_cast<std::uint8_t>(row[x] << 5 | (n - 1)));
    } else {
      while (x + n < width && n < 32 && row[x + n] >= 7) ++n;
      out.push_back(static_cast<std::uint8_t>(7 << 5 | (n - 1)));
      out.insert(out.end(), row + x, row + x + n);
    }
    x += n;
  }
}

inline std::vector<std::uint8_t> EncodeFrameData(const TestFrame& frame) {
  if (frame.data) return *frame.data;
  const std::uint8_t* pixels = frame.pixels.data();
  const std::uint32_t w = frame.width, h = frame.height;
  std::vector<std::uint8_t> out;
  switch (frame.format) {
    case 0:
      out = frame.pixels;
      break;
    case 1:
      out.resize(4 * std::size_t{h});
      for (std::uint32_t y = 0; y < h; ++y) {
        Put32At(out, 4 * y, static_cast<std::uint32_t>(out.size()));
        EncodeRow1(pixels + std::size_t{y} * w, w, out);
      }
      break;
    case 2:
      out.resize(2 * std::size_t{h});
      for (std::uint32_t y = 0; y < h; ++y) {
        Put16At(out, 2 * y, static_cast<std::uint32_t>(out.size()));
        EncodeRow2(pixels + std::size_t{y} * w, w, out);
      }
      break;
    case 3: {
      // Pieces of 32, the last one narrower when the width is no multiple of 32.
      const std::uint32_t pieces = (w + 31) / 32;
      out.resize(2 * std::size_t{h} * pieces);
      for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t p = 0; p < pieces; ++p) {
          Put16At(out, 2 * (y * pieces + p), static_cast<std::uint32_t>(out.size()));
          EncodeRow2(pixels + std::size_t{y} * w + 32 * p, std::min(32u, w - 32 * p), out);
        }
      break;
    }
  }
  return out;
}

}  // namespace detail

// The animation file. Frames whose bytes come out the same are stored once,
// with every table offset pointing at that one copy, as the game's own files
// do for repeated frames. `frameOffsets`, when given, receives each frame's
// offset in order across the blocks.
inline std::vector<std::uint8_t> WriteDef(const TestDef& def,
                                          std::vector<std::uint32_t>* frameOffsets = nullptr) {
  std::vector<std::uint8_t> out;
  Append32(out, def.type);
  Append32(out, def.width);
  Append32(out, def.height);
  Append32(out, static_cast<std::uint32_t>(def.blocks.size()));
  for (std::size_t i = 0; i < 256; ++i) {
    const auto entry = i < def.palette.size() ? def.palette[i] : TestPaletteEntry(static_cast<int>(i));
    for (std::uint8_t channel : entry) out.push_back(channel);
  }
  std::vector<std::size_t> offsetSlots;
  for (std::size_t b = 0; b < def.blocks.size(); ++b) {
    const auto& frames = def.blocks[b];
    Append32(out, static_cast<std::uint32_t>(b));
    Append32(out, static_cast<std::uint32_t>(frames.size()));
    Append32(out, 0);
    Append32(out, 0);
    for (std::size_t f = 0; f < frames.size(); ++f) {
      std::string name = "f" + std::to_string(b) + "_" + std::to_string(f) + ".pcx";
      name.resize(13, '\0');
      out.insert(out.end(), name.begin(), name.end());
    }
    for (std::size_t f = 0; f < frames.size(); ++f) {
      offsetSlots.push_back(out.size());
      Append32(out, 0);
    }
  }
  std::map<std::vector<std::uint8_t>, std::uint32_t> stored;
  std::size_t slot = 0;
  for (const auto& frames : def.blocks)
    for (const TestFrame& frame : frames) {
      std::vector<std::uint8_t> bytes;
      const std::vector<std::uint8_t> data = detail::EncodeFrameData(frame);
      Append32(bytes, static_cast<std::uint32_t>(data.size()));
      Append32(bytes, frame.format);
      Append32(bytes, frame.fullWidth);
      Append32(bytes, frame.fullHeight);
      Append32(bytes, frame.width);
      Append32(bytes, frame.height);
      Append32(bytes, static_cast<std::uint32_t>(frame.left));
      Append32(bytes, static_cast<std::uint32_t>(frame.top));
      bytes.insert(bytes.end(), data.begin(), data.end());
      auto [where, added] = stored.emplace(bytes, static_cast<std::uint32_t>(out.size()));
      if (added) out.insert(out.end(), bytes.begin(), bytes.end());
      Put32At(out, offsetSlots[slot++], where->second);
      if (frameOffsets != nullptr) frameOffsets->push_back(where->second);
    }
  return out;
}

struct TestEntry {
  std::string name = {};
  std::vector<std::uint8_t> bytes = {};
  bool packed = false;  // zlib-compressed in the archive
  std::uint32_t type = 0;
};

inline constexpr std::size_t kLodDirectory = 0x5C;
inline constexpr std::size_t kLodEntry = 32;
// Fields of directory entry `i`.
inline std::size_t AtEntryOffset(std::size_t i) { return kLodDirectory + kLodEntry * i + 16; }
inline std::size_t AtEntrySize(std::size_t i) { return kLodDirectory + kLodEntry * i + 20; }
inline std::size_t AtEntryPacked(std::size_t i) { return kLodDirectory + kLodEntry * i + 28; }

inline std::vector<std::uint8_t> Packed(const std::vector<std::uint8_t>& bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<std::uint8_t> out(size);
  compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9);
  out.resize(size);
  return out;
}

// The archive: header, directory, then the entries' bytes in order.
inline std::vector<std::uint8_t> WriteLod(const std::vector<TestEntry>& entries) {
  std::vector<std::uint8_t> out = {'L', 'O', 'D', 0};
  Append32(out, 200);
  Append32(out, static_cast<std::uint32_t>(entries.size()));
  out.resize(kLodDirectory + kLodEntry * entries.size(), 0);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TestEntry& entry = entries[i];
    const std::vector<std::uint8_t> stored = entry.packed ? Packed(entry.bytes) : entry.bytes;
    const std::size_t at = kLodDirectory + kLodEntry * i;
    std::copy_n(entry.name.begin(), std::min<std::size_t>(entry.name.size(), 16), out.begin() + at);
    Put32At(out, at + 16, static_cast<std::uint32_t>(out.size()));
    Put32At(out, at + 20, static_cast<std::uint32_t>(entry.bytes.size()));
    Put32At(out, at + 24, entry.type);
    Put32At(out, at + 28, entry.packed ? static_cast<std::uint32_t>(stored.size()) : 0);
    out.insert(out.end(), stored.begin(), stored.end());
  }
  return out;
}

// An animation that holds skill icons: frames 3 to 86 (across two blocks, the
// first of 10 frames) in `shape`'s form and placement, each with its own
// pattern; `frameCount` frames in all.
inline TestDef IconDef(const TestFrame& shape, std::size_t frameCount = 87) {
  TestDef def;
  def.blocks.resize(2);
  for (std::size_t k = 0; k < frameCount; ++k) {
    TestFrame frame = shape;
    frame.pixels = TestPattern(frame.width, frame.height, static_cast<int>(k));
    def.blocks[k < 10 ? 0 : 1].push_back(std::move(frame));
  }
  return def;
}

// What a frame must decode to: its pixels on its canvas, index 0 elsewhere,
// as COLORREFs from our palette.
inline std::vector<std::uint32_t> ExpectedColors(const TestFrame& frame, bool rgb565) {
  std::vector<std::uint8_t> canvas(std::size_t{frame.fullWidth} * frame.fullHeight, 0);
  for (std::uint32_t y = 0; y < frame.height; ++y)
    for (std::uint32_t x = 0; x < frame.width; ++x)
      canvas[(frame.top + y) * frame.fullWidth + frame.left + x] = frame.pixels[y * frame.width + x];
  std::vector<std::uint32_t> colors;
  for (std::uint8_t index : canvas) {
    const auto [r, g, b] = TestPaletteEntry(index);
    std::uint32_t color = r | g << 8 | b << 16;
    if (rgb565) color &= 0x00F8FCF8u;
    colors.push_back(color);
  }
  return colors;
}

}  // namespace vetlomar::tools
