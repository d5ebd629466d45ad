// Windows of our own classes: the one window-procedure trampoline, which binds
// each window to its object at WM_NCCREATE and lets no exception out of a
// window procedure; and one pass of the event loop.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace vetlomar::win32 {

// What a handler's exception becomes: the application's standard error box.
// No exception ever leaves a window procedure.
void SetHandlerErrorReporter(std::function<void(const std::string&)> reporter);
void ReportHandlerError() noexcept;  // call from inside a catch block

class Window {
 public:
  Window() = default;
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND hwnd() const { return hwnd_; }

 protected:
  struct ClassArgs {
    const wchar_t* name = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    // An ANSI class, as programs of the nineties registered theirs: its
    // windows take their texts in the system's ANSI code page.
    bool ansi = false;
  };
  struct CreateArgs {
    DWORD exStyle = 0;
    DWORD style = 0;
    const wchar_t* title = L"";
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT, width = CW_USEDEFAULT, height = CW_USEDEFAULT;
    HWND parent = nullptr;
    HMENU menuOrId = nullptr;
    // The title of a window of an ANSI class, in place of `title`: bytes of
    // the system's ANSI code page.
    const char* ansiTitle = "";
  };
  // Registers the class on first use, then creates the window; throws when
  // either fails.
  void Create(const ClassArgs& windowClass, const CreateArgs& args);

  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

// Hands one message to its window, once `preTranslate` (short cuts, dialog
// keys) has had its chance to take it.
void Dispatch(MSG& message, const std::function<bool(MSG&)>& preTranslate = nullptr);

// One pass of the event loop: every message waiting now is dispatched. A quit
// request is left for the loop that runs afterwards.
void ProcessPendingMessages(const std::function<bool(MSG&)>& preTranslate = nullptr);

}  // namespace vetlomar::win32
