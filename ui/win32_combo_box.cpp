// A drop-down list: the widget's items, its selection, and the user's pick
// passed back to the widget.
#include "ui/win32_mirrors.h"

#include <commctrl.h>

namespace vetlomar::ui {
namespace {

class Win32ComboBox final : public Win32Control {
 public:
  Win32ComboBox(ComboBox& model, MirrorContext& context, HWND parent)
      : Win32Control(model, context), combo_(model) {
    CreateChild(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, parent);
    ::SendMessageW(hwnd(), CB_SETMINVISIBLE, static_cast<WPARAM>(combo_.dropDownCount), 0);
  }

  void Apply(Property property) override {
    switch (property) {
      case Property::Items:
        ::SendMessageW(hwnd(), CB_RESETCONTENT, 0, 0);
        for (const std::string& item : combo_.items()) {
          ::SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
        }
        [[fallthrough]];
      case Property::ItemIndex:
        ::SendMessageW(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(combo_.itemIndex()), 0);
        break;
      case Property::Font:
        Win32Control::Apply(property);
        ApplyBounds();
        break;
      default:
        Win32Control::Apply(property);
    }
  }

  void OnCommand(HWND, WORD code) override {
    if (code != CBN_SELCHANGE) return;
    const LRESULT selected = ::SendMessageW(hwnd(), CB_GETCURSEL, 0, 0);
    combo_.UserSelect(static_cast<int>(selected));
  }

 protected:
  // The height given is that of the closed box; the system sizes the
  // selection field by the font, so the field is set to make the box fit.
  void ApplyBounds() override {
    const Scaler& s = context().scale;
    const int closed = s(combo_.height());
    ::SetWindowPos(hwnd(), nullptr, s(combo_.left()), s(combo_.top()), s(combo_.width()),
                   closed + s(16) * combo_.dropDownCount, SWP_NOZORDER | SWP_NOACTIVATE);
    // Steered by what the box measures: some systems read the field height
    // back differently from how they take it.
    LRESULT field = ::SendMessageW(hwnd(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    for (int attempt = 0; attempt < 4 && field != CB_ERR; ++attempt) {
      RECT rect;
      ::GetWindowRect(hwnd(), &rect);
      const int now = rect.bottom - rect.top;
      if (now == closed) break;
      field += closed - now;
      if (field < 1) break;
      ::SendMessageW(hwnd(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
  }

 private:
  ComboBox& combo_;
};

}  // namespace

std::unique_ptr<Win32Control> MakeComboBoxMirror(ComboBox& model, MirrorContext& context,
                                                 HWND parent) {
  return std::make_unique<Win32ComboBox>(model, context, parent);
}

}  // namespace vetlomar::ui
