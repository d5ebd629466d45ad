// Panels, group boxes and radio groups: a window of our own that holds the
// children, routes their notifications and draws the panel's bevel; group
// boxes and radio groups put a system frame under their children.
#pragma once

#include <vector>

#include "ui/win32_control.h"
#include "win32/window.h"

namespace vetlomar::ui {

class Win32Container final : public Win32Control, public win32::Window {
 public:
  Win32Container(Control& model, MirrorContext& context, HWND parent);
  using Win32Control::hwnd;
  HWND ChildParent() const override { return Window::hwnd(); }
  void Apply(Property property) override;
  void OnCommand(HWND from, WORD code) override;
  // Puts a group's frame below every child made so far.
  void SinkFrame();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ApplyBounds() override;

 private:
  void ApplyRadioButtons();
  HWND frame_ = nullptr;
  std::vector<HWND> radios_;
};

}  // namespace vetlomar::ui
