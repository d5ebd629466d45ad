/*
 * Finds a window's DPI and the outer size for a client area, preferring user32 functions looked up
 * at run time and falling back to older calls, so that the program still starts where the newer
 * ones are missing.
 */
#include "ui/win32_dpi.h"

#include "win32/error.h"
#include "win32/gdi.h"

namespace vetlomar::ui {
namespace {

// Functions of newer systems, looked up where they exist.
template <typename Function>
Function SystemFunction(const char* name) {
  // The calls below already bring user32.dll into the process, so its handle is enough and nothing
  // has to be loaded or freed.
  const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(user32, name)));
}

}  // namespace

UINT WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  // Looked up on the first call only; a null result is kept too.
  static const auto getDpiForWindow = SystemFunction<GetDpiForWindowFunction>("GetDpiForWindow");
  if (getDpiForWindow != nullptr && window != nullptr) {
    if (const UINT dpi = getDpiForWindow(window); dpi != 0) return dpi;
  }
  const win32::WindowDc screen(nullptr);
  const int dpi = ::GetDeviceCaps(screen.get(), LOGPIXELSY);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

RECT WindowRectForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool menu,
                         UINT dpi) {
  using AdjustFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = SystemFunction<AdjustFunction>("AdjustWindowRectExForDpi");
  // The frame grows outwards from 0,0, so left and top usually come back negative: the outer width
  // is right minus left, not right alone.
  RECT rect{0, 0, clientWidth, clientHeight};
  if (adjustForDpi != nullptr) {
    win32::Check(adjustForDpi(&rect, style, menu, exStyle, dpi), "AdjustWindowRectExForDpi");
  } else {
    win32::Check(::AdjustWindowRectEx(&rect, style, menu, exStyle), "AdjustWindowRectEx");
  }
  return rect;
}

}  // namespace vetlomar::ui
