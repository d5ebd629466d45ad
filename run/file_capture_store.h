// Capture files on the native file system, for native tests and tools: the
// run's relative names ("Res\LL.bmp") resolve against a base folder.
#pragma once

#include <filesystem>

#include "run/run_services.h"

namespace vetlomar::run {

class FileCaptureStore final : public CaptureStore {
 public:
  explicit FileCaptureStore(std::filesystem::path base) : base_(std::move(base)) {}
  std::optional<std::string> Write(const std::string& relativeName,
                                   const game::CaptureImage& image) override;

 private:
  std::filesystem::path base_;
};

// "Cannot create file "<path>". <reason>", the reason ending in a full stop.
std::string CannotCreateFileText(const std::string& fullPath, std::string reason);

}  // namespace vetlomar::run
