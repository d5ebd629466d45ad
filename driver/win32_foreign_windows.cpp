#include "driver/win32_foreign_windows.h"

namespace vetlomar::driver {

namespace {

struct ControlSearch {
  int id;
  HWND found;
};

BOOL CALLBACK MatchControl(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<ControlSearch*>(parameter);
  if (::GetDlgCtrlID(window) != search.id) return TRUE;
  search.found = window;
  return FALSE;
}

struct WindowSearch {
  DWORD processId;
  const std::wstring* className;
  bool visibleOnly;
  std::vector<HWND> found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != search.processId) return TRUE;
  if (!search.className->empty() && ClassOf(window) != *search.className) return TRUE;
  if (search.visibleOnly && !::IsWindowVisible(window)) return TRUE;
  search.found.push_back(window);
  return TRUE;
}

}  // namespace

std::wstring TextOf(HWND window) {
  // GetWindowTextW across processes gives only the text a window was created with.
  // The utility's window answers only in its run's event-loop passes, one a
  // path, which on a loaded machine come more than 5 s apart: Windows then
  // calls it hung, so the text is waited for, up to 20 s, not given up on.
  wchar_t text[1024] = {};
  DWORD_PTR length = 0;
  if (!::SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text),
                             SMTO_NORMAL, 20000, &length)) {
    return L"<no answer>";
  }
  return std::wstring(text, static_cast<std::size_t>(length));
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256];
  const int length = ::GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

HWND FindControl(HWND root, int id) {
  ControlSearch search{id, nullptr};
  ::EnumChildWindows(root, &MatchControl, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool IsResponsive(HWND window) {
  DWORD_PTR result = 0;
  return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId, const std::wstring& className,
                                    bool visibleOnly) {
  WindowSearch search{processId, &className, visibleOnly, {}};
  ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

MessageBoxSeen ReadMessageBox(HWND box) {
  // 0xFFFF: the static control that holds a message box's text.
  return {TextOf(box), TextOf(::GetDlgItem(box, 0xFFFF))};
}

void PostButtonClicked(HWND parent, int id, HWND button) {
  ::PostMessageW(parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace vetlomar::driver
