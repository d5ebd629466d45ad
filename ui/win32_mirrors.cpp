/*
 * Picks the maker that suits a control's kind, then has the finished mirror apply the model's
 * properties before handing it to the caller, who owns it.
 */
#include "ui/win32_mirrors.h"

namespace vetlomar::ui {

std::unique_ptr<Win32Control> CreateMirror(Control& model, MirrorContext& context, HWND parent) {
  std::unique_ptr<Win32Control> mirror;
  switch (model.kind()) {
    case Kind::Panel:
    case Kind::GroupBox:
    case Kind::RadioGroup:
      mirror = MakeContainerMirror(model, context, parent);
      break;
    case Kind::Label:
      mirror = MakeLabelMirror(model, context, parent);
      break;
    case Kind::Memo:
      // The cast is unchecked: kind() must tell the true class of the model, here and in the other
      // casts below.
      mirror = MakeMemoMirror(static_cast<Memo&>(model), context, parent);
      break;
    case Kind::Edit:
      mirror = MakeEditMirror(model, context, parent);
      break;
    case Kind::ComboBox:
      mirror = MakeComboBoxMirror(static_cast<ComboBox&>(model), context, parent);
      break;
    case Kind::CheckBox:
      mirror = MakeCheckBoxMirror(static_cast<CheckBox&>(model), context, parent);
      break;
    case Kind::Image:
      mirror = MakeImageMirror(static_cast<Image&>(model), context, parent);
      break;
    case Kind::SpeedButton:
      mirror = MakeSpeedButtonMirror(model, context, parent);
      break;
    case Kind::Form:
      return nullptr;
  }
  // This waits until construction is over, because virtual calls made from a base constructor
  // would not reach the derived mirror's overrides. A new kind needs its own case above, or the
  // pointer is still null here.
  mirror->ApplyAll();
  return mirror;
}

}  // namespace vetlomar::ui
