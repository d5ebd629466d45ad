// The run's user services over plain message boxes, for the command-line
// harness and the Windows tests.
#pragma once

#include <windows.h>

#include "run/run_services.h"
#include "ui/win32_message_boxes.h"

namespace vetlomar::ui {

class Win32RunUser final : public run::RunUser {
 public:
  // `owner` owns the boxes and is what MinimizeApp/RestoreApp act on; may be null.
  explicit Win32RunUser(HWND owner = nullptr) { boxes_.SetOwner(owner); }

  void ShowMessage(const std::string& text) override { boxes_.ShowMessage(text); }
  void ShowError(const std::string& text) override { boxes_.ShowError(text); }
  bool Confirm(const std::string& question) override { return boxes_.Confirm(question); }
  void ProcessMessages() override;
  void PlayEndSound() override;
  void MinimizeApp() override;
  void RestoreApp() override;

 private:
  Win32MessageBoxes boxes_;
};

// What minimising and restoring the application do to its main window.
void MinimizeWindow(HWND window);
void RestoreWindowToFront(HWND window);

}  // namespace vetlomar::ui
