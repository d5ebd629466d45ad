/*
 * Carries out the port's calls with std::filesystem and file streams. A public call turns its name
 * into a full path through PathOf, works on that path and, SizeOf apart, hands a failure back as a
 * FileError holding the system's reason. The filesystem calls take an error_code, so they report
 * instead of throwing; stream failures are explained from errno, which is cleared before a stream
 * is opened so that an older error is not blamed.
 */
#include "files/native_file_port.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "files/file_messages.h"

namespace vetlomar::files {
namespace {

namespace fs = std::filesystem;

// A stream can fail without errno being set, so 0 gets a text of its own instead of strerror's
// wording for "no error".
std::string SystemReason(int error) {
  return error != 0 ? std::strerror(error) : "The file could not be read";
}

// Beside the final file, which it replaces by a rename once it is whole.
fs::path TemporaryOf(const fs::path& path) {
  // The ending is added, not exchanged: "LL.bmp" gives "LL.bmp.tmp", so files that differ only in
  // extension get separate temporary files.
  fs::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

}  // namespace

// With base "/run", "Res\\LL.bmp" becomes "/run/Res/LL.bmp"; unconverted, a backslash would be an
// ordinary character of one file name on a POSIX system. The file need not exist. If the current
// folder cannot be told, the joined path is used as it is.
fs::path NativeFilePort::PathOf(const std::string& name) const {
  std::string native = name;
  std::replace(native.begin(), native.end(), '\\', '/');
  std::error_code error;
  const fs::path full = fs::absolute(base_ / native, error);
  return error ? base_ / native : full;
}

FileResult<std::vector<std::uint8_t>> NativeFilePort::Read(const std::string& name,
                                                           std::uint64_t largest) {
  const fs::path path = PathOf(name);
  const auto failed = [&](int error) {
    return FileError{CannotOpenFileText(path.string(), SystemReason(error))};
  };
  std::error_code sizeError;
  // Refuses a large file before opening it; exactly `largest` bytes still pass. An error here is
  // passed over, because the open or the first read below reports it.
  if (const auto size = fs::file_size(path, sizeError); !sizeError && size > largest) {
    return failed(EFBIG);
  }
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) return failed(errno);
  std::vector<std::uint8_t> bytes;
  char chunk[65536];
  // istream::read, not a stream buffer iterator: a read error (a folder opens
  // here and fails on the first read) must end as badbit, not as an exception
  // out of the buffer.
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    // The last read usually comes up short and sets the fail state, yet its bytes count: 70000
    // bytes arrive as 65536 and then 4464.
    bytes.insert(bytes.end(), chunk, chunk + file.gcount());
    // Checked again on the bytes really read, since the size may have been unavailable or the file
    // may have grown.
    if (bytes.size() > largest) return failed(EFBIG);
    if (!file) break;
  }
  // Reaching the end sets only eofbit and failbit; badbit marks a real read error.
  if (file.bad()) return failed(errno);
  return bytes;
}

