/*
 * Ties each system window to a C++ object and routes its messages to HandleMessage. Create
 * registers the class on first use and hands `this` to the creation call; Procedure stores it in
 * the window's user data at WM_NCCREATE, looks it up for later messages and drops it at
 * WM_NCDESTROY. An exception from a handler stops in Procedure and goes as text to one shared
 * reporter. The message helpers let a caller's filter take a message before it is dispatched.
 */
#include "win32/window.h"

#include <set>

#include "win32/error.h"
#include "win32/text.h"

namespace vetlomar::win32 {
namespace {

// Built on first use, so it can be set at any point of start-up. Until it is set, handler errors
// are dropped.
std::function<void(const std::string&)>& Reporter() {
  static std::function<void(const std::string&)> reporter;
  return reporter;
}

// An ANSI window's messages carry its texts in the ANSI code page, and so
// must its default handling, or its title would be taken for UTF-16.
LRESULT DefaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::IsWindowUnicode(window) ? ::DefWindowProcW(window, message, wParam, lParam)
                                   : ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void SetHandlerErrorReporter(std::function<void(const std::string&)> reporter) {
  Reporter() = std::move(reporter);
}

// Call this only from inside a catch block: the bare `throw` fetches the exception being handled,
// and without one it ends the program. The outer try also covers a reporter that throws itself.
void ReportHandlerError() noexcept {
  try {
    std::string text = "Unknown error.";
    try {
      throw;
    } catch (const std::exception& error) {
      text = error.what();
    } catch (...) {
    }
    if (Reporter()) Reporter()(text);
  } catch (...) {
    // Nothing is left to tell the user with.
  }
}

Window::~Window() {
  // hwnd_ is already null when the window went first, for example along with its parent, so it is
  // not destroyed twice.
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
}

void Window::Create(const ClassArgs& windowClass, const CreateArgs& args) {
  // Shared by all Window objects and keyed by name alone: the first Create with a name fixes the
  // icons, background and procedure of the class, and later ones reuse it.
  static std::set<std::wstring> registered;
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  // Class names are ASCII: the ANSI calls take the same name.
  const std::string ansiName = WideToUtf8(windowClass.name);
  if (registered.insert(windowClass.name).second) {
    // The ANSI and wide descriptions are different types with the same field names, so one generic
    // body fills either.
    const auto describe = [&](auto description, auto className) {
      description.cbSize = sizeof description;
      description.style = CS_HREDRAW | CS_VREDRAW;
      description.lpfnWndProc = &Window::Procedure;
      description.hInstance = instance;
      description.hIcon = windowClass.icon;
      description.hIconSm = windowClass.smallIcon;
      description.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
      description.hbrBackground = windowClass.background;
      description.lpszClassName = className;
      return description;
    };
    ATOM atom = 0;
    if (windowClass.ansi) {
      const WNDCLASSEXA description = describe(WNDCLASSEXA{}, ansiName.c_str());
      atom = ::RegisterClassExA(&description);
    } else {
      const WNDCLASSEXW description = describe(WNDCLASSEXW{}, windowClass.name);
      atom = ::RegisterClassExW(&description);
    }
    if (atom == 0) {
      // Taken out again so that a later Create retries the registration instead of relying on a
      // class that does not exist.
      registered.erase(windowClass.name);
      ThrowLastError(windowClass.ansi ? "RegisterClassExA" : "RegisterClassExW");
    }
  }
  if (windowClass.ansi) {
    // The returned handle is only checked: Procedure has already set hwnd_ while this call was
    // running.
    Check(::CreateWindowExA(args.exStyle, ansiName.c_str(), args.ansiTitle, args.style, args.x,
                            args.y, args.width, args.height, args.parent, args.menuOrId,
                            instance, this),
          "CreateWindowExA");
    return;
  }
  Check(::CreateWindowExW(args.exStyle, windowClass.name, args.title, args.style, args.x, args.y,
                          args.width, args.height, args.parent, args.menuOrId, instance, this),
        "CreateWindowExW");
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultProcedure(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // An ANSI window's CREATESTRUCTA has lpCreateParams in the same place.
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when no object is
  // attached yet.
  if (self == nullptr) return DefaultProcedure(window, message, wParam, lParam);
  // The last message a window receives. Both links are cut here, so the object may outlive its
  // window without holding a dead handle.
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefaultProcedure(window, message, wParam, lParam);
  }
  // The system calls this function, and an exception must not travel through its frames.
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    ReportHandlerError();
    return 0;
  }
}

void Dispatch(MSG& message, const std::function<bool(MSG&)>& preTranslate) {
  // A filter that returns true has consumed the message, which then reaches no window.
  if (preTranslate && preTranslate(message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

void ProcessPendingMessages(const std::function<bool(MSG&)>& preTranslate) {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The quit request belongs to the event loop that runs afterwards;
      // taking it here would lose it.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      // Staying in the loop would fetch the quit request just posted again and again.
      return;
    }
    Dispatch(message, preTranslate);
  }
}

}  // namespace vetlomar::win32
