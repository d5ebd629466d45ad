// The start-up check of the sound file: the sound the build lays out passes,
// each way a file can fail to be a well-formed wave is caught, and the format
// of one that is well formed is the device's to judge.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "training/icon_art.h"
#include "tests/support/wave_test_writer.h"
#include "ui/wave_file.h"

namespace vetlomar::ui {
namespace {

using testing::Append;
using testing::Append16;
using testing::Append32;
using testing::Bytes;
using testing::FormatChunk;
using testing::Put32At;
using testing::WaveWithFormat;

// A small valid file: 16-bit mono at 8000 Hz, an odd-sized chunk before the
// samples, four samples.
Bytes ValidWave() {
  // The file is 64 bytes long: 12 of RIFF header, 24 of format chunk, 12 of the odd chunk with its
  // pad byte, and 16 of data chunk. The cases below spoil it by offset, so a change of this layout
  // has to be carried over to them.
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
  // The RIFF size leaves out its own first 8 bytes, so it is 64 - 8 = 56. It can be set only now
  // that the length is known.
  Put32At(b, 4, static_cast<std::uint32_t>(b.size() - 8));
  return b;
}

// Offsets of the format fields from the start of ValidWave: 12 bytes of RIFF header and 8 of chunk
// header put the first field at 20. They hold only while the format chunk comes first.
constexpr std::size_t kFormatTag = 20, kChannels = 22, kRate = 24, kAlign = 32, kBits = 34;

// A device that answers as it is told and keeps what it was asked.
class FakeDevice final : public WaveDevice {
 public:
  // The default answer accepts any format, so a problem reported with such a device comes from the
  // file itself.
  explicit FakeDevice(DeviceAnswer answer = DeviceAnswer::Plays) : answer_(answer) {}
  DeviceAnswer Asked(std::span<const std::uint8_t> format) override {
    // A span does not own its bytes, so they are copied to be compared after the call has
    // returned.
    asked.emplace_back(format.begin(), format.end());
    return answer_;
  }
  // One entry for each call, so its size also tells how often the device was asked.
  std::vector<Bytes> asked;

