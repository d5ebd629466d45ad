// The files the program reads and writes, behind one port: a whole file read
// at once, and a set of files replaced together. Names are the program's own,
// relative and in Windows spelling ("Res\\LL.bmp"); each side resolves them
// against its folder. Every failure comes back as a FileError whose message
// is the error box's text, built by file_messages.h, naming the file in full.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vetlomar::files {

struct FileToReplace {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// Why a call of the port failed.
struct FileError {
  // "Cannot open file "<full path>". <reason>", "Cannot create file …" or
  // "Cannot open folder …": the error box's text.
  std::string message;
  // For a set of files replaced together: how many had their new bytes
  // before the failure. 0 for every other call.
  std::size_t replaced = 0;
  friend bool operator==(const FileError&, const FileError&) = default;
};

// What a call that reads gives: its value, or why it could not.
template <typename T>
using FileResult = std::variant<T, FileError>;

enum class Folders {
  MustExist,  // a missing folder is a failure
  Create,     // the folders on the way to each file are made first
};

class FilePort {
 public:
  virtual ~FilePort() = default;

  // Every byte of the file, or "Cannot open file "<full path>". <reason>". A
  // file of more than `largest` bytes is not read at all.
  virtual FileResult<std::vector<std::uint8_t>> Read(const std::string& name,
                                                     std::uint64_t largest) = 0;

  // The file's size in bytes, so that a reader can refuse a large file in its
  // own words before reading it; nothing when it cannot be told (no such
  // file, a folder), and Read then says why.
  virtual std::optional<std::uint64_t> SizeOf(const std::string& name) = 0;

  // Each file goes to a temporary file beside its name first, and only once
  // all are complete do they move over their names: no name ever holds half
  // a file, and a failure while writing changes none of them. The temporary
  // file's name is the final name followed by "." and ends in ".tmp".
  virtual std::optional<FileError> Replace(const std::vector<FileToReplace>& files,
                                          Folders folders) = 0;

  // Adds `bytes` at the end of a file that is there already. A failure cuts
  // the file back to what it held, so that it never ends in part of what was
  // added, and comes back as "Cannot create file "<full path>". <reason>".
  virtual std::optional<FileError> Append(const std::string& name,
                                          std::span<const std::uint8_t> bytes) = 0;

  // The names of the files (not folders) in `folder`, sorted; or "Cannot open
  // folder "<full path>". <reason>" when it cannot be listed.
  virtual FileResult<std::vector<std::string>> FilesIn(const std::string& folder) = 0;

  // Removes the file; one that is not there is no failure. Otherwise
  // "Cannot remove file "<full path>". <reason>".
  virtual std::optional<FileError> Remove(const std::string& name) = 0;

  // The names of the folders in `folder`, sorted; as FilesIn.
  virtual FileResult<std::vector<std::string>> FoldersIn(const std::string& folder) = 0;

  // Gives a file another name, which may lie in other folders (made on the
  // way); a name that some file holds already is not taken: "Cannot create
  // file "<full path of to>". <reason>".
  virtual std::optional<FileError> Move(const std::string& from, const std::string& to) = 0;
};

// The bytes of a text, as a file holds them.
inline std::vector<std::uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// A file of at most `largest` bytes read whole as text; nothing when it
// cannot be read, for files whose absence or damage only means "none".
inline std::optional<std::string> ReadText(FilePort& files, const std::string& name,
                                           std::uint64_t largest) {
  const auto bytes = files.Read(name, largest);
  const auto* read = std::get_if<std::vector<std::uint8_t>>(&bytes);
  if (read == nullptr) return std::nullopt;
  return std::string(read->begin(), read->end());
}

// A port that hands every call to another: the base of ports that watch or
// change a few of the calls, in tests and benchmarks.
class ForwardingFilePort : public FilePort {
 public:
  explicit ForwardingFilePort(FilePort& inner) : inner_(inner) {}
  FileResult<std::vector<std::uint8_t>> Read(const std::string& name,
                                             std::uint64_t largest) override {
    return inner_.Read(name, largest);
  }
  std::optional<std::uint64_t> SizeOf(const std::string& name) override {
    return inner_.SizeOf(name);
  }
  std::optional<FileError> Replace(const std::vector<FileToReplace>& files,
                                  Folders folders) override {
    return inner_.Replace(files, folders);
  }
  std::optional<FileError> Append(const std::string& name,
                                  std::span<const std::uint8_t> bytes) override {
    return inner_.Append(name, bytes);
  }
  FileResult<std::vector<std::string>> FilesIn(const std::string& folder) override {
    return inner_.FilesIn(folder);
  }
  std::optional<FileError> Remove(const std::string& name) override { return inner_.Remove(name); }

  FileResult<std::vector<std::string>> FoldersIn(const std::string& folder) override {
    return inner_.FoldersIn(folder);
  }
  std::optional<FileError> Move(const std::string& from, const std::string& to) override {
    return inner_.Move(from, to);
  }

 private:
  FilePort& inner_;
};

}  // namespace vetlomar::files
