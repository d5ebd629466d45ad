/*
 * Builds the error texts from one shared sentence, so the four public functions differ only in the
 * opening words they hand to it.
 */
#include "files/file_messages.h"

namespace vetlomar::files {
namespace {

// The empty test comes first because back() on an empty string is undefined. "Disk full" gains a
// full stop, "Disk full." keeps its own.
std::string FileText(const char* what, const std::string& fullPath, std::string reason) {
  if (reason.empty() || reason.back() != '.') reason += '.';
  return std::string(what) + " \"" + fullPath + "\". " + reason;
}

}  // namespace

std::string CannotOpenFileText(const std::string& fullPath, std::string reason) {
  return FileText("Cannot open file", fullPath, std::move(reason));
}

std::string CannotCreateFileText(const std::string& fullPath, std::string reason) {
  return FileText("Cannot create file", fullPath, std::move(reason));
}

std::string CannotRemoveFileText(const std::string& fullPath, std::string reason) {
  return FileText("Cannot remove file", fullPath, std::move(reason));
}

std::string CannotOpenFolderText(const std::string& fullPath, std::string reason) {
  return FileText("Cannot open folder", fullPath, std::move(reason));
}

}  // namespace vetlomar::files
