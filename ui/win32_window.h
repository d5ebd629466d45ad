// The one window-procedure trampoline of the program's own window classes,
// and the helpers every Win32 file of the window shares: failure checks that
// name the call, DPI scaling, device contexts that release themselves.
#pragma once

#include <windows.h>

#include <functional>
#include <source_location>
#include <string>

namespace vetlomar::ui {

// Throws std::system_error naming `what`, the place and GetLastError.
[[noreturn]] void ThrowLastError(const char* what,
                                 std::source_location where = std::source_location::current());

template <typename T>
T Check(T result, const char* what, std::source_location where = std::source_location::current()) {
  if (!result) ThrowLastError(what, where);
  return result;
}

// What a handler's exception becomes: the application's standard error box.
// No exception ever leaves a window procedure.
void SetHandlerErrorReporter(std::function<void(const std::string&)> reporter);
void ReportHandlerError() noexcept;  // call from inside a catch block

// Dots per inch of the window's monitor; 96 where the system cannot tell.
UINT WindowDpi(HWND window);
// The frame size for a client area, at the given DPI.
RECT WindowRectForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool menu,
                         UINT dpi);

// Layout pixels (those at 96 DPI) to device pixels, and back.
struct Scaler {
  UINT dpi = 96;
  int operator()(int layoutPixels) const { return ::MulDiv(layoutPixels, static_cast<int>(dpi), 96); }
  int Unscale(int devicePixels) const { return ::MulDiv(devicePixels, 96, static_cast<int>(dpi)); }
};

// A window DC, always released against the window it came from.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// An object selected into a DC for as long as this lives.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
  ~Selection() { ::SelectObject(dc_, previous_); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A window of one of our own classes, bound to its object at WM_NCCREATE.
class Win32Window {
 public:
  Win32Window() = default;
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  HWND hwnd() const { return hwnd_; }

 protected:
  struct ClassArgs {
    const wchar_t* name = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
  };
  struct CreateArgs {
    DWORD exStyle = 0;
    DWORD style = 0;
    const wchar_t* title = L"";
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT, width = CW_USEDEFAULT, height = CW_USEDEFAULT;
    HWND parent = nullptr;
    HMENU menuOrId = nullptr;
  };
  // Registers the class on first use, then creates the window.
  void Create(const ClassArgs& windowClass, const CreateArgs& args);

  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

}  // namespace vetlomar::ui
