// A push button whose click goes to the widget.
#include "ui/win32_mirrors.h"

namespace vetlomar::ui {
namespace {

class Win32SpeedButton final : public Win32Control {
 public:
  Win32SpeedButton(Control& model, MirrorContext& context, HWND parent)
      : Win32Control(model, context) {
    CreateChild(L"BUTTON", BS_PUSHBUTTON, 0, parent);
  }

  void OnCommand(HWND, WORD code) override {
    if (code == BN_CLICKED) model().UserClick();
  }
};

}  // namespace

std::unique_ptr<Win32Control> MakeSpeedButtonMirror(Control& model, MirrorContext& context,
                                                    HWND parent) {
  return std::make_unique<Win32SpeedButton>(model, context, parent);
}

}  // namespace vetlomar::ui
