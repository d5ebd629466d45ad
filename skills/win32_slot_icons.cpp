#include "skills/win32_slot_icons.h"

#include <windows.h>

#include <stdexcept>
#include <string>

#include "game/win32_text.h"
#include "skills/icon_file.h"

namespace vetlomar::skills {
namespace {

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

// The box names the file as the system resolves it against the current directory.
std::string FullPathOf(const std::wstring& name) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return game::WideToUtf8(name);
    if (length < full.size()) {
      full.resize(length);
      return game::WideToUtf8(full);
    }
    full.resize(length);
  }
}

std::string FailureText(const std::wstring& name, DWORD error) {
  return CannotOpenFileText(FullPathOf(name), game::SystemErrorText(error));
}

}  // namespace

std::variant<std::vector<std::uint8_t>, std::string> Win32SlotIconServices::ReadIconFile(
    const std::string& relativeName) {
  const std::wstring name = game::Utf8ToWide(relativeName);
  const FileHandle file(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return FailureText(name, ::GetLastError());

  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) return FailureText(name, ::GetLastError());
  // An icon is a few kilobytes; a file past what one read can take is no icon
  // and must not be loaded whole.
  if (size.QuadPart > 0x7FFFFFFF) return FailureText(name, ERROR_FILE_TOO_LARGE);

  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    DWORD read = 0;
    if (!::ReadFile(file.get(), bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled),
                    &read, nullptr)) {
      return FailureText(name, ::GetLastError());
    }
    if (read == 0) break;  // shorter than its size said: the reader judges what is there
    filled += read;
  }
  bytes.resize(filled);
  return bytes;
}

Picture LoadDefaultPicture() {
  const HMODULE module = ::GetModuleHandleW(nullptr);
  const HRSRC found = ::FindResourceW(module, kDefaultPictureResource, RT_RCDATA);
  const HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
  const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
  if (bytes == nullptr) throw std::logic_error("the program carries no default skill picture");
  const DWORD size = ::SizeofResource(module, found);
  return DecodeDefaultPicture(
      std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(bytes), size));
}

}  // namespace vetlomar::skills
