// The start-up check of the sound file against the real wave mapper: a
// format that no codec knows is never taken for playable, a common one is
// never refused, and a well-formed float wave opens wherever the sound can
// play or no device can tell.
#include "ui/win32_sound.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/wave_test_writer.h"
#include "win32/files.h"
#include "win32/text.h"

namespace vetlomar::ui {
namespace {

using testing::Bytes;
using testing::FormatChunk;
using testing::WaveWithFormat;

// A WAVEFORMATEX with no extra bytes.
Bytes Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  return FormatChunk(tag, channels, rate, static_cast<std::uint16_t>(channels * bits / 8), bits);
}

const char* Named(DeviceAnswer answer) {
  switch (answer) {
    case DeviceAnswer::Plays:
      return "plays";
    case DeviceAnswer::DoesNotPlay:
      return "does not play";
    case DeviceAnswer::CannotTell:
      return "cannot tell";
  }
  return "?";
}

TEST(Win32WaveDevice, AnswersWithinWhatTheFormatAllows) {
  Win32WaveDevice device;
  const bool devices = ::waveOutGetNumDevs() > 0;
  ::testing::Test::RecordProperty("wave_devices", static_cast<int>(::waveOutGetNumDevs()));

  const DeviceAnswer pcm = device.Asked(Format(WAVE_FORMAT_PCM, 1, 22050, 16));
  ::testing::Test::RecordProperty("pcm", Named(pcm));
  EXPECT_NE(pcm, DeviceAnswer::DoesNotPlay) << "plain 16-bit PCM is refused";

  // A tag that no codec has: a device that answers must say no.
  const DeviceAnswer unknown = device.Asked(Format(0x7A7A, 1, 22050, 16));
  ::testing::Test::RecordProperty("unknown_tag", Named(unknown));
  EXPECT_NE(unknown, DeviceAnswer::Plays) << "a made-up format tag is taken";

  // Shown, so that a run says which case it met.
  std::printf("wave devices: %u; 16-bit PCM: %s; a made-up tag: %s\n", ::waveOutGetNumDevs(),
              Named(pcm), Named(unknown));
  if (!devices) {
    // Here, with no sound device (Wine without a sound card): nothing to ask.
    EXPECT_EQ(pcm, DeviceAnswer::CannotTell);
    EXPECT_EQ(unknown, DeviceAnswer::CannotTell);
  }
  // Too short to be a WAVEFORMATEX is never handed to the system.
  EXPECT_EQ(device.Asked(Bytes(10, 0)), DeviceAnswer::CannotTell);
}

TEST(Win32SoundPlayer, AWellFormedFloatWaveOpensUnlessTheDeviceRefusesIt) {
  const win32::TemporaryFolder folder;
  const Bytes floatFormat = Format(3 /* IEEE float */, 2, 44100, 32);
  win32::WriteWholeFile(folder / L"Float.wav", WaveWithFormat(floatFormat, 800));
  Win32WaveDevice device;
  const DeviceAnswer answer = device.Asked(floatFormat);
  ::testing::Test::RecordProperty("float", Named(answer));

  Win32SoundPlayer player;
  const auto problem = player.Open(win32::WideToUtf8(folder / L"Float.wav"));
  if (answer == DeviceAnswer::DoesNotPlay) {
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("the sound device does not play its format (format tag 3, 2 channels, "
                            "44100 Hz, 32 bits per sample)"),
              std::string::npos)
        << *problem;
  } else {
    EXPECT_EQ(problem, std::nullopt);
    player.Play();  // with no device, plays nothing and fails nothing
  }
}

TEST(Win32SoundPlayer, AFileThatDoesNotHoldTogetherIsRefusedWhateverTheDevice) {
  const win32::TemporaryFolder folder;
  Bytes broken = WaveWithFormat(Format(3, 2, 44100, 32), 800);
  broken.resize(broken.size() - 1);  // shorter than its RIFF header says
  win32::WriteWholeFile(folder / L"Broken.wav", broken);
  const std::string path = win32::WideToUtf8(folder / L"Broken.wav");
  Win32SoundPlayer player;
  EXPECT_EQ(player.Open(path), "Cannot open the sound file \"" + path +
                                   "\". The file is shorter than its RIFF header says.");
}

}  // namespace
}  // namespace vetlomar::ui
