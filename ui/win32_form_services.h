// The window's platform services on Win32: the program's message boxes,
// the event loop's passes, the Ctrl+Q hot key and the Escape key.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/win32_message_boxes.h"
#include "ui/form_services.h"
#include "ui/win32_taskbar.h"

namespace vetlomar::ui {

class Win32FormServices final : public FormServices {
 public:
  // The window the boxes belong to and the hot key is registered for.
  void SetOwner(HWND owner) { boxes_.SetOwner(owner); }
  // Keyboard translation for the main window (short cuts, Tab), applied in
  // every pass of the event loop; true when the message was taken.
  std::function<bool(MSG&)> preTranslate;

  void ShowMessage(const std::string& text) override { boxes_.ShowMessage(text); }
  void ShowError(const std::string& text) override { boxes_.ShowError(text); }
  bool Confirm(const std::string& question) override { return boxes_.Confirm(question); }
  void CloseMessageBoxes() override { boxes_.CloseAll(); }
  void ProcessMessages() override;
  void PostQuit() override;
  bool RegisterHotKey(int id) override;
  void UnregisterHotKey(int id) override;
  bool EscapeDown() override;
  bool OwnWindowInFront() override;
  void MinimizeApp() override;
  void RestoreApp() override;
  bool FileExists(const std::string& relativeName) override;
  std::optional<std::string> OpenDocument(const std::string& relativeName) override;
  void SetTaskbarProgress(TaskbarProgress state, std::uint64_t done,
                          std::uint64_t total) override {
    taskbar_.Show(boxes_.owner(), state, done, total);
  }

  void Dispatch(MSG& message);

 private:
  Win32MessageBoxes boxes_;
  Win32Taskbar taskbar_;
};

}  // namespace vetlomar::ui
