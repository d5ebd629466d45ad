// Windows of other processes, seen from outside: found by their owner, class
// or control identifier, read by asking the window itself (another process's
// text is not ours to read directly), and a message box read as a person
// reads it, by caption and text.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vetlomar::driver {

// A window's text, asked of the window itself (other processes' controls).
std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
// The descendant of `root` with a control identifier, or null.
HWND FindControl(HWND root, int id);
// The window answers messages within a few seconds.
bool IsResponsive(HWND window);

// A process's top-level windows of a class ("" for any), visible ones only when asked.
std::vector<HWND> TopLevelWindowsOf(DWORD processId, const std::wstring& className,
                                    bool visibleOnly);

struct MessageBoxSeen {
  std::wstring caption;
  std::wstring text;
  friend bool operator==(const MessageBoxSeen&, const MessageBoxSeen&) = default;
};

MessageBoxSeen ReadMessageBox(HWND box);

// A button's click notification posted to `parent`, without the mouse.
void PostButtonClicked(HWND parent, int id, HWND button);

}  // namespace vetlomar::driver
