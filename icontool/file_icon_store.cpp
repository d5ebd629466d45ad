/*
 * Keeps the icon files in folders under `base_` and replaces several of them as nearly together as
 * it can. WriteAll first writes every new content to a temporary file beside its target, and only
 * when all are complete does it rename them into place. A failure in the first pass therefore
 * leaves the old files untouched.
 */
#include "icontool/file_icon_store.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "skills/icon_file.h"

namespace vetlomar::icontool {

std::filesystem::path FileIconStore::PathOf(const std::string& name) const {
  // The names use Windows separators; here they are folders too.
  std::string native = name;
  std::replace(native.begin(), native.end(), '\\', '/');
  return std::filesystem::absolute(base_ / native);
}

std::variant<std::vector<std::uint8_t>, std::string> FileIconStore::Read(const std::string& name) {
  const std::filesystem::path path = PathOf(name);
  return skills::ReadWholeFile(path, path.string());
}

std::optional<WriteFailure> FileIconStore::WriteAll(const std::vector<FileWrite>& files) {
  std::vector<std::filesystem::path> temporaries;
  auto removeTemporaries = [&] {
    std::error_code ignored;
    for (const auto& temporary : temporaries) std::filesystem::remove(temporary, ignored);
  };
  auto failed = [&](const std::filesystem::path& path, const std::string& reason,
                    std::size_t replaced) {
    removeTemporaries();
    return WriteFailure{"Cannot create file \"" + path.string() + "\". " + reason, replaced};
  };

  for (const FileWrite& file : files) {
    const std::filesystem::path path = PathOf(file.name);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return failed(path, error.message() + ".", 0);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // Listed only once opened, so the clean-up removes no file this call did not open. A failed
    // open returns below, which keeps temporaries[i] paired with files[i].
    if (out) temporaries.push_back(temporary);
    out.write(reinterpret_cast<const char*>(file.bytes.data()),
              static_cast<std::streamsize>(file.bytes.size()));
    // Closed before the test, because buffered bytes may fail to reach the disk only now.
    out.close();
    if (!out) return failed(path, "The file could not be written.", 0);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::filesystem::path path = PathOf(files[i].name);
    std::error_code error;
    std::filesystem::rename(temporaries[i], path, error);
    // The first i files are already replaced and stay so: a failure on the third reports 2.
    if (error) return failed(path, error.message() + ".", i);
  }
  return std::nullopt;
}

}  // namespace vetlomar::icontool
