// A read-only multi-line edit that shows the widget's lines on its own
// background colour.
#include "ui/win32_mirrors.h"
#include "win32/handles.h"

namespace vetlomar::ui {
namespace {

class Win32Memo final : public Win32Control {
 public:
  // The edit is made with no text here; the lines arrive only when Lines is applied, once the
  // mirror is complete.
  Win32Memo(Memo& model, MirrorContext& context, HWND parent)
      : Win32Control(model, context), memo_(model) {
    CreateChild(L"EDIT", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE, parent);
  }

  void Apply(Property property) override {
    // Every property but the lines is left to the base class.
    if (property != Property::Lines) return Win32Control::Apply(property);
    std::string text;
    for (std::size_t i = 0; i < memo_.lines().size(); ++i) {
      // The break goes between lines, not after the last: "a" and "b" give "a\r\nb", and no lines
      // give empty text.
      if (i > 0) text += "\r\n";
      text += memo_.lines()[i];
    }
    ::SetWindowTextW(hwnd(), Wide(text).c_str());
  }

  HBRUSH OnColor(HDC dc) override {
    const COLORREF background = Resolve(memo_.color);
    ::SetTextColor(dc, Resolve(memo_.font().color));
    ::SetBkColor(dc, background);
    // The null test matters for a black background, whose value 0 equals the initial brushColor_.
    // The brush stays owned here, since the system paints with it after the return.
    if (!brush_ || brushColor_ != background) {
      brush_.reset(::CreateSolidBrush(background));
      brushColor_ = background;
    }
    return brush_.get();
  }

 private:
  Memo& memo_;
  win32::UniqueBrush brush_;
  COLORREF brushColor_ = 0;
};

}  // namespace

std::unique_ptr<Win32Control> MakeMemoMirror(Memo& model, MirrorContext& context, HWND parent) {
  return std::make_unique<Win32Memo>(model, context, parent);
}

}  // namespace vetlomar::ui
