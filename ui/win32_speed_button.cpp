// A push button that never takes the keyboard focus, as a speed button does:
// the press and release are its own, so the button's class never gets to
// focus it; a release over the button is its click.
#include "ui/win32_mirrors.h"

#include <commctrl.h>

#include "win32/error.h"

namespace vetlomar::ui {
namespace {

class Win32SpeedButton final : public Win32Control {
 public:
  Win32SpeedButton(Control& model, MirrorContext& context, HWND parent)
      : Win32Control(model, context) {
    CreateChild(L"BUTTON", BS_PUSHBUTTON, 0, parent);
    win32::Check(::SetWindowSubclass(hwnd(), &Procedure, 0, reinterpret_cast<DWORD_PTR>(this)),
                 "SetWindowSubclass");
  }
  ~Win32SpeedButton() override {
    if (::IsWindow(hwnd())) ::RemoveWindowSubclass(hwnd(), &Procedure, 0);
  }

  void OnCommand(HWND, WORD code) override {
    if (code == BN_CLICKED) model().UserClick();
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR self) {
    return reinterpret_cast<Win32SpeedButton*>(self)->Handle(window, message, wParam, lParam);
  }

  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:  // the second press of a double click is a press too
        pressed_ = true;
        ::SetCapture(window);
        ::SendMessageW(window, BM_SETSTATE, TRUE, 0);
        return 0;
      case WM_MOUSEMOVE:
        if (pressed_) {
          ::SendMessageW(window, BM_SETSTATE, Over(window, lParam), 0);
          return 0;
        }
        break;
      case WM_LBUTTONUP:
        if (pressed_) {
          const bool over = Over(window, lParam);
          Release(window);
          // Told to the parent as the button's own click is, so that the
          // handler runs where every handler runs; it may run a whole run,
          // and the button is up before it does.
          if (over) {
            ::SendMessageW(::GetParent(window), WM_COMMAND,
                           MAKEWPARAM(::GetDlgCtrlID(window), BN_CLICKED),
                           reinterpret_cast<LPARAM>(window));
          }
          return 0;
        }
        break;
      case WM_CAPTURECHANGED:
        if (pressed_ && reinterpret_cast<HWND>(lParam) != window) Release(window);
        break;
      default:
        break;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
  }

  static BOOL Over(HWND window, LPARAM lParam) {
    RECT client;
    ::GetClientRect(window, &client);
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return ::PtInRect(&client, point);
  }

  void Release(HWND window) {
    pressed_ = false;
    if (::GetCapture() == window) ::ReleaseCapture();
    ::SendMessageW(window, BM_SETSTATE, FALSE, 0);
  }

  bool pressed_ = false;
};

}  // namespace

std::unique_ptr<Win32Control> MakeSpeedButtonMirror(Control& model, MirrorContext& context,
                                                    HWND parent) {
  return std::make_unique<Win32SpeedButton>(model, context, parent);
}

}  // namespace vetlomar::ui
