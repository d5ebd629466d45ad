// Capture files through the file port: each capture replaces its file whole,
// so the name only ever holds a complete bitmap.
#pragma once

#include "files/file_port.h"
#include "run/run_services.h"

namespace vetlomar::run {

class FileCaptureStore final : public CaptureStore {
 public:
  explicit FileCaptureStore(files::FilePort& files) : files_(files) {}
  std::optional<std::string> Write(const std::string& relativeName,
                                   const game::CaptureImage& image) override;

 private:
  files::FilePort& files_;
};

}  // namespace vetlomar::run
