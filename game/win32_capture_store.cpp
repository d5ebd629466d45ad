/*
 * Encodes a capture as a bitmap in memory, then replaces the named file with it; a disk failure
 * comes back as text, not an exception.
 */
#include "game/win32_capture_store.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/win32_file.h"
#include "game/win32_text.h"
#include "run/bmp_file.h"

namespace vetlomar::game {

std::optional<std::string> Win32CaptureStore::Write(const std::string& relativeName,
                                                    const CaptureImage& image) {
  const std::vector<std::uint8_t> bytes = run::EncodeBmp(image);
  // Resolved once, so the error text names the very path that was tried.
  const std::wstring fullPath = FullPathName(Utf8ToWide(relativeName));
  // The folder must already exist; a missing one ends up in the error text.
  const DWORD error = WriteFileReplacing(fullPath, bytes);
  if (error == ERROR_SUCCESS) return std::nullopt;
  return "Cannot create file \"" + WideToUtf8(fullPath) + "\". " + ErrorReasonText(error);
}

}  // namespace vetlomar::game
