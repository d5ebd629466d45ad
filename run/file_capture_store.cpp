#include "run/file_capture_store.h"

#include "skills/bmp_writer.h"

namespace vetlomar::run {

// Res must be there already: a run never makes the folder it was not given.
std::optional<std::string> FileCaptureStore::Write(const std::string& relativeName,
                                                   const game::CaptureImage& image) {
  const auto failure =
      files_.Replace({{relativeName, skills::EncodeBmp(image)}}, files::Folders::MustExist);
  if (!failure) return std::nullopt;
  return failure->message;
}

}  // namespace vetlomar::run
