// The real main window of TFMain: the frame, its menu bar and short cut,
// one mirror per control, the timer, and the hot-key and close messages
// passed back to the form's handlers.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "ui/main_form.h"
#include "ui/win32_control.h"
#include "ui/win32_form_services.h"
#include "win32/handles.h"
#include "win32/window.h"

namespace vetlomar::ui {

class Win32MainWindow final : public win32::Window, public WidgetObserver {
 public:
  // Creates the window and every control, hidden.
  Win32MainWindow(TFMain& form, Win32FormServices& services);
  ~Win32MainWindow() override;

  void ShowCentred();
  // Until the event loop takes a quit request; returns the exit code.
  int RunEventLoop();

  void WidgetChanged(Control& control, Property property) override;

  // The mirror of one of the form's controls, or null.
  const Win32Control* MirrorOf(const Control& control) const;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                                  WS_CLIPCHILDREN;
  static constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

  // The menu bar, for the window to take over when it is made.
  win32::UniqueMenu CreateMenuBar();
  void ApplyMenuCaptions();
  void CreateMirrors(Container& container, HWND parent);
  void ApplyClientSize();
  void ApplyTimer();
  void DpiChanged(UINT dpi, const RECT& suggested);
  bool PreTranslate(MSG& message);

  TFMain& form_;
  Win32FormServices& services_;
  MirrorContext context_;
  std::vector<std::unique_ptr<Win32Control>> mirrors_;  // parents before children
  std::map<const Control*, Win32Control*> mirrorOf_;
  win32::UniqueIcon icon_;
  win32::UniqueIcon smallIcon_;
  win32::UniqueAccelerators accelerators_;
};

}  // namespace vetlomar::ui
