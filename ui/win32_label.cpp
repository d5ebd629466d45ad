// Sizes itself to its text (a line, or one for each line break) and draws
// it itself, so that the size measured and the text drawn always agree;
// tells the widget where the mouse goes and when it is clicked.
#include "ui/win32_mirrors.h"
#include "win32/gdi.h"
#include "win32/window.h"

namespace vetlomar::ui {
namespace {

constexpr const wchar_t* kLabelClass = L"Vetlomar.Label";

class Win32Label final : public Win32Control, public win32::Window {
 public:
  Win32Label(Control& model, MirrorContext& context, HWND parent)
      : Win32Control(model, context) {
    Create(ClassArgs{.name = kLabelClass},
           CreateArgs{.style = WS_CHILD | WS_CLIPSIBLINGS | StateStyle(),
                      .title = Wide(model.caption()).c_str(),
                      .x = 0,
                      .y = 0,
                      .width = 0,
                      .height = 0,
                      .parent = parent,
                      .menuOrId = ChildId(model.id())});
    Adopt(Window::hwnd());
  }
  using Win32Control::hwnd;

  void Apply(Property property) override {
    switch (property) {
      case Property::Caption:
        ::SetWindowTextW(hwnd(), Wide(model().caption()).c_str());
        ApplyBounds();
        ::InvalidateRect(hwnd(), nullptr, TRUE);
        break;
      case Property::Font:
        ApplyBounds();
        ::InvalidateRect(hwnd(), nullptr, TRUE);
        break;
      default:
        Win32Control::Apply(property);
    }
  }

 protected:
  void ApplyBounds() override {
    const win32::WindowDc dc(hwnd());
    const win32::Selection font(dc.get(), CurrentFont());
    const std::wstring text = Wide(model().caption());
    RECT size{0, 0, 0, 0};
    ::DrawTextW(dc.get(), text.empty() ? L" " : text.c_str(), -1, &size,
                DT_CALCRECT | LineFlags() | DT_NOPREFIX);
    // Where the face asked for is missing, the substitute's glyphs can reach
    // a few pixels past their advance; half a character keeps them whole.
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.get(), &metrics);
    const Scaler& s = context().scale;
    ::SetWindowPos(hwnd(), nullptr, s(model().left()), s(model().top()),
                   size.right + metrics.tmAveCharWidth / 2 + metrics.tmOverhang, size.bottom,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_PAINT:
        Paint();
        return 0;
      case WM_MOUSEMOVE:
        if (!tracking_) {
          TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Window::hwnd(), 0};
          tracking_ = ::TrackMouseEvent(&track) != FALSE;
        }
        model().UserMouseMove();
        return 0;
      case WM_SETCURSOR:
        if (model().cursor == Cursor::HandPoint && LOWORD(lParam) == HTCLIENT) {
          ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
          return TRUE;
        }
        return Window::HandleMessage(message, wParam, lParam);
      case WM_MOUSELEAVE:
        tracking_ = false;
        model().UserMouseLeave();
        return 0;
      // A click is a press and a release on the label; the second press of a
      // double click is a press like the first, so each click counts once.
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        pressed_ = true;
        ::SetCapture(Window::hwnd());
        return 0;
      case WM_LBUTTONUP:
        if (pressed_) {
          pressed_ = false;
          RECT client;
          ::GetClientRect(Window::hwnd(), &client);
          const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
          if (::GetCapture() == Window::hwnd()) ::ReleaseCapture();
          if (::PtInRect(&client, point)) model().UserClick();
        }
        return 0;
      case WM_CAPTURECHANGED:
        pressed_ = false;
        return 0;
      default:
        return Window::HandleMessage(message, wParam, lParam);
    }
  }

 private:
  // A caption with a line break shows as lines, one under the other.
  UINT LineFlags() const {
    return model().caption().find('\n') == std::string::npos ? DT_SINGLELINE : 0;
  }

  void Paint() {
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(Window::hwnd(), &paint);
    RECT client;
    ::GetClientRect(Window::hwnd(), &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    {
      const win32::Selection font(dc, CurrentFont());
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextColor(dc, model().enabled() ? Resolve(model().font().color)
                                           : ::GetSysColor(COLOR_GRAYTEXT));
      const std::wstring text = Wide(model().caption());
      ::DrawTextW(dc, text.c_str(), -1, &client, LineFlags() | DT_NOPREFIX | DT_NOCLIP);
    }
    ::EndPaint(Window::hwnd(), &paint);
  }

  bool tracking_ = false;
  bool pressed_ = false;
};

}  // namespace

std::unique_ptr<Win32Control> MakeLabelMirror(Control& model, MirrorContext& context, HWND parent) {
  return std::make_unique<Win32Label>(model, context, parent);
}

}  // namespace vetlomar::ui
