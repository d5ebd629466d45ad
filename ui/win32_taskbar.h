// The progress on the main window's task bar button, through the shell's
// task bar list. Where the system has none (older systems, some Wine
// versions), nothing is shown and nothing fails.
#pragma once

#include <windows.h>
#include <shobjidl.h>

#include <cstdint>
#include <memory>

#include "ui/form_services.h"

namespace vetlomar::ui {

class Win32Taskbar {
 public:
  void Show(HWND window, TaskbarProgress state, std::uint64_t done, std::uint64_t total);

 private:
  struct Release {
    void operator()(ITaskbarList3* list) const { list->Release(); }
  };
  ITaskbarList3* List();

  std::unique_ptr<ITaskbarList3, Release> list_;
  bool asked_ = false;  // the shell was asked for the list once; it stays as it answered
};

}  // namespace vetlomar::ui
