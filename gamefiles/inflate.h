// A zlib stream (a two-byte header, deflate blocks, the Adler-32 of the
// data) inflated by our own few lines: the utility reads the game's archive
// at every run's start, and zlib's inflate, with the tables and checksums it
// brings, took 30 KB of a program that must stay under 512 KB.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vetlomar::gamefiles {

struct Inflated {
  enum class End {
    Stream,   // the stream ended, its checksum right
    Input,    // the bytes ran out before the stream ended
    Limit,    // `limit` bytes came out and the stream goes on
    Damaged,  // `damage` says how
  };
  End end = End::Stream;
  std::vector<std::uint8_t> bytes;
  std::string damage;
};

// At most `limit` bytes of the stream `packed`.
Inflated InflateZlib(std::span<const std::uint8_t> packed, std::size_t limit);

}  // namespace vetlomar::gamefiles
