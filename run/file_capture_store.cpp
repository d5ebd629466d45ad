#include "run/file_capture_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return CannotCreateFileText(target.string(), std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  std::error_code renameError;
  if (written && closed) std::filesystem::rename(temporary, target, renameError);
  if (!written || !closed || renameError) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    const std::string reason = renameError ? renameError.message() : std::strerror(writeErrno);
    return CannotCreateFileText(target.string(), reason);
  }
  return std::nullopt;
}

}  // namespace vetlomar::run
