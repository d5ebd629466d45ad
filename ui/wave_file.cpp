#include "ui/wave_file.h"

#include <cstring>

namespace vetlomar::ui {

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool Is(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The first bytes of KSDATAFORMAT_SUBTYPE_PCM; the rest is the common suffix.
constexpr std::uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::optional<std::string> FormatProblem(const std::uint8_t* fmt, std::uint32_t size) {
  if (size < 16) return "its format chunk is too short";
  std::uint16_t tag = Le16(fmt);
  const std::uint16_t channels = Le16(fmt + 2);
  const std::uint32_t rate = Le32(fmt + 4);
  const std::uint16_t blockAlign = Le16(fmt + 12);
  const std::uint16_t bits = Le16(fmt + 14);
  if (tag == kFormatExtensible) {
    if (size < 40) return "its extensible format chunk is too short";
    if (std::memcmp(fmt + 24, kPcmSubFormat, sizeof kPcmSubFormat) != 0) {
      return "its samples are not PCM";
    }
    tag = kFormatPcm;
  }
  if (tag != kFormatPcm) return "its samples are not PCM";
  if (channels == 0) return "it has no channels";
  if (rate == 0) return "its sample rate is 0";
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return "it has " + std::to_string(bits) + " bits per sample";
  }
  if (blockAlign != channels * (bits / 8)) return "its block alignment does not fit its samples";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> WaveFileProblem(const std::vector<std::uint8_t>& bytes) {
  const std::size_t size = bytes.size();
  if (size < 12 || !Is(bytes.data(), "RIFF") || !Is(bytes.data() + 8, "WAVE")) {
    return "The file is not a RIFF/WAVE file.";
  }
  // The RIFF size may claim less than the file holds, never more.
  const std::uint64_t riffEnd = std::uint64_t{Le32(bytes.data() + 4)} + 8;
  if (riffEnd > size) return "The file is shorter than its RIFF header says.";

  bool formatSeen = false;
  bool dataSeen = false;
  std::size_t at = 12;
  while (at + 8 <= riffEnd) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::uint32_t chunkSize = Le32(chunk + 4);
    if (at + 8 + std::uint64_t{chunkSize} > riffEnd) {
      return "The file is cut off inside a chunk.";
    }
    if (Is(chunk, "fmt ")) {
      if (const auto problem = FormatProblem(chunk + 8, chunkSize)) {
        return "The file cannot be played: " + *problem + ".";
      }
      formatSeen = true;
    } else if (Is(chunk, "data")) {
      if (!formatSeen) return "The file has its samples before their format.";
      dataSeen = true;
    }
    at += 8 + std::size_t{chunkSize} + (chunkSize & 1u);  // chunks are padded to even sizes
  }
  if (!formatSeen) return "The file has no format chunk.";
  if (!dataSeen) return "The file has no samples.";
  return std::nullopt;
}

}  // namespace vetlomar::ui
