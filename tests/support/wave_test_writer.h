// Little-endian pieces of wave files, for the tests of the sound check: a
// format chunk of any tag and a well-formed file around it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/little_endian.h"

namespace vetlomar::ui::testing {

using Bytes = std::vector<std::uint8_t>;

using vetlomar::files::Append16;
using vetlomar::files::Append32;
using vetlomar::files::Put32At;

inline void Append(Bytes& bytes, const std::string& text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}

// A WAVEFORMATEX and its extra bytes.
inline Bytes FormatChunk(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                         std::uint16_t align, std::uint16_t bits, const Bytes& extra = {}) {
  Bytes f;
  Append16(f, tag);
  Append16(f, channels);
  Append32(f, rate);
  Append32(f, rate * align);
  Append16(f, align);
  Append16(f, bits);
  Append16(f, static_cast<std::uint16_t>(extra.size()));
  f.insert(f.end(), extra.begin(), extra.end());
  return f;
}

// A well-formed file of that format: `fmt` is the whole format chunk, then
// `sampleBytes` bytes of silence.
inline Bytes WaveWithFormat(const Bytes& fmt, std::size_t sampleBytes = 4) {
  Bytes b;
  Append(b, "RIFF");
  Append32(b, 0);
  Append(b, "WAVE");
  Append(b, "fmt ");
  Append32(b, static_cast<std::uint32_t>(fmt.size()));
  b.insert(b.end(), fmt.begin(), fmt.end());
  if (fmt.size() % 2 != 0) b.push_back(0);
  Append(b, "data");
  Append32(b, static_cast<std::uint32_t>(sampleBytes));
  b.resize(b.size() + sampleBytes, 0);
  Put32At(b, 4, static_cast<std::uint32_t>(b.size() - 8));
  return b;
}

}  // namespace vetlomar::ui::testing
