// The program's message boxes, for the run's user and the main window alike:
// modal and centred on the screen, owned by one window; the information and
// error boxes carry the application's title, the question is "Confirm" with
// Yes and No, Yes the default. A quit request closes every one still open.
#pragma once

#include <windows.h>

#include <string>

namespace vetlomar::ui {

class Win32MessageBoxes {
 public:
  // The window the boxes belong to; null for none.
  void SetOwner(HWND owner) { owner_ = owner; }
  HWND owner() const { return owner_; }

  void ShowMessage(const std::string& text);
  void ShowError(const std::string& text);  // the application's standard error box
  bool Confirm(const std::string& question);  // true on Yes only
  void CloseAll();

 private:
  HWND owner_ = nullptr;
};

}  // namespace vetlomar::ui
