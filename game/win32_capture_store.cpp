#include "game/win32_capture_store.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/win32_file.h"
#include "game/win32_text.h"
#include "run/bmp_file.h"

namespace vetlomar::game {
namespace {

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

DWORD WriteReplacing(const std::wstring& finalPath, const std::vector<std::uint8_t>& bytes) {
  TemporaryFile temporary(finalPath);
  if (const DWORD error = temporary.Create(); error != ERROR_SUCCESS) return error;
  if (const DWORD error = temporary.WriteAll(bytes); error != ERROR_SUCCESS) return error;
  return temporary.MoveIntoPlace();
}

std::string ReasonText(DWORD error) {
  std::string text = SystemErrorText(error);
  if (text.empty()) text = "System error " + std::to_string(error);
  if (text.back() != '.') text += '.';
  return text;
}

}  // namespace

std::optional<std::string> Win32CaptureStore::Write(const std::string& relativeName,
                                                    const CaptureImage& image) {
  const std::vector<std::uint8_t> bytes = run::EncodeBmp(image);
  const std::wstring fullPath = FullPathName(Utf8ToWide(relativeName));
  const DWORD error = WriteReplacing(fullPath, bytes);
  if (error == ERROR_SUCCESS) return std::nullopt;
  return "Cannot create file \"" + WideToUtf8(fullPath) + "\". " + ReasonText(error);
}

}  // namespace vetlomar::game
