// Capture files on disk, written so that the final name only ever holds a
// whole file: the bytes go to a temporary file beside it, which then replaces
// the final name in one move.
#pragma once

#include "run/run_services.h"

namespace vetlomar::game {

class Win32CaptureStore final : public run::CaptureStore {
 public:
  // `relativeName` is resolved against the current directory, e.g. "Res\\LRL.bmp".
  std::optional<std::string> Write(const std::string& relativeName,
                                   const CaptureImage& image) override;
};

}  // namespace vetlomar::game
