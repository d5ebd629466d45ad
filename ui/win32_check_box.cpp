// A box whose state the widget keeps: the click is passed on and the state
// comes back through Apply, so code and user changes look the same.
#include "ui/win32_mirrors.h"

namespace vetlomar::ui {
namespace {

class Win32CheckBox final : public Win32Control {
 public:
  Win32CheckBox(CheckBox& model, MirrorContext& context, HWND parent)
      : Win32Control(model, context), box_(model) {
    CreateChild(L"BUTTON", BS_CHECKBOX | WS_TABSTOP, 0, parent);
  }

  void Apply(Property property) override {
    if (property != Property::Checked) return Win32Control::Apply(property);
    ::SendMessageW(hwnd(), BM_SETCHECK, box_.checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  }

  void OnCommand(HWND, WORD code) override {
    if (code == BN_CLICKED) box_.UserClick();
  }

 private:
  CheckBox& box_;
};

}  // namespace

std::unique_ptr<Win32Control> MakeCheckBoxMirror(CheckBox& model, MirrorContext& context,
                                                 HWND parent) {
  return std::make_unique<Win32CheckBox>(model, context, parent);
}

}  // namespace vetlomar::ui
