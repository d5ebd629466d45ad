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

std::optional<std::string> FileIconStore::Write(const std::string& name,
                                                const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path path = PathOf(name);
  const std::string failed = "Cannot create file \"" + path.string() + "\". ";
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return failed + error.message() + ".";
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, error);
      return failed + "The file could not be written.";
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return failed + error.message() + ".";
  }
  return std::nullopt;
}

}  // namespace vetlomar::icontool
