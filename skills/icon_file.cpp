#include "skills/icon_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace vetlomar::skills {
namespace {

std::string FullPathOf(const std::string& name) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(name, error);
  return error ? name : full.string();
}

std::string SystemReason(int error) {
  return error != 0 ? std::strerror(error) : "The file could not be read";
}

}  // namespace

std::string CannotOpenFileText(const std::string& fullPath, std::string reason) {
  if (reason.empty() || reason.back() != '.') reason += '.';
  return "Cannot open file \"" + fullPath + "\". " + reason;
}

std::variant<std::vector<std::uint8_t>, std::string> ReadWholeFile(
    const std::filesystem::path& path, const std::string& shownName) {
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) return CannotOpenFileText(FullPathOf(shownName), SystemReason(errno));
  std::vector<std::uint8_t> bytes;
  char chunk[65536];
  // istream::read, not a stream buffer iterator: a read error (a folder opens
  // on some systems and fails on the first read) must end as badbit, not as
  // an exception out of the buffer.
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    bytes.insert(bytes.end(), chunk, chunk + file.gcount());
    if (!file) break;
  }
  if (file.bad()) return CannotOpenFileText(FullPathOf(shownName), SystemReason(errno));
  return bytes;
}

}  // namespace vetlomar::skills
