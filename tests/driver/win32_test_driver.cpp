/*
 * Drives a separately started vetlomar.exe as a person would, with mouse and key events through
 * SendInput, and reads its windows from outside by process, class and control id. A Utility lays
 * out a run directory and starts the program in it; WaitForMainWindow must then succeed before any
 * control is looked up, as the search starts at main_. RunFromNext clicks Next and leaves the rest
 * to WatchBoxes, which answers message boxes until the run ends. Input reaches whatever is in
 * front, so ClickControl and Answer raise their window first, and results are polled for rather
 * than assumed.
 */
#include "tests/driver/win32_test_driver.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "game/win32_text.h"
#include "ui/control_ids.h"

namespace vetlomar::driver {

using game::WideToUtf8;
using testing::WaitUntil;

namespace {

// The event carries no position: it acts where the cursor already stands, so the cursor has to be
// moved first.
void SendMouseButton(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  ::SendInput(1, &input, sizeof input);
}

void SendKeyEvent(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  // The scan code is filled in as well, for a receiver that looks at it in the key message rather
  // than at the virtual key.
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  ::SendInput(1, &input, sizeof input);
}

// Lets the window system deliver what was just sent before the next input.
void Settle() { std::this_thread::sleep_for(30ms); }

// GA_ROOT climbs parents but not owners, so a message box and the window that owns it count as two
// different top-level windows.
HWND TopLevelOf(HWND window) { return ::GetAncestor(window, GA_ROOT); }

void CopyOrThrow(const std::wstring& from, const std::wstring& to) {
  if (!::CopyFileW(from.c_str(), to.c_str(), FALSE)) {
    throw std::runtime_error("cannot copy " + WideToUtf8(from) + ": " +
                             game::SystemErrorText(::GetLastError()));
  }
}

void MakeFolder(const std::wstring& path) {
  // A folder that already exists is accepted. CreateDirectoryW makes just the last part of a path,
  // so callers create the parents first.
  if (!::CreateDirectoryW(path.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
    throw std::runtime_error("cannot create " + WideToUtf8(path) + ": " +
                             game::SystemErrorText(::GetLastError()));
  }
}

struct ControlSearch {
  int id;
  HWND found;
};

BOOL CALLBACK MatchControl(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<ControlSearch*>(parameter);
  // TRUE goes on to the next window and FALSE ends the enumeration, so the first control with the
  // id wins.
  if (::GetDlgCtrlID(window) != search.id) return TRUE;
  search.found = window;
  return FALSE;
}

// What MatchWindow filters by and collects into. An empty class name lets windows of every class
// through; className points at the caller's string, which has to outlive the enumeration.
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

// --- The mouse and the keyboard -------------------------------------------

void ClickAt(POINT screen) {
  ::SetCursorPos(screen.x, screen.y);
  Settle();
  SendMouseButton(MOUSEEVENTF_LEFTDOWN);
  SendMouseButton(MOUSEEVENTF_LEFTUP);
  Settle();
}

void Click(HWND window) {
  RECT rect;
  if (!::GetWindowRect(window, &rect)) throw std::runtime_error("no window to click");
  const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  // A person cannot click what another window covers; say so rather than
  // click the window on top.
  const HWND there = ::WindowFromPoint(middle);
  // A hit on the window, on a child of it or on anything else in the same top-level window passes.
  // A hit in another top-level window means that the click would land there.
  if (there != window && !::IsChild(window, there) && TopLevelOf(there) != TopLevelOf(window)) {
    throw std::runtime_error("the window to click (" + WideToUtf8(ClassOf(window)) + " \"" +
                             WideToUtf8(TextOf(window)) + "\") is covered by " +
                             WideToUtf8(ClassOf(there)) + " \"" + WideToUtf8(TextOf(there)) + "\"");
  }
  ClickAt(middle);
}

void KeyDown(WORD virtualKey) {
  SendKeyEvent(virtualKey, false);
  Settle();
}

void KeyUp(WORD virtualKey) {
  SendKeyEvent(virtualKey, true);
  Settle();
}

// Down and up go out with no pause between them; the one wait comes after the pair, so presses in
// a row stay apart.
void PressKey(WORD virtualKey) {
  SendKeyEvent(virtualKey, false);
  SendKeyEvent(virtualKey, true);
  Settle();
}

// Control goes down first and up last, so that it is held for both events of the key.
void PressWithControl(WORD virtualKey) {
  SendKeyEvent(VK_CONTROL, false);
  SendKeyEvent(virtualKey, false);
  SendKeyEvent(virtualKey, true);
  SendKeyEvent(VK_CONTROL, true);
  Settle();
}

// Windows may refuse SetForegroundWindow, so the request is repeated at each poll, and success is
// taken from what is really in front, not from the call's result.
void BringToFront(HWND window, std::chrono::milliseconds timeout) {
  WaitUntil(
      [&] {
        if (::GetForegroundWindow() == window) return true;
        ::SetForegroundWindow(window);
        return false;
      },
      timeout, "the window \"" + WideToUtf8(TextOf(window)) + "\" to come to the front");
}

// A second OtherWindow finds the class already registered; that result is ignored, and the
// creation below is what decides failure. The window belongs to the calling thread, which must
// also pump and destroy it.
OtherWindow::OtherWindow() {
  WNDCLASSEXW description{};
  description.cbSize = sizeof description;
  description.lpfnWndProc = ::DefWindowProcW;
  description.hInstance = ::GetModuleHandleW(nullptr);
  description.lpszClassName = L"Vetlomar.DriverOther";
  ::RegisterClassExW(&description);
  window_ = ::CreateWindowExW(0, L"Vetlomar.DriverOther", L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              0, 0, 300, 200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) throw std::runtime_error("cannot create the other window");
}

OtherWindow::~OtherWindow() {
  ::DestroyWindow(window_);
  // Keys that reached it while it was in front go with it.
  Pump();
}

void OtherWindow::BringToFront() {
  WaitUntil(
      [&] {
        // No other loop serves this window while the test waits here, so its messages are
        // dispatched between the attempts.
        Pump();
        if (::GetForegroundWindow() == window_) return true;
        ::SetForegroundWindow(window_);
        return false;
      },
      5s, "the other window to come to the front");
}

// Takes whatever is waiting for the calling thread, for any of its windows, and returns once the
// queue is empty instead of waiting for more.
void OtherWindow::Pump() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
}

// --- Windows seen from outside ---------------------------------------------

std::wstring TextOf(HWND window) {
  // GetWindowTextW across processes gives only the text a window was created with.
  wchar_t text[1024] = {};
  DWORD_PTR length = 0;
  // The buffer's 1024 includes the closing zero, so longer text is cut to 1023 characters. A
  // window that hangs gives the placeholder below instead of blocking the test.
  if (!::SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, 5000, &length)) {
    return L"<no answer>";
  }
  return std::wstring(text, static_cast<std::size_t>(length));
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256];
  const int length = ::GetClassNameW(window, name, 256);
  // A window that is already gone gives length 0 and so an empty name, which matches no class
  // asked for.
  return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

// EnumChildWindows also visits children of children, so a control inside a panel or group is found
// from the main window. Null when none has the id.
HWND FindControl(HWND root, int id) {
  ControlSearch search{id, nullptr};
  ::EnumChildWindows(root, &MatchControl, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// WM_NULL asks for nothing, so any reply within the 5 seconds shows that the window's thread is
// still handling messages.
bool IsResponsive(HWND window) {
  DWORD_PTR result = 0;
  return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

void PrintTo(const MessageBoxSeen& box, std::ostream* out) {
  *out << '"' << WideToUtf8(box.caption) << "\": \"" << WideToUtf8(box.text) << '"';
}

int AnswerOkOrNo(const MessageBoxSeen& box) { return box.caption == L"Confirm" ? IDNO : IDOK; }

// --- The utility under test ------------------------------------------------

Utility::Utility(const std::wstring& releaseFolder, RunDirectory layout) {
  if (layout.keptFolder.empty()) {
    temporary_.emplace();
    folder_ = temporary_->path();
  } else {
    folder_ = layout.keptFolder;
    // A kept folder is removed and made anew, so a run does not start with files left by the one
    // before.
    testing::RemoveTree(folder_);
    MakeFolder(folder_);
  }
  const auto in = [&](const std::wstring& name) { return folder_ + L"\\" + name; };
  CopyOrThrow(releaseFolder + L"\\vetlomar.exe", in(L"vetlomar.exe"));
  if (layout.withSound) CopyOrThrow(releaseFolder + L"\\Blip.wav", in(L"Blip.wav"));
  if (layout.withRes) MakeFolder(in(L"Res"));
  if (layout.withIcons) {
    const std::wstring from = releaseFolder + L"\\Data\\Skills\\44x44";
    MakeFolder(in(L"Data"));
    MakeFolder(in(L"Data\\Skills"));
    MakeFolder(in(L"Data\\Skills\\44x44"));
    for (const std::wstring& name : testing::FolderEntries(from)) {
      CopyOrThrow(from + L"\\" + name, in(L"Data\\Skills\\44x44\\" + name));
    }
  }

  const std::wstring exe = in(L"vetlomar.exe");
  // CreateProcessW may write into the command line, so it needs a buffer of its own that can be
  // changed; the quotes keep a path with blanks together as one argument. The run directory is
  // also passed as the current directory, against which the program's relative file names resolve.
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder_.c_str(), &startup, &info)) {
    throw std::runtime_error("cannot start vetlomar.exe: " +
                             game::SystemErrorText(::GetLastError()));
  }
  ::CloseHandle(info.hThread);
  // The process handle stays open until the destructor, so HasExited and WaitForExit still work
  // after the program has ended.
  process_ = info.hProcess;
  processId_ = info.dwProcessId;
}

Utility::~Utility() {
  if (process_ == nullptr) return;
  // TerminateProcess returns before the process is gone. The wait that follows matters for a
  // temporary folder, which is removed after this body and could not lose an exe still running.
  if (!HasExited()) ::TerminateProcess(process_, 99);
  ::WaitForSingleObject(process_, 10000);
  ::CloseHandle(process_);
}

HWND Utility::Control(int id) const {
  const HWND control = FindControl(main_, id);
  if (control == nullptr) throw std::runtime_error("no control " + std::to_string(id));
  return control;
}

HWND Utility::WaitForMainWindow(std::chrono::milliseconds timeout) {
  WaitUntil(
      [&] {
        ThrowIfExited("its window appeared");
        const auto windows = TopLevelWindows(L"Vetlomar.Main", true);
        // Set afresh at each poll, so main_ is null until a visible main window exists.
        main_ = windows.empty() ? nullptr : windows.front();
        return main_ != nullptr;
      },
      timeout, "the main window of vetlomar.exe");
  return main_;
}

void Utility::MoveTo(int left, int top) {
  ::SetWindowPos(main_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Utility::ClickControl(int id) {
  BringToFront(main_);
  Click(Control(id));
}

// Finds the item's index by its exact text, then chooses it with the keyboard. Of equal items the
// first is taken, and one of 256 characters or more is passed over because it would not fit the
// buffer.
void Utility::PickComboItem(int id, const std::wstring& text) {
  const HWND combo = Control(id);
  const auto count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
  int index = -1;
  for (int i = 0; i < count && index < 0; ++i) {
    wchar_t item[256] = {};
    const auto length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length < 0 || length >= 256) continue;
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
    if (text == item) index = i;
  }
  if (index < 0) throw std::runtime_error("no item \"" + WideToUtf8(text) + "\" in the combo");

  ClickControl(id);  // opens the list and gives the combo the focus
  WaitUntil([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 5s,
            "the combo's list to open");
  // Home gives a known start whatever was selected before: index 2 is then Home, Down, Down,
  // Return.
  PressKey(VK_HOME);
  for (int i = 0; i < index; ++i) PressKey(VK_DOWN);
  PressKey(VK_RETURN);
  WaitUntil(
      [&] {
        return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0 && ComboIndex(id) == index;
      },
      5s, "the combo to show \"" + WideToUtf8(text) + "\"");
}

int Utility::ComboIndex(int id) const {
  return static_cast<int>(::SendMessageW(Control(id), CB_GETCURSEL, 0, 0));
}

bool Utility::IsChecked(int id) const {
  return ::SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Sends the parent the notification a click would cause, without the mouse and without bringing
// anything to the front. As it is posted, the call returns at once, even when the handler opens a
// box and stays in it.
void Utility::PostClickNotification(int id) {
  const HWND control = Control(id);
  ::PostMessageW(::GetParent(control), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

bool Utility::NextEnabled() const { return ::IsWindowEnabled(Control(ui::ids::kSB_Next)) != 0; }

HWND Utility::OpenBox() const {
  // #32770 is the system's class for dialogs, message boxes among them. Windows are enumerated
  // from the top down, so the front entry is the uppermost box.
  const auto boxes = TopLevelWindows(L"#32770", true);
  return boxes.empty() ? nullptr : boxes.front();
}

MessageBoxSeen Utility::Read(HWND box) {
  // 0xFFFF: the static control that holds a message box's text.
  return {TextOf(box), TextOf(::GetDlgItem(box, 0xFFFF))};
}

void Utility::Answer(HWND box, int button) {
  const HWND control = ::GetDlgItem(box, button);
  if (control == nullptr) {
    throw std::runtime_error("the box \"" + WideToUtf8(Read(box).text) + "\" has no button " +
                             std::to_string(button));
  }
  BringToFront(box);
  Click(control);
  // Returning while the box is still up would let WatchBoxes see it again and record it twice.
  WaitUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }, 10s,
            "the box to close after its button was clicked");
}

// An open box comes before everything else: done, the exit check, the deadline and during are
// reached only when none is open. The boxes come back in the order they were answered.
std::vector<MessageBoxSeen> Utility::WatchBoxes(const BoxAnswer& answer,
                                                const std::function<bool()>& done,
                                                const std::function<void()>& during,
                                                std::chrono::milliseconds timeout,
                                                const std::string& what) {
  std::vector<MessageBoxSeen> seen;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (const HWND box = OpenBox()) {
      // Give the box a moment to take its text, then read it once.
      std::this_thread::sleep_for(100ms);
      // The box may have closed during the pause; it is then neither recorded nor answered.
      if (::IsWindow(box) && ::IsWindowVisible(box)) {
        const MessageBoxSeen read = Read(box);
        seen.push_back(read);
        Answer(box, answer(read));
      }
      continue;
    }
    if (done()) return seen;
    if (HasExited()) throw std::runtime_error("vetlomar.exe exited while waiting for " + what);
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("timed out after " + std::to_string(timeout.count()) +
                               " ms waiting for " + what);
    }
    if (during) during();
    std::this_thread::sleep_for(10ms);
  }
}

std::vector<MessageBoxSeen> Utility::RunFromNext(const BoxAnswer& answer,
                                                 const std::function<void()>& during,
                                                 std::chrono::milliseconds timeout) {
  ClickControl(ui::ids::kSB_Next);
  // Next is still enabled just after the click, which would look like a run already over. So the
  // start is awaited first: Next disabled, or a box that came up at once.
  WaitUntil([&] { return !NextEnabled() || OpenBox() != nullptr; }, 10s,
            "Next to start the run");
  return WatchBoxes(
      answer, [&] { return NextEnabled() && OpenBox() == nullptr; }, during, timeout,
      "the run to end");
}

std::vector<std::string> Utility::Captures() const { return SortedNames(folder_ + L"\\Res"); }

// A wait of zero only asks for the state and does not block.
bool Utility::HasExited() const { return ::WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }

DWORD Utility::WaitForExit(std::chrono::milliseconds timeout) const {
  if (::WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    throw std::runtime_error("vetlomar.exe did not exit within " +
                             std::to_string(timeout.count()) + " ms");
  }
  DWORD code = 0;
  ::GetExitCodeProcess(process_, &code);
  return code;
}

std::vector<HWND> Utility::TopLevelWindows(const std::wstring& className, bool visibleOnly) const {
  WindowSearch search{processId_, &className, visibleOnly, {}};
  ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void Utility::ThrowIfExited(const std::string& before) const {
  if (HasExited()) throw std::runtime_error("vetlomar.exe exited before " + before);
}

std::vector<std::string> SortedNames(const std::wstring& folder) {
  std::vector<std::string> names;
  for (const std::wstring& name : testing::FolderEntries(folder)) names.push_back(WideToUtf8(name));
  // Sorted by the bytes of the UTF-8 names, so that a comparison does not depend on the order in
  // which the file system lists them.
  std::sort(names.begin(), names.end());
  return names;
}

// Gathers a letter per level-up key and closes the path at the next skills line. Two keys 49 and a
// skills line, then 49, 50 and a skills line give LL and LR. Letters with no skills line after
// them are dropped, so a path cut short is not reported.
std::vector<std::string> DrivenPaths(const std::vector<std::string>& gameLog) {
  std::vector<std::string> paths;
  std::string letters;
  for (const std::string& line : gameLog) {
    if (line == "key 49 ctrl=1") letters += 'L';
    if (line == "key 50 ctrl=1") letters += 'R';
    // Searching back from position 0 can match only there, so this tests how the line begins.
    if (line.rfind("skills ", 0) == 0) {
      // The hero screen also opens once before any level-up; that is no path.
      if (!letters.empty()) paths.push_back(letters);
      letters.clear();
    }
  }
  return paths;
}

}  // namespace vetlomar::driver
