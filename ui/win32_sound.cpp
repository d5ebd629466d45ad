#include "ui/win32_sound.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstring>

#include "win32/files.h"
#include "win32/text.h"

namespace vetlomar::ui {

DeviceAnswer Win32WaveDevice::Asked(std::span<const std::uint8_t> format) {
  if (format.size() < sizeof(WAVEFORMATEX) || ::waveOutGetNumDevs() == 0)
    return DeviceAnswer::CannotTell;
  // The bytes of a file need not be aligned as the structure is.
  std::vector<WAVEFORMATEX> aligned((format.size() + sizeof(WAVEFORMATEX) - 1) / sizeof(WAVEFORMATEX));
  std::memcpy(aligned.data(), format.data(), format.size());
  switch (::waveOutOpen(nullptr, WAVE_MAPPER, aligned.data(), 0, 0, WAVE_FORMAT_QUERY)) {
    case MMSYSERR_NOERROR:
      return DeviceAnswer::Plays;
    case WAVERR_BADFORMAT:
      return DeviceAnswer::DoesNotPlay;
    default:  // no driver, a device taken by another program, no memory
      return DeviceAnswer::CannotTell;
  }
}

Win32SoundPlayer::~Win32SoundPlayer() {
  // The system may still be reading the bytes.
  if (!bytes_.empty()) ::PlaySoundW(nullptr, nullptr, 0);
}

std::optional<std::string> Win32SoundPlayer::Open(const std::string& fileName) {
  const std::wstring path = win32::FullPathName(win32::Utf8ToWide(fileName));
  const std::string failure = "Cannot open the sound file \"" + win32::WideToUtf8(path) + "\". ";
  constexpr std::uint64_t kLargest = 64ull * 1024 * 1024;  // a short sound, not a recording
  std::vector<std::uint8_t> bytes;
  try {
    bytes = win32::ReadWholeFile(path, kLargest);
  } catch (const win32::Error& error) {
    if (error.code() == ERROR_FILE_TOO_LARGE) return failure + "The file is too large for a short sound.";
    return failure + win32::SystemErrorText(error.code());
  }
  Win32WaveDevice device;
  if (const auto problem = WaveFileProblem(bytes, device)) return failure + *problem;
  bytes_ = std::move(bytes);
  return std::nullopt;
}

void Win32SoundPlayer::Play() {
  if (bytes_.empty()) return;
  ::PlaySoundW(reinterpret_cast<LPCWSTR>(bytes_.data()), nullptr,
               SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace vetlomar::ui
