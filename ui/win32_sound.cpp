#include "ui/win32_sound.h"

#include <windows.h>
#include <mmsystem.h>

#include "game/win32_text.h"
#include "ui/wave_file.h"

namespace vetlomar::ui {

namespace {

std::wstring FullPath(const std::wstring& name) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()),
                                            full.data(), nullptr);
    if (length == 0) return name;
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

Win32SoundPlayer::~Win32SoundPlayer() {
  // The system may still be reading the bytes.
  if (!bytes_.empty()) ::PlaySoundW(nullptr, nullptr, 0);
}

std::optional<std::string> Win32SoundPlayer::Open(const std::string& fileName) {
  const std::wstring path = FullPath(game::Utf8ToWide(fileName));
  const std::string failure = "Cannot open the sound file \"" + game::WideToUtf8(path) + "\". ";
  FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return failure + game::SystemErrorText(::GetLastError());
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) return failure + game::SystemErrorText(::GetLastError());
  constexpr LONGLONG kLargest = 64LL * 1024 * 1024;  // a short sound, not a recording
  if (size.QuadPart > kLargest) return failure + "The file is too large for a short sound.";
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD read = 0;
    if (!::ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read,
                    nullptr)) {
      return failure + game::SystemErrorText(::GetLastError());
    }
    if (read == 0) break;
    done += read;
  }
  bytes.resize(done);
  if (const auto problem = WaveFileProblem(bytes)) return failure + *problem;
  bytes_ = std::move(bytes);
  return std::nullopt;
}

void Win32SoundPlayer::Play() {
  if (bytes_.empty()) return;
  ::PlaySoundW(reinterpret_cast<LPCWSTR>(bytes_.data()), nullptr,
               SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace vetlomar::ui
