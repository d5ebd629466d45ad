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

}  // namespace vetlomar::testing
