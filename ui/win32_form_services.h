// The window's platform services on Win32: message boxes centred on the
// screen that a quit request can close, the event loop's passes, the Ctrl+Q
// hot key and the Escape key.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/form_services.h"

namespace vetlomar::ui {

class Win32FormServices final : public FormServices {
 public:
  // The window the boxes belong to and the hot key is registered for.
  void SetOwner(HWND owner) { owner_ = owner; }
  // Keyboard translation for the main window (short cuts, Tab), applied in
  // every pass of the event loop; true when the message was taken.
  std::function<bool(MSG&)> preTranslate;

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool Confirm(const std::string& question) override;
  void CloseMessageBoxes() override;
  void ProcessMessages() override;
  void PostQuit() override;
  bool RegisterHotKey(int id) override;
  void UnregisterHotKey(int id) override;
  bool EscapeDown() override;
  void MinimizeApp() override;
  void RestoreApp() override;

  void Dispatch(MSG& message);

 private:
  int Box(const std::string& text, const wchar_t* caption, UINT type);
  HWND owner_ = nullptr;
};

}  // namespace vetlomar::ui
