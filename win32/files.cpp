#include "win32/files.h"

#include <algorithm>
#include <memory>

#include "win32/handles.h"

namespace vetlomar::win32 {
namespace {

// Not std::to_wstring, which formats through swprintf and brings the
// runtime's wide printf into the program.
std::wstring DecimalText(long long value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

// A file beside the final one that disappears again unless it has been moved
// into place, so no failure leaves anything behind.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::wstring& finalPath) : finalPath_(finalPath) {}
  ~TemporaryFile() {
    file_.reset();
    if (!path_.empty()) ::DeleteFileW(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void Write(std::span<const std::uint8_t> bytes) {
    Create();
    std::size_t done = 0;
    while (done < bytes.size()) {
      const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
      DWORD written = 0;
      Check(::WriteFile(file_.get(), bytes.data() + done, chunk, &written, nullptr), "WriteFile");
      if (written == 0) Throw("WriteFile", ERROR_WRITE_FAULT);
      done += written;
    }
    // No FlushFileBuffers: the move already keeps a half-written file from
    // ever carrying the final name, and a flush costs tens of milliseconds on
    // every path of a run.
    Check(::CloseHandle(file_.release()), "CloseHandle");
  }

  void MoveIntoPlace() {
    Check(::MoveFileExW(path_.c_str(), finalPath_.c_str(), MOVEFILE_REPLACE_EXISTING),
          "MoveFileExW");
    path_.clear();
  }

 private:
  void Create() {
    // The process id keeps two writers apart; the counter steps over a
    // leftover of a process that was killed halfway.
    const std::wstring stem = finalPath_ + L"." + DecimalText(::GetCurrentProcessId()) + L"-";
    for (int attempt = 0;; ++attempt) {
      const std::wstring candidate = stem + DecimalText(attempt) + L".tmp";
      file_.reset(::CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
      if (file_) {
        path_ = candidate;
        return;
      }
      const DWORD error = ::GetLastError();
      if (error != ERROR_FILE_EXISTS || attempt == 99) Throw("CreateFileW", error);
    }
  }

  std::wstring finalPath_;
  std::wstring path_;  // empty while there is nothing to clean up
  UniqueFile file_;
};

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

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

std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        Check(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())),
              "GetModuleFileNameW");
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/"));
}

std::vector<std::uint8_t> ReadWholeFile(const std::wstring& path, std::uint64_t largest) {
  const UniqueFile file(::CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) ThrowLastError("CreateFileW");
  LARGE_INTEGER size{};
  Check(::GetFileSizeEx(file.get(), &size), "GetFileSizeEx");
  if (static_cast<std::uint64_t>(size.QuadPart) > largest) Throw("ReadFile", ERROR_FILE_TOO_LARGE);

  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    DWORD read = 0;
    Check(::ReadFile(file.get(), bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled),
                     &read, nullptr),
          "ReadFile");
    if (read == 0) break;  // shorter than its size said: the caller judges what is there
    filled += read;
  }
  bytes.resize(filled);
  return bytes;
}

void ReplaceFiles(std::span<const FileToWrite> files) {
  // Each temporary deletes itself unless moved, so a failure while writing
  // leaves neither a temporary nor a changed file.
  std::vector<std::unique_ptr<TemporaryFile>> temporaries;
  temporaries.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    try {
      temporaries.push_back(std::make_unique<TemporaryFile>(files[i].path));
      temporaries.back()->Write(files[i].bytes);
    } catch (const Error& error) {
      throw ReplaceError(error, i, 0);
    }
  }
  for (std::size_t i = 0; i < temporaries.size(); ++i) {
    try {
      temporaries[i]->MoveIntoPlace();
    } catch (const Error& error) {
      throw ReplaceError(error, i, i);
    }
  }
}

void WriteWholeFile(const std::wstring& path, std::span<const std::uint8_t> bytes) {
  const FileToWrite file{path, bytes};
  ReplaceFiles({&file, 1});
}

void CreateFolders(const std::wstring& fullPath) {
  for (std::size_t at = fullPath.find_first_of(L"\\/", 3); at != std::wstring::npos;
       at = fullPath.find_first_of(L"\\/", at + 1)) {
    const std::wstring folder = fullPath.substr(0, at);
    if (::CreateDirectoryW(folder.c_str(), nullptr)) continue;
    const DWORD error = ::GetLastError();
    // A folder that exists may still refuse creation (a drive's root, a
    // share): what counts is whether it is a folder.
    if ((error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED) && IsFolder(folder)) continue;
    Throw("CreateDirectoryW", error);
  }
}

std::vector<std::wstring> FolderEntries(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW entry;
  const UniqueFind find(::FindFirstFileW((folder + L"\\*").c_str(), &entry));
  if (!find) return names;
  do {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (::FindNextFileW(find.get(), &entry));
  return names;
}

void RemoveTree(const std::wstring& folder) noexcept {
  try {
    for (const std::wstring& name : FolderEntries(folder)) {
      const std::wstring path = folder + L"\\" + name;
      if (IsFolder(path)) {
        RemoveTree(path);
      } else {
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(path.c_str());
      }
    }
  } catch (...) {
    // Out of memory for the names: what is left stays.
  }
  ::RemoveDirectoryW(folder.c_str());
}

TemporaryFolder::TemporaryFolder() {
  wchar_t base[MAX_PATH + 1];
  const DWORD length = Check(::GetTempPathW(MAX_PATH + 1, base), "GetTempPathW");
  static int counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring candidate = std::wstring(base, length) + L"vetlomar-" +
                             DecimalText(::GetCurrentProcessId()) + L"-" +
                             DecimalText(++counter);
    if (::CreateDirectoryW(candidate.c_str(), nullptr)) {
      path_ = std::move(candidate);
      return;
    }
  }
  ThrowLastError("CreateDirectoryW");
}

CurrentFolder::CurrentFolder(const std::wstring& folder) {
  const DWORD needed = Check(::GetCurrentDirectoryW(0, nullptr), "GetCurrentDirectoryW");
  previous_.resize(needed);
  previous_.resize(::GetCurrentDirectoryW(needed, previous_.data()));
  Check(::SetCurrentDirectoryW(folder.c_str()), "SetCurrentDirectoryW");
}

}  // namespace vetlomar::win32
