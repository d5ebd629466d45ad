// The game's animation files: a header with a 256-colour palette, blocks of
// frame names and offsets, and frames stored raw or in one of three run-length
// forms. Every size and offset is checked against the file before it is used.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/game_port.h"

namespace vetlomar::gamefiles {

inline constexpr std::uint64_t kDefHeaderSize = 16 + 256 * 3;
inline constexpr std::uint64_t kDefBlockHeaderSize = 16;
inline constexpr std::uint64_t kDefFrameNameSize = 13;
inline constexpr std::uint64_t kDefFrameHeaderSize = 32;
// No canvas or frame side beyond this is believed.
inline constexpr std::uint32_t kMostSide = 4096;

struct DefFrameRef {
  std::uint32_t block = 0;   // the block's id
  std::string name;          // up to 13 characters
  std::uint32_t offset = 0;  // of the frame's header, from the start of the file
};

struct DefAnimation {
  std::uint32_t type = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::array<game::ColorRef, 256> palette{};
  std::vector<DefFrameRef> frames;  // across the blocks, in order
};

// The fixed part in front of a frame's data.
struct FrameHeader {
  std::uint32_t dataSize = 0;
  std::uint32_t format = 0;
  std::uint32_t fullWidth = 0;   // the canvas
  std::uint32_t fullHeight = 0;
  std::uint32_t width = 0;       // the stored pixels
  std::uint32_t height = 0;
  std::int32_t left = 0;         // where they go on the canvas
  std::int32_t top = 0;
};

// One frame laid on its full canvas: palette indices, row-major, top row first.
struct FrameCanvas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;
};

// The header, palette and block tables. Throws ExtractError (the message
// without the file's name, which the caller adds).
DefAnimation ReadDefAnimation(std::span<const std::uint8_t> def);

// Frame `index`'s header, checked: the pixels fit the canvas, the canvas is
// at most kMostSide on a side, and the data lies inside the file.
FrameHeader ReadFrameHeader(std::span<const std::uint8_t> def, const DefAnimation& animation,
                            std::size_t index);

// Frame `index` of `animation` (read from `def`), decoded onto its canvas;
// canvas points that the frame does not cover hold index 0.
FrameCanvas DecodeFrame(std::span<const std::uint8_t> def, const DefAnimation& animation,
                        std::size_t index);

// The canvas in the palette's colours, optionally as a 5-6-5 display shows them.
std::vector<game::ColorRef> CanvasColors(const FrameCanvas& canvas,
                                         const std::array<game::ColorRef, 256>& palette,
                                         bool rgb565);

}  // namespace vetlomar::gamefiles
