// A call of the system that failed: which call, where it was made and the
// system's reason. Every Windows file reports a failed call through Check or
// ThrowLastError, so the message always names the call with its file and line.
#pragma once

#include <windows.h>

#include <source_location>
#include <stdexcept>

namespace vetlomar::win32 {

class Error : public std::runtime_error {
 public:
  // "<call> failed at <file>:<line>: <the system's reason>"
  Error(const char* call, DWORD code, std::source_location where);
  DWORD code() const noexcept { return code_; }

 private:
  DWORD code_;
};

[[noreturn]] void Throw(const char* call, DWORD code,
                        std::source_location where = std::source_location::current());
[[noreturn]] void ThrowLastError(const char* call,
                                 std::source_location where = std::source_location::current());

// `result` itself when it is not zero (a handle, TRUE, a count); otherwise
// throws with GetLastError.
template <typename T>
T Check(T result, const char* call, std::source_location where = std::source_location::current()) {
  if (!result) ThrowLastError(call, where);
  return result;
}

}  // namespace vetlomar::win32
