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
constexpr std::uint32_t kWaveFormatSize = 18;  // WAVEFORMATEX, up to its size of extra bytes
// The first bytes of KSDATAFORMAT_SUBTYPE_PCM; the rest is the common suffix.
constexpr std::uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// What the format chunk must hold whatever the device: the samples of any
// format need channels and a rate, and PCM ones are laid out by their size.
std::optional<std::string> FormatProblem(const std::uint8_t* fmt, std::uint32_t size) {
  if (size < 16) return "its format chunk is too short";
  std::uint16_t tag = Le16(fmt);
  const std::uint16_t channels = Le16(fmt + 2);
  const std::uint32_t rate = Le32(fmt + 4);
  const std::uint16_t blockAlign = Le16(fmt + 12);
  const std::uint16_t bits = Le16(fmt + 14);
  // PCM has no extra bytes, and their size is not looked at.
  if (tag != kFormatPcm && size >= kWaveFormatSize && Le16(fmt + 16) > size - kWaveFormatSize) {
    return "its format chunk is shorter than its extra format bytes say";
  }
  if (tag == kFormatExtensible) {
    if (size < 40) return "its extensible format chunk is too short";
    if (std::memcmp(fmt + 24, kPcmSubFormat, sizeof kPcmSubFormat) == 0) tag = kFormatPcm;
  }
  if (channels == 0) return "it has no channels";
  if (rate == 0) return "its sample rate is 0";
  if (tag != kFormatPcm) return std::nullopt;
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return "it has " + std::to_string(bits) + " bits per sample";
  }
  if (blockAlign != channels * (bits / 8)) return "its block alignment does not fit its samples";
  return std::nullopt;
}

// The format as the device takes it: the chunk up to the end of its extra
// bytes; PCM, and a chunk too short to say, with no extra bytes.
std::vector<std::uint8_t> DeviceFormat(const std::uint8_t* fmt, std::uint32_t size) {
  if (size < kWaveFormatSize || Le16(fmt) == kFormatPcm) {
    std::vector<std::uint8_t> format(fmt, fmt + 16);
    format.resize(kWaveFormatSize, 0);
    return format;
  }
  return std::vector<std::uint8_t>(fmt, fmt + kWaveFormatSize + Le16(fmt + 16));
}

std::string FormatText(const std::vector<std::uint8_t>& format) {
  const std::uint16_t channels = Le16(format.data() + 2);
  return "format tag " + std::to_string(Le16(format.data())) + ", " + std::to_string(channels) +
         (channels == 1 ? " channel, " : " channels, ") + std::to_string(Le32(format.data() + 4)) +
         " Hz, " + std::to_string(Le16(format.data() + 14)) + " bits per sample";
}

}  // namespace

std::optional<std::string> WaveFileProblem(const std::vector<std::uint8_t>& bytes,
                                           WaveDevice& device) {
  const std::size_t size = bytes.size();
  if (size < 12 || !Is(bytes.data(), "RIFF") || !Is(bytes.data() + 8, "WAVE")) {
    return "The file is not a RIFF/WAVE file.";
  }
  // The RIFF size may claim less than the file holds, never more.
  const std::uint64_t riffEnd = std::uint64_t{Le32(bytes.data() + 4)} + 8;
  if (riffEnd > size) return "The file is shorter than its RIFF header says.";

  std::vector<std::uint8_t> format;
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
      format = DeviceFormat(chunk + 8, chunkSize);
      formatSeen = true;
    } else if (Is(chunk, "data")) {
      if (!formatSeen) return "The file has its samples before their format.";
      dataSeen = true;
    }
    at += 8 + std::size_t{chunkSize} + (chunkSize & 1u);  // chunks are padded to even sizes
  }
  if (!formatSeen) return "The file has no format chunk.";
  if (!dataSeen) return "The file has no samples.";
  if (device.Asked(format) == DeviceAnswer::DoesNotPlay) {
    return "The file cannot be played: the sound device does not play its format (" +
           FormatText(format) + ").";
  }
  return std::nullopt;
}

}  // namespace vetlomar::ui
