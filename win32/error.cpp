/*
 * The full text is composed once, when the error is constructed, while the numeric code is kept
 * beside it for callers that branch on the cause.
 */
#include "win32/error.h"

#include <string>

#include "win32/text.h"

namespace vetlomar::win32 {
namespace {

std::string Describe(const char* call, DWORD code, std::source_location where) {
  return std::string(call) + " failed at " + where.file_name() + ":" +
         std::to_string(where.line()) + ": " + ErrorReasonText(code);
}

}  // namespace

Error::Error(const char* call, DWORD code, std::source_location where)
    : std::runtime_error(Describe(call, code, where)), code_(code) {}

// For calls that return their error code instead of setting the thread's last error.
void Throw(const char* call, DWORD code, std::source_location where) {
  throw Error(call, code, where);
}

void ThrowLastError(const char* call, std::source_location where) {
  throw Error(call, ::GetLastError(), where);
}

}  // namespace vetlomar::win32
