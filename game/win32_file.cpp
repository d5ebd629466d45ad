#include "game/win32_file.h"

#include <algorithm>
#include <memory>

#include "game/win32_text.h"

namespace vetlomar::game {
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

// A file beside the final one that disappears again unless it has been moved
// into place, so no failure leaves anything behind.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::wstring& finalPath) : finalPath_(finalPath) {}
  ~TemporaryFile() {
    CloseFile();
    if (!path_.empty()) ::DeleteFileW(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Each function returns ERROR_SUCCESS or the error of the call that failed.
  DWORD Create() {
    // The process id keeps two writers apart; the counter steps over a
    // leftover of a process that was killed halfway.
    const std::wstring stem = finalPath_ + L"." + std::to_wstring(::GetCurrentProcessId()) + L"-";
    for (int attempt = 0;; ++attempt) {
      const std::wstring candidate = stem + std::to_wstring(attempt) + L".tmp";
      file_ = ::CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file_ != INVALID_HANDLE_VALUE) {
        path_ = candidate;
        return ERROR_SUCCESS;
      }
      const DWORD error = ::GetLastError();
      if (error != ERROR_FILE_EXISTS || attempt == 99) return error;
    }
  }

  DWORD WriteAll(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
      DWORD written = 0;
      if (!::WriteFile(file_, bytes.data() + done, chunk, &written, nullptr)) {
        return ::GetLastError();
      }
      if (written == 0) return ERROR_WRITE_FAULT;
      done += written;
    }
    // No FlushFileBuffers: the move below already keeps a half-written file
    // from ever carrying the capture's name, and a flush costs tens of
    // milliseconds on every path of a run.
    const HANDLE file = file_;
    file_ = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(file)) return ::GetLastError();
    return ERROR_SUCCESS;
  }

  DWORD MoveIntoPlace() {
    if (!::MoveFileExW(path_.c_str(), finalPath_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      return ::GetLastError();
    }
    path_.clear();
    return ERROR_SUCCESS;
  }

 private:
  void CloseFile() {
    if (file_ != INVALID_HANDLE_VALUE) ::CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
  }

  std::wstring finalPath_;
  std::wstring path_;  // empty while there is nothing to clean up
  HANDLE file_ = INVALID_HANDLE_VALUE;
};

}  // namespace

std::wstring FullPathName(const std::wstring& name) {
  const DWORD needed = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return name;
  std::wstring full(needed, L'\0');
  const DWORD length = ::GetFullPathNameW(name.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return name;
  full.resize(length);
  return full;
}

std::variant<std::vector<std::uint8_t>, DWORD> ReadWholeFile(const std::wstring& name,
                                                             std::uint64_t largest) {
  const FileHandle file(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return ::GetLastError();
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) return ::GetLastError();
  if (static_cast<std::uint64_t>(size.QuadPart) > largest) return DWORD{ERROR_FILE_TOO_LARGE};

  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    DWORD read = 0;
    if (!::ReadFile(file.get(), bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled),
                    &read, nullptr)) {
      return ::GetLastError();
    }
    if (read == 0) break;  // shorter than its size said: the caller judges what is there
    filled += read;
  }
  bytes.resize(filled);
  return bytes;
}

DWORD WriteFileReplacing(const std::wstring& finalPath, const std::vector<std::uint8_t>& bytes) {
  TemporaryFile temporary(finalPath);
  if (const DWORD error = temporary.Create(); error != ERROR_SUCCESS) return error;
  if (const DWORD error = temporary.WriteAll(bytes); error != ERROR_SUCCESS) return error;
  return temporary.MoveIntoPlace();
}

std::optional<ReplaceFailure> WriteFilesReplacing(const std::vector<FileToWrite>& files) {
  // Each temporary deletes itself unless moved, so a failure while writing
  // leaves neither a temporary nor a changed file.
  std::vector<std::unique_ptr<TemporaryFile>> temporaries;
  temporaries.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    auto temporary = std::make_unique<TemporaryFile>(files[i].fullPath);
    DWORD error = temporary->Create();
    if (error == ERROR_SUCCESS) error = temporary->WriteAll(*files[i].bytes);
    if (error != ERROR_SUCCESS) return ReplaceFailure{error, i, 0};
    temporaries.push_back(std::move(temporary));
  }
  for (std::size_t i = 0; i < temporaries.size(); ++i) {
    if (const DWORD error = temporaries[i]->MoveIntoPlace(); error != ERROR_SUCCESS)
      return ReplaceFailure{error, i, i};
  }
  return std::nullopt;
}

std::string ErrorReasonText(DWORD error) {
  std::string text = SystemErrorText(error);
  if (text.empty()) text = "System error " + std::to_string(error);
  if (text.back() != '.') text += '.';
  return text;
}

}  // namespace vetlomar::game