std::optional<std::uint64_t> NativeFilePort::SizeOf(const std::string& name) {
  const fs::path path = PathOf(name);
  std::error_code error;
  // Tested first so that folders and missing names give nothing.
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  const auto size = fs::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

// Works in two passes: all temporary files are written and closed, then they are moved in the
// order of `files`. The names must differ, since equal names would share one temporary file and
// the second move would find it gone.
std::optional<FileError> NativeFilePort::Replace(const std::vector<FileToReplace>& files,
                                                Folders folders) {
  std::vector<fs::path> temporaries;
  const auto failed = [&](const fs::path& path, std::string reason, std::size_t replaced) {
    std::error_code ignored;
    // Files already moved have no temporary left, and removing a missing file is no error. Other
    // errors are ignored so that the first failure's reason is the one returned.
    for (const fs::path& temporary : temporaries) fs::remove(temporary, ignored);
    return FileError{CannotCreateFileText(path.string(), std::move(reason)), replaced};
  };

  for (const FileToReplace& file : files) {
    const fs::path path = PathOf(file.name);
    if (folders == Folders::Create) {
      std::error_code error;
      fs::create_directories(path.parent_path(), error);
      if (error) return failed(path, error.message(), 0);
    }
    const fs::path temporary = TemporaryOf(path);
    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return failed(path, SystemReason(errno), 0);
    // Listed once open but before the write, so a half-written file is removed too, and
    // temporaries[i] belongs to files[i].
    temporaries.push_back(temporary);
    out.write(reinterpret_cast<const char*>(file.bytes.data()),
              static_cast<std::streamsize>(file.bytes.size()));
    // Closing flushes the buffered bytes, so a full disk may show only here; the stream is tested
    // after it.
    out.close();
    if (!out) return failed(path, SystemReason(errno), 0);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path path = PathOf(files[i].name);
    std::error_code error;
    // An exception from this call passes straight out without the cleanup in `failed`, leaving the
    // remaining temporary files on the disk.
    if (beforeEachMove_) beforeEachMove_();
    fs::rename(temporaries[i], path, error);
    // The index doubles as the count: if the second of three moves fails, i is 1 and one file has
    // its new bytes.
    if (error) return failed(path, error.message(), i);
  }
  return std::nullopt;
}

std::optional<FileError> NativeFilePort::Append(const std::string& name,
                                                std::span<const std::uint8_t> bytes) {
  const fs::path path = PathOf(name);
  const auto failed = [&](std::string reason) {
    return FileError{CannotCreateFileText(path.string(), std::move(reason))};
  };
  std::error_code error;
  // Opening in append mode would create a missing file, so its presence is checked first.
  if (!fs::is_regular_file(path, error)) return failed(SystemReason(ENOENT));
  // The length before the append is what a failed write is cut back to.
  const auto held = fs::file_size(path, error);
  if (error) return failed(error.message());
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) return failed(SystemReason(errno));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (out) return std::nullopt;
  // Taken before the file is cut back, which could change errno. The outcome of the cut is not
  // reported; the caller gets the write's reason.
  const std::string reason = SystemReason(errno);
  fs::resize_file(path, held, error);
  return failed(reason);
}

std::optional<FileError> NativeFilePort::Remove(const std::string& name) {
  const fs::path path = PathOf(name);
  std::error_code error;
  // fs::remove would delete an empty folder, so folders are refused first. A missing file makes it
  // return false without an error.
  if (fs::is_directory(path, error)) return FileError{CannotRemoveFileText(path.string(), SystemReason(EISDIR))};
  fs::remove(path, error);
  if (error) return FileError{CannotRemoveFileText(path.string(), error.message())};
  return std::nullopt;
}

namespace {

// The names in `path` of the files, or of the folders, sorted.
FileResult<std::vector<std::string>> NamesIn(const fs::path& path, bool folders) {
  std::error_code error;
  std::vector<std::string> names;
  // Opening and stepping share one error, so a listing that breaks off midway fails as a whole
  // instead of returning part of the names.
  for (fs::directory_iterator entry(path, error), end; !error && entry != end;
       entry.increment(error)) {
    // Kept apart from the loop's error: an entry whose kind cannot be told is left out and the
    // listing goes on.
    std::error_code ignored;
    if (folders ? entry->is_directory(ignored) : entry->is_regular_file(ignored))
      names.push_back(entry->path().filename().string());
  }
  if (error) return FileError{CannotOpenFolderText(path.string(), error.message())};
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

FileResult<std::vector<std::string>> NativeFilePort::FilesIn(const std::string& folder) {
  return NamesIn(PathOf(folder), false);
}

FileResult<std::vector<std::string>> NativeFilePort::FoldersIn(const std::string& folder) {
  return NamesIn(PathOf(folder), true);
}

std::optional<FileError> NativeFilePort::Move(const std::string& from, const std::string& to) {
  const fs::path source = PathOf(from);
  const fs::path target = PathOf(to);
  std::error_code error;
  // A POSIX rename silently replaces an existing file, so a taken name has to be refused
  // beforehand.
  if (fs::exists(target, error)) return FileError{CannotCreateFileText(target.string(), SystemReason(EEXIST))};
  fs::create_directories(target.parent_path(), error);
  // Runs only once the target's folders exist. Folders made for it stay if the rename fails, and
  // the message names the target even when the source is at fault.
  if (!error) fs::rename(source, target, error);
  if (error) return FileError{CannotCreateFileText(target.string(), error.message())};
  return std::nullopt;
}

}  // namespace vetlomar::files
