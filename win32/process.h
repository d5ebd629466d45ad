// Programs: our own command line, and other programs started and watched.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "win32/handles.h"

namespace vetlomar::win32 {

// The arguments after the program's name, from GetCommandLineW, in UTF-8.
std::vector<std::string> CommandLineArguments();

struct ProcessStart {
  std::wstring exe;
  std::wstring commandLine;  // the whole line, the program's name first
  std::wstring folder;       // its current folder
  // Inheritable handles for its standard output and error; null: none given.
  HANDLE output = nullptr;
  HANDLE errors = nullptr;
  bool noWindow = false;  // a console program without a console window
};

// A program we started. Closing this leaves the program running.
class Process {
 public:
  static Process Start(const ProcessStart& start);

  DWORD id() const { return id_; }
  bool HasExited() const;
  // Its exit code once it has ended, waiting at most `milliseconds`;
  // nothing while it still runs.
  std::optional<DWORD> WaitForExit(DWORD milliseconds) const;
  // Ends it with `exitCode` if it still runs, and waits until it is gone.
  void Terminate(UINT exitCode) const;

 private:
  Process(UniqueKernelHandle process, DWORD id) : process_(std::move(process)), id_(id) {}
  UniqueKernelHandle process_;
  DWORD id_ = 0;
};

}  // namespace vetlomar::win32
