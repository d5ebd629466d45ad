// The start-up check of the sound file: the sound the build lays out passes,
// and each way a file can fail to be a playable PCM wave is caught.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "training/icon_art.h"
#include "ui/wave_file.h"

namespace vetlomar::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void Append(Bytes& bytes, const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

void Append32(Bytes& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Append16(Bytes& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A small valid file: 16-bit mono at 8000 Hz, an odd-sized chunk before the
// samples, four samples.
Bytes ValidWave() {
  Bytes b;
  Append(b, "RIFF");
  Append32(b, 0);  // filled in below
  Append(b, "WAVE");
  Append(b, "fmt ");
  Append32(b, 16);
  Append16(b, 1);      // PCM
  Append16(b, 1);      // channels
  Append32(b, 8000);   // rate
  Append32(b, 16000);  // bytes per second
  Append16(b, 2);      // block alignment
  Append16(b, 16);     // bits
  Append(b, "LIST");
  Append32(b, 3);
  Append(b, "abc");
  b.push_back(0);  // the pad byte of the odd chunk
  Append(b, "data");
  Append32(b, 8);
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(i));
  Put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
  return b;
}

constexpr std::size_t kFormatTag = 20, kChannels = 22, kRate = 24, kAlign = 32, kBits = 34;

struct WaveCase {
  const char* what;
  std::function<void(Bytes&)> spoil;
  const char* problemContains;  // nullptr: no problem
};

class WaveCheck : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveCheck, FindsTheProblem) {
  const WaveCase& c = GetParam();
  Bytes bytes = ValidWave();
  if (c.spoil) c.spoil(bytes);
  const auto problem = WaveFileProblem(bytes);
  if (c.problemContains == nullptr) {
    EXPECT_FALSE(problem.has_value()) << *problem;
  } else {
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(c.problemContains), std::string::npos) << *problem;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaveCheck,
    ::testing::Values(
        WaveCase{"valid", nullptr, nullptr},
        WaveCase{"trailing_bytes_after_riff", [](Bytes& b) { b.push_back(0); }, nullptr},
        WaveCase{"empty", [](Bytes& b) { b.clear(); }, "RIFF/WAVE"},
        WaveCase{"not_riff", [](Bytes& b) { b[0] = 'X'; }, "RIFF/WAVE"},
        WaveCase{"not_wave", [](Bytes& b) { b[8] = 'X'; }, "RIFF/WAVE"},
        WaveCase{"riff_longer_than_file", [](Bytes& b) { b.pop_back(); }, "shorter"},
        WaveCase{"chunk_past_the_end",
                 [](Bytes& b) {
                   Put32(b, b.size() - 12, 1000);
                 },
                 "cut off"},
        WaveCase{"compressed", [](Bytes& b) { b[kFormatTag] = 2; }, "not PCM"},
        WaveCase{"no_channels", [](Bytes& b) { b[kChannels] = 0; }, "no channels"},
        WaveCase{"rate_zero", [](Bytes& b) { Put32(b, kRate, 0); }, "sample rate"},
        WaveCase{"twelve_bits", [](Bytes& b) { b[kBits] = 12; }, "12 bits"},
        WaveCase{"wrong_alignment", [](Bytes& b) { b[kAlign] = 3; }, "alignment"},
        WaveCase{"no_format", [](Bytes& b) { b[12] = 'x'; }, "samples before their format"},
        WaveCase{"no_data", [](Bytes& b) { b[b.size() - 16] = 'x'; }, "no samples"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(WaveCheck, TheSoundTheBuildLaysOutPasses) {
  const auto problem = WaveFileProblem(training::BlipWave());
  EXPECT_FALSE(problem.has_value()) << *problem;
}

}  // namespace
}  // namespace vetlomar::ui
