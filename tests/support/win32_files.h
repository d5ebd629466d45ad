// Files as the Windows tests read them back: every byte, or the test fails
// with the system's reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32/files.h"

namespace vetlomar::testing {

inline std::vector<std::uint8_t> FileBytes(const std::wstring& path) {
  return win32::ReadWholeFile(path, std::uint64_t{1} << 30);
}

// The 84 icon files of the run directory `root` drawn in other colours, every
// byte of their pixels inverted: icon files that are not the game's. Our
// files are uncompressed bitmaps, so every byte from the pixels' offset on
// is a colour channel.
inline void InvertIconFiles(const std::wstring& root) {
  const std::wstring icons = root + L"\\Data\\Skills\\44x44\\";
  for (const std::wstring& name : win32::FolderEntries(icons)) {
    std::vector<std::uint8_t> bytes = FileBytes(icons + name);
    const std::size_t pixels = bytes.at(10) | bytes.at(11) << 8 | bytes.at(12) << 16;
    for (std::size_t at = pixels; at < bytes.size(); ++at) bytes[at] ^= 0xFF;
    win32::WriteWholeFile(icons + name, bytes);
  }
}

}  // namespace vetlomar::testing
