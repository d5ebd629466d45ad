// Little-endian numbers put into and read from byte buffers, as the files
// of Windows and of the game keep them: the one writer of every bitmap,
// icon, archive, animation and wave file we make.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vetlomar::files {

inline void Put16At(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
inline void Put32At(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  Put16At(out, at, value & 0xFFFFu);
  Put16At(out, at + 2, value >> 16);
}
inline std::uint32_t Get32At(const std::vector<std::uint8_t>& in, std::size_t at) {
  return in[at] | in[at + 1] << 8 | in[at + 2] << 16 | static_cast<std::uint32_t>(in[at + 3]) << 24;
}
inline void Append16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.resize(out.size() + 2);
  Put16At(out, out.size() - 2, value);
}
inline void Append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.resize(out.size() + 4);
  Put32At(out, out.size() - 4, value);
}

}  // namespace vetlomar::files
