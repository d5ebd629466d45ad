#include "run/file_capture_store.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "run/bmp_file.h"

namespace vetlomar::run {

std::string CannotCreateFileText(const std::string& fullPath, std::string reason) {
  if (reason.empty() || reason.back() != '.') reason += '.';
  return "Cannot create file \"" + fullPath + "\". " + reason;
}

std::optional<std::string> FileCaptureStore::Write(const std::string& relativeName,
                                                   const game::CaptureImage& image) {
  std::string native = relativeName;
  std::replace(native.begin(), native.end(), '\\', '/');
  const std::filesystem::path target = std::filesystem::absolute(base_ / native);
  // Written beside the target and renamed over it, so no partial file ever
  // carries the capture's name.
  const std::filesystem::path temporary = target.string() + ".partial";
  const std::vector<std::uint8_t> bytes = EncodeBmp(image);

  errno = 0;
  std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
  if (!file) return CannotCreateFileText(target.string(), std::strerror(errno));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  const int writeErrno = errno;
  std::error_code renameError;
  if (file) std::filesystem::rename(temporary, target, renameError);
  if (!file || renameError) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    const std::string reason = renameError ? renameError.message() : std::strerror(writeErrno);
    return CannotCreateFileText(target.string(), reason);
  }
  return std::nullopt;
}

}  // namespace vetlomar::run
