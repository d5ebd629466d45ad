// vetlomar.exe as a peer process for the window's tests: started in a fresh
// run directory of its own, its windows and message boxes found with
// deadlines, and always stopped again.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/win32_text.h"
#include "tests/windows/training_game_process.h"

namespace vetlomar::testing {

// Asked of the control itself: GetWindowTextW across processes gives only
// the text a window was created with.
inline std::wstring WindowText(HWND window) {
  // WM_GETTEXT counts the terminating null in its limit, so at most 1023 characters come back and
  // longer text is cut.
  wchar_t text[1024] = {};
  DWORD_PTR length = 0;
  // The system copies WM_GETTEXT text between processes, so a local buffer works here. Zero means
  // the window hangs or gave no answer within 5 seconds; the caller then gets a marker text
  // instead of a blocked test.
  if (!::SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, 5000, &length)) {
    return L"<no answer>";
  }
  return std::wstring(text, static_cast<std::size_t>(length));
}

inline std::wstring ClassOf(HWND window) {
  wchar_t name[256];
  const int length = ::GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

// A window's rectangle in its parent's client coordinates.
inline RECT RectInParent(HWND window) {
  // A RECT is laid out as two POINTs, so one call maps both corners. With no parent the mapping is
  // from screen to screen and the rectangle stays as it was.
  RECT rect;
  ::GetWindowRect(window, &rect);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

struct ControlSearch {
  int id;
  HWND found;
};

// TRUE lets the enumeration go on and FALSE ends it, so with duplicate identifiers the first match
// is the one kept.
inline BOOL CALLBACK MatchControl(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<ControlSearch*>(parameter);
  if (::GetDlgCtrlID(window) != search.id) return TRUE;
  search.found = window;
  return FALSE;
}

// The descendant of `root` with control identifier `id`, or null.
inline HWND FindControl(HWND root, int id) {
  // EnumChildWindows also visits children of children, which GetDlgItem would not, so nested
  // controls are found too. `found` stays null when nothing matches.
  ControlSearch search{id, nullptr};
  ::EnumChildWindows(root, &MatchControl, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline void CopyFileOrThrow(const std::wstring& from, const std::wstring& to) {
  if (!::CopyFileW(from.c_str(), to.c_str(), FALSE)) {
    throw std::runtime_error("cannot copy " + game::WideToUtf8(from) + ": " +
                             game::SystemErrorText(::GetLastError()));
  }
}

struct ProgramOptions {
  // Looked at only when soundBytes is not set: bytes given there are written even with withSound
  // false. With neither, the folder has no Blip.wav.
  bool withSound = true;
  // Written as Blip.wav instead of the real sound, when set.
  std::optional<std::string> soundBytes;
};

class VetlomarProgram {
 public:
  // If a step throws, this class's destructor does not run, but folder_ is already built and its
  // own destructor removes the folder. The process handle is stored only after the last step that
  // can throw, so none is lost.
  explicit VetlomarProgram(ProgramOptions options = {}) {
    const std::wstring source = ProgramFolder();
    CopyFileOrThrow(source + L"\\vetlomar.exe", folder_ / L"vetlomar.exe");
    if (options.soundBytes) {
      const HANDLE file = ::CreateFileW((folder_ / L"Blip.wav").c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write Blip.wav");
      DWORD written = 0;
      ::WriteFile(file, options.soundBytes->data(), static_cast<DWORD>(options.soundBytes->size()),
                  &written, nullptr);
      ::CloseHandle(file);
    } else if (options.withSound) {
      CopyFileOrThrow(source + L"\\Blip.wav", folder_ / L"Blip.wav");
    }
    ::CreateDirectoryW((folder_ / L"Res").c_str(), nullptr);

    const std::wstring exe = folder_ / L"vetlomar.exe";
    // CreateProcessW may write into its command line, so this has to be a modifiable string; the
    // quotes keep a path with spaces as one argument.
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder_.path().c_str(), &startup, &info)) {
      throw std::runtime_error("cannot start vetlomar.exe: " +
                               game::SystemErrorText(::GetLastError()));
    }
    ::CloseHandle(info.hThread);
    process_ = info.hProcess;
    processId_ = info.dwProcessId;
  }
  // The process has to be gone before folder_ is destroyed, because Windows will not delete the
  // file of a running program. Members are destroyed after this body, which gives that order; the
  // wait is needed because TerminateProcess can return before the process has ended.
  ~VetlomarProgram() {
    if (process_ == nullptr) return;
    if (::WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) ::TerminateProcess(process_, 99);
    ::WaitForSingleObject(process_, 10000);
    ::CloseHandle(process_);
  }
  VetlomarProgram(const VetlomarProgram&) = delete;
  VetlomarProgram& operator=(const VetlomarProgram&) = delete;

  const TempFolder& folder() const { return folder_; }

  // The program's top-level windows of a class ("" for any), visible ones only when asked.
  std::vector<HWND> TopLevelWindows(const std::wstring& className, bool visibleOnly) const {
    WindowSearch search{processId_, &className, visibleOnly, {}};
    ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  HWND MainWindow() const {
    // Takes the first match, hidden or not, so a window that exists but is not yet shown can be
    // told from none.
    for (const HWND window : TopLevelWindows(L"Vetlomar.Main", false)) return window;
    return nullptr;
  }

  HWND WaitForVisibleMainWindow(std::chrono::milliseconds timeout = 20s) const {
    HWND found = nullptr;
    WaitUntil(
        [&] {
          // Checked first in every poll, so a program that dies early fails the test at once with
          // that reason, not after the full timeout.
          ThrowIfExited("its window appeared");
          found = MainWindow();
          return found != nullptr && ::IsWindowVisible(found);
        },
        timeout, "the main window of vetlomar.exe to be shown");
    return found;
  }

  // A visible message box of the program.
  HWND WaitForBox(std::chrono::milliseconds timeout = 20s) const {
    HWND found = nullptr;
    WaitUntil(
        [&] {
          ThrowIfExited("a message box appeared");
          // #32770 is the system's class for dialog boxes, so any visible dialog of this process
          // counts, not only one from MessageBoxW.
          const auto boxes = TopLevelWindows(L"#32770", true);
          found = boxes.empty() ? nullptr : boxes.front();
          return found != nullptr;
        },
        timeout, "a message box of vetlomar.exe");
    return found;
  }

  static std::wstring BoxText(HWND box) {
    return WindowText(::GetDlgItem(box, 0xFFFF));  // the static that holds a message box's text
  }

  // Posts the click a button would report and returns before the box has handled it; call
  // WaitForBoxToClose before relying on the result.
  static void PressBoxButton(HWND box, int id) {
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(box, id)));
  }

  void WaitForBoxToClose(HWND box, std::chrono::milliseconds timeout = 10s) const {
    WaitUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }, timeout,
              "the message box to close");
  }

  DWORD WaitForExit(std::chrono::milliseconds timeout = 20s) const {
    if (::WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
      throw std::runtime_error("vetlomar.exe did not exit within " +
                               std::to_string(timeout.count()) + " ms");
    }
    DWORD code = 0;
    ::GetExitCodeProcess(process_, &code);
    return code;
  }

  bool HasExited() const { return ::WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }

 private:
  struct WindowSearch {
    DWORD processId;
    const std::wstring* className;
    bool visibleOnly;
    std::vector<HWND> found;
  };

  // Returns TRUE in every case, unlike MatchControl, so that the enumeration reaches all top-level
  // windows and collects each match.
  static BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId) return TRUE;
    if (!search.className->empty() && ClassOf(window) != *search.className) return TRUE;
    if (search.visibleOnly && !::IsWindowVisible(window)) return TRUE;
    search.found.push_back(window);
    return TRUE;
  }

  void ThrowIfExited(const std::string& before) const {
    if (HasExited()) throw std::runtime_error("vetlomar.exe exited before " + before);
  }

  TempFolder folder_;
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
};

