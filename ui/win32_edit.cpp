// A one-line edit; disabled, its text is greyed on the window colour.
#include "ui/win32_mirrors.h"

namespace vetlomar::ui {
namespace {

class Win32Edit final : public Win32Control {
 public:
  Win32Edit(Control& model, MirrorContext& context, HWND parent) : Win32Control(model, context) {
    CreateChild(L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, parent);
  }

  HBRUSH OnColor(HDC dc) override {
    ::SetTextColor(dc, ::GetSysColor(model().enabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
    return ::GetSysColorBrush(COLOR_WINDOW);
  }
};

}  // namespace

std::unique_ptr<Win32Control> MakeEditMirror(Control& model, MirrorContext& context, HWND parent) {
  return std::make_unique<Win32Edit>(model, context, parent);
}

}  // namespace vetlomar::ui