 private:
  DeviceAnswer answer_;
};

// IMA ADPCM, mono: 4 bits, blocks of 256 bytes, 505 samples to a block.
Bytes AdpcmFormat() { return FormatChunk(0x11, 1, 8000, 256, 4, {0xF9, 0x01}); }
// IEEE float, stereo, 32 bits.
Bytes FloatFormat() { return FormatChunk(3, 2, 44100, 8, 32, {}); }
// Extensible with float samples.
Bytes ExtensibleFloatFormat() {
  Bytes extra = {32, 0, 3, 0, 0, 0};  // valid bits, channel mask
  const Bytes subFormat = {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                           0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  // 6 bytes and 16 more make 22 extra bytes; with the 18 before them the chunk is 40 bytes long.
  extra.insert(extra.end(), subFormat.begin(), subFormat.end());
  return FormatChunk(0xFFFE, 2, 48000, 8, 32, extra);
}

struct WaveCase {
  // Also the name of the test case, so it has to be unique and made of letters, digits and
  // underscores.
  const char* what;
  std::function<void(Bytes&)> spoil;
  const char* problemContains;  // nullptr: no problem
};

class WaveCheck : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveCheck, FindsTheProblem) {
  const WaveCase& c = GetParam();
  Bytes bytes = ValidWave();
  // The valid case has no function to spoil the file, and calling an empty std::function would
  // throw.
  if (c.spoil) c.spoil(bytes);
  FakeDevice device;
  const auto problem = WaveFileProblem(bytes, device);
  if (c.problemContains == nullptr) {
    // The message is streamed only when the expectation fails, which is when the optional holds a
    // text to dereference.
    EXPECT_FALSE(problem.has_value()) << *problem;
    EXPECT_EQ(device.asked.size(), 1u);
  } else {
    // This one must end the test on failure, as the next line dereferences the problem.
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(c.problemContains), std::string::npos) << *problem;
    EXPECT_TRUE(device.asked.empty()) << "a file that does not hold together is not asked about";
  }
}

// Each case breaks one thing and leaves the checks before it satisfied. With the last byte gone,
// 63 bytes remain where the RIFF size of 56 promises 64. Renaming the format chunk makes it one to
// skip, so the data chunk is met first. An alignment of 3 is wrong because one channel of 16 bits
// takes 2 bytes.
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
                   // The last 16 bytes are the data chunk's name, its size and 8 bytes of samples,
                   // so its size stands 12 before the end. The RIFF size still agrees with the
                   // file, which keeps this apart from the case before.
                   Put32At(b, b.size() - 12, 1000);
                 },
                 "cut off"},
        WaveCase{"another_format", [](Bytes& b) { b[kFormatTag] = 2; }, nullptr},
        WaveCase{"another_format_with_12_bits",
                 [](Bytes& b) {
                   // The rule on bits holds for PCM: 12 bits are refused under tag 1 in a case
                   // below, but under another tag they are left to the device.
                   b[kFormatTag] = 0x55;
                   b[kBits] = 12;
                 },
                 nullptr},
        WaveCase{"format_chunk_too_short", [](Bytes& b) { b[16] = 14; }, "format chunk is too short"},
        WaveCase{"no_channels", [](Bytes& b) { b[kChannels] = 0; }, "no channels"},
        WaveCase{"rate_zero", [](Bytes& b) { Put32At(b, kRate, 0); }, "sample rate"},
        WaveCase{"twelve_bits", [](Bytes& b) { b[kBits] = 12; }, "12 bits"},
        WaveCase{"wrong_alignment", [](Bytes& b) { b[kAlign] = 3; }, "alignment"},
        WaveCase{"no_format", [](Bytes& b) { b[12] = 'x'; }, "samples before their format"},
        WaveCase{"no_data", [](Bytes& b) { b[b.size() - 16] = 'x'; }, "no samples"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(WaveCheck, TheSoundTheBuildLaysOutPasses) {
  FakeDevice device;
  const auto problem = WaveFileProblem(training::BlipWave(), device);
  EXPECT_FALSE(problem.has_value()) << *problem;
}

TEST(WaveCheck, TheDeviceIsAskedTheFormatAsTheFileHoldsIt) {
  // The 18 bytes are the 16 of a bare PCM chunk and a two-byte size of extra bytes, here 0. Both
  // PCM cases must be asked in this form.
  const Bytes pcm18 = FormatChunk(1, 1, 8000, 2, 16, {});
  // A size of extra bytes that a PCM chunk holds is not looked at.
  Bytes pcmWithStrayExtraSize = pcm18;
  // Byte 16 is the low byte of that size, which now claims 64 extra bytes the chunk does not have.
  // For a format other than PCM such a claim is refused.
  pcmWithStrayExtraSize[16] = 0x40;
  const struct {
    const char* name;
    Bytes file;
    Bytes asked;
  } cases[] = {
      {"a bare 16-byte PCM chunk gets a size of extra bytes of 0", ValidWave(), pcm18},
      {"PCM with a stray size of extra bytes", WaveWithFormat(pcmWithStrayExtraSize), pcm18},
      {"IMA ADPCM with its 2 extra bytes", WaveWithFormat(AdpcmFormat()), AdpcmFormat()},
      {"float", WaveWithFormat(FloatFormat()), FloatFormat()},
      {"extensible float, all 40 bytes", WaveWithFormat(ExtensibleFloatFormat()),
       ExtensibleFloatFormat()},
      {"a 16-byte float chunk", [] {
         Bytes f = FloatFormat();
         // This cuts off the size of the extra bytes; the device must be asked with it put back as
         // 0.
         f.resize(16);
         return WaveWithFormat(f);
       }(), FloatFormat()},
      {"bytes past the extra ones are not the format's", [] {
         Bytes f = FloatFormat();
         // The size of extra bytes stays 0, so the format still ends after 18 bytes.
         f.insert(f.end(), {9, 9, 9});
         return WaveWithFormat(f);
       }(), FloatFormat()},
  };
  for (const auto& c : cases) {
    // A new device for each file, so that its first entry belongs to this one.
    FakeDevice device;
    const auto problem = WaveFileProblem(c.file, device);
    EXPECT_FALSE(problem.has_value()) << c.name << ": " << *problem;
    ASSERT_EQ(device.asked.size(), 1u) << c.name;
    EXPECT_EQ(device.asked[0], c.asked) << c.name;
  }
}

TEST(WaveCheck, TheDevicesAnswerDecidesAWellFormedFile) {
  const Bytes files[] = {ValidWave(), WaveWithFormat(AdpcmFormat()), WaveWithFormat(FloatFormat()),
                         WaveWithFormat(ExtensibleFloatFormat())};
  for (const Bytes& file : files) {
    FakeDevice plays(DeviceAnswer::Plays);
    EXPECT_EQ(WaveFileProblem(file, plays), std::nullopt);
    // No device to ask: the file's structure alone decides.
    FakeDevice cannotTell(DeviceAnswer::CannotTell);
    EXPECT_EQ(WaveFileProblem(file, cannotTell), std::nullopt);
  }
  FakeDevice refuses(DeviceAnswer::DoesNotPlay);
  // Tag 0x11 is written in decimal as 17, and a single channel takes the singular.
  EXPECT_EQ(WaveFileProblem(WaveWithFormat(AdpcmFormat()), refuses),
            "The file cannot be played: the sound device does not play its format (format tag 17, "
            "1 channel, 8000 Hz, 4 bits per sample).");
  EXPECT_EQ(WaveFileProblem(WaveWithFormat(FloatFormat()), refuses),
            "The file cannot be played: the sound device does not play its format (format tag 3, "
            "2 channels, 44100 Hz, 32 bits per sample).");
}

TEST(WaveCheck, AFormatChunkShorterThanItsExtraBytesIsRefused) {
  Bytes adpcm = AdpcmFormat();
  adpcm[16] = 3;  // says 3 extra bytes, holds 2
  FakeDevice device;
  EXPECT_EQ(WaveFileProblem(WaveWithFormat(adpcm), device),
            "The file cannot be played: its format chunk is shorter than its extra format bytes "
            "say.");
  Bytes extensible = ExtensibleFloatFormat();
  // 18 bytes and 12 extra ones make 30, and the size is set to 12 to match. The chunk thus passes
  // the check above and fails only because an extensible format needs 22 extra bytes.
  extensible.resize(30);
  extensible[16] = 12;
  EXPECT_EQ(WaveFileProblem(WaveWithFormat(extensible), device),
            "The file cannot be played: its extensible format chunk is too short.");
  // The same device served both files, so this covers both refusals.
  EXPECT_TRUE(device.asked.empty());
}

}  // namespace
}  // namespace vetlomar::ui