// A window of this test process to have in front.
class OtherWindow {
 public:
  OtherWindow() {
    // A second OtherWindow in this process finds the class already registered; that failure is
    // ignored and the window is made from the existing class.
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    description.lpfnWndProc = ::DefWindowProcW;
    description.hInstance = ::GetModuleHandleW(nullptr);
    description.lpszClassName = L"Vetlomar.TestOther";
    ::RegisterClassExW(&description);
    window_ = ::CreateWindowExW(0, L"Vetlomar.TestOther", L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                0, 0, 300, 200, nullptr, nullptr, ::GetModuleHandleW(nullptr),
                                nullptr);
  }
  ~OtherWindow() {
    ::DestroyWindow(window_);
    // Keys sent while it was in front must not reach a later test's boxes.
    Pump();
  }
  HWND hwnd() const { return window_; }

  void BringToFront() {
    WaitUntil(
        [&] {
          // This window belongs to the test's own thread, so its queued messages are handled only
          // when the test pumps them.
          Pump();
          if (::GetForegroundWindow() == window_) return true;
          ::SetForegroundWindow(window_);
          return false;
        },
        5s, "the other window to come to the front");
  }
  static void Pump() {
    // The null window takes messages for all windows of this thread. Without TranslateMessage, key
    // presses make no character messages.
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
  }

 private:
  HWND window_ = nullptr;
};

}  // namespace vetlomar::testing
