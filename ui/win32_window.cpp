/*
 * Ties a window to its C++ object and turns failures into exceptions or reports. Create passes the
 * object's address to the system, Procedure stores it in the window at WM_NCCREATE, and later
 * messages go from there to the virtual HandleMessage. Exceptions thrown by a handler end in the
 * shared reporter, which should be set before windows start to receive messages. The DPI helpers
 * prefer newer system functions and fall back where those are absent.
 */
#include "ui/win32_window.h"

#include <set>
#include <stdexcept>
#include <system_error>

#include "game/win32_text.h"

namespace vetlomar::ui {

namespace {

std::function<void(const std::string&)>& Reporter() {
  static std::function<void(const std::string&)> reporter;
  return reporter;
}

// Looked up at run time so that the program still starts on systems whose user32 lacks the
// function; the result is then null.
template <typename Function>
Function SystemFunction(const char* name) {
  const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(user32, name)));
}

}  // namespace

void ThrowLastError(const char* what, std::source_location where) {
  // Read before the message is built, as later system calls may overwrite it.
  const DWORD error = ::GetLastError();
  throw std::system_error(static_cast<int>(error), std::system_category(),
                          std::string(what) + " failed at " + where.file_name() + ":" +
                              std::to_string(where.line()) + ": " +
                              game::SystemErrorText(error));
}

void SetHandlerErrorReporter(std::function<void(const std::string&)> reporter) {
  Reporter() = std::move(reporter);
}

// Rethrows the exception being handled to learn its type, so a call with none in flight would end
// the program. The outer handler also swallows whatever the reporter itself throws.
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

UINT WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = SystemFunction<GetDpiForWindowFunction>("GetDpiForWindow");
  if (getDpiForWindow != nullptr && window != nullptr) {
    // Zero means the handle was not valid, and the screen's value is used instead.
    if (const UINT dpi = getDpiForWindow(window); dpi != 0) return dpi;
  }
  WindowDc screen(nullptr);
  const int dpi = ::GetDeviceCaps(screen.get(), LOGPIXELSY);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

RECT WindowRectForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool menu,
                         UINT dpi) {
  using AdjustFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = SystemFunction<AdjustFunction>("AdjustWindowRectExForDpi");
  RECT rect{0, 0, clientWidth, clientHeight};
  if (adjustForDpi != nullptr) {
    Check(adjustForDpi(&rect, style, menu, exStyle, dpi), "AdjustWindowRectExForDpi");
  } else {
    Check(::AdjustWindowRectEx(&rect, style, menu, exStyle), "AdjustWindowRectEx");
  }
  // The origin is the client's corner, so left and top are usually negative. With 8 pixels of
  // frame on each side, a client 300 wide gives -8 to 308, and the window width is right minus
  // left, 316.
  return rect;
}

Win32Window::~Win32Window() {
  // Derived parts are already gone here, so messages sent during this call reach only the base
  // HandleMessage.
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
}

void Win32Window::Create(const ClassArgs& windowClass, const CreateArgs& args) {
  static std::set<std::wstring> registered;
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  // Only the first window of a class name registers it; the icons given by later ones are ignored.
  if (registered.insert(windowClass.name).second) {
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    description.style = CS_HREDRAW | CS_VREDRAW;
    description.lpfnWndProc = &Win32Window::Procedure;
    description.hInstance = instance;
    description.hIcon = windowClass.icon;
    description.hIconSm = windowClass.smallIcon;
    description.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    description.lpszClassName = windowClass.name;
    if (::RegisterClassExW(&description) == 0) {
      // Forgetting the name lets a later Create try again.
      registered.erase(windowClass.name);
      ThrowLastError("RegisterClassExW");
    }
  }
  // Messages such as WM_CREATE reach HandleMessage before this call returns, so whatever a handler
  // needs must be ready beforehand.
  Check(::CreateWindowExW(args.exStyle, windowClass.name, args.title, args.style, args.x, args.y,
                          args.width, args.height, args.parent, args.menuOrId, instance, this),
        "CreateWindowExW");
}

LRESULT Win32Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Win32Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // Some messages, WM_GETMINMAXINFO among them, can come before WM_NCCREATE, when no object is
  // attached yet.
  if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  // The last message a window gets. Clearing both links keeps the destructor from destroying the
  // window twice; HandleMessage is not told of it.
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    ReportHandlerError();
    return 0;
  }
}

}  // namespace vetlomar::ui
