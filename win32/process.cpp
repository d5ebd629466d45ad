/*
 * Reads our own command line and runs other programs. Start keeps only the process handle, and the
 * remaining methods work by waiting on it: a wait of zero milliseconds is a poll, and the exit
 * code stays readable after the program has ended.
 */
#include "win32/process.h"

#include <shellapi.h>

#include "win32/error.h"
#include "win32/text.h"

namespace vetlomar::win32 {

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // One block holds the array and its strings, so it is freed only after every argument has been
  // converted.
  const UniqueLocalMemory owned(argv);
  if (argv == nullptr) ThrowLastError("CommandLineToArgvW");
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(WideToUtf8(argv[i]));
  return arguments;
}

Process Process::Start(const ProcessStart& start) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // One given handle is enough to switch both streams to the handles in `startup`. It also turns
  // on inheritance, which passes on every inheritable handle of ours.
  const bool redirected = start.output != nullptr || start.errors != nullptr;
  if (redirected) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = start.output;
    startup.hStdError = start.errors;
  }
  std::wstring commandLine = start.commandLine;  // CreateProcessW may write into it
  PROCESS_INFORMATION info{};
  Check(::CreateProcessW(start.exe.c_str(), commandLine.data(), nullptr, nullptr, redirected,
                         start.noWindow ? CREATE_NO_WINDOW : 0, nullptr,
                         start.folder.empty() ? nullptr : start.folder.c_str(), &startup, &info),
        "CreateProcessW");
  const UniqueKernelHandle thread(info.hThread);
  return Process(UniqueKernelHandle(info.hProcess), info.dwProcessId);
}

bool Process::HasExited() const { return ::WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; }

std::optional<DWORD> Process::WaitForExit(DWORD milliseconds) const {
  // Asking the wait first tells a program that ended with code 259 from a running one, for which
  // GetExitCodeProcess reports the same number (STILL_ACTIVE).
  if (::WaitForSingleObject(process_.get(), milliseconds) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  Check(::GetExitCodeProcess(process_.get(), &code), "GetExitCodeProcess");
  return code;
}

void Process::Terminate(UINT exitCode) const {
  // TerminateProcess returns before the process is gone, hence the wait below, which lasts ten
  // seconds at most.
  if (!HasExited()) ::TerminateProcess(process_.get(), exitCode);
  ::WaitForSingleObject(process_.get(), 10000);
}

}  // namespace vetlomar::win32
