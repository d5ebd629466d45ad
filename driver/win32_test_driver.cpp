/*
 * Runs a copy of vetlomar.exe in a folder of its own and drives its wizard from outside. The
 * constructor lays out the folder and starts the process; WaitForMainWindow must then succeed
 * before controls are used, because they are looked up under the window handle it stores. Clicks
 * and choices go through the real mouse and keyboard, while the state of controls is read by
 * messages. Waits for a window or a box also check that the process still runs, so an early exit
 * is reported at once and not as a timeout. RunFromNext starts a run and leaves its boxes to
 * WatchBoxes.
 */
#include "driver/win32_test_driver.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "ui/control_ids.h"
#include "win32/error.h"
#include "win32/files.h"
#include "win32/text.h"

namespace vetlomar::driver {

using win32::WideToUtf8;

namespace {

// FALSE lets the copy replace a file that is already there.
void CopyOrThrow(const std::wstring& from, const std::wstring& to) {
  win32::Check(::CopyFileW(from.c_str(), to.c_str(), FALSE), "CopyFileW");
}

// A folder that exists already is fine. CreateDirectoryW makes one level only, so the callers make
// a nested path from the outside in.
void MakeFolder(const std::wstring& path) {
  if (!::CreateDirectoryW(path.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
    win32::ThrowLastError("CreateDirectoryW");
  }
}

}  // namespace

// The caption alone decides: "Confirm" gets No, and a box with any other caption gets OK, even if
// its text asks something.
int AnswerOkOrNo(const MessageBoxSeen& box) { return box.caption == L"Confirm" ? IDNO : IDOK; }

Utility::Utility(const std::wstring& releaseFolder, RunDirectory layout) {
  if (layout.keptFolder.empty()) {
    temporary_.emplace();
    folder_ = temporary_->path();
  } else {
    folder_ = layout.keptFolder;
    // What an earlier run left at this path goes first, so that captures and index lines read
    // later belong to this run.
    win32::RemoveTree(folder_);
    MakeFolder(folder_);
  }
  const auto in = [&](const std::wstring& name) { return folder_ + L"\\" + name; };
  CopyOrThrow(releaseFolder + L"\\vetlomar.exe", in(L"vetlomar.exe"));
  // Given bytes win over `withSound`: they are written even when it is false.
  if (layout.soundBytes) {
    const std::string& bytes = *layout.soundBytes;
    win32::WriteWholeFile(in(L"Blip.wav"), {reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            bytes.size()});
  } else if (layout.withSound) {
    CopyOrThrow(releaseFolder + L"\\Blip.wav", in(L"Blip.wav"));
  }
  if (layout.languageSetting) {
    const std::string& bytes = *layout.languageSetting;
    win32::WriteWholeFile(in(L"vetlomar.ini"),
                          {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  }
  if (layout.withRes) MakeFolder(in(L"Res"));
  if (layout.withIcons) {
    const std::wstring from = releaseFolder + L"\\Data\\Skills\\44x44";
    MakeFolder(in(L"Data"));
    MakeFolder(in(L"Data\\Skills"));
    MakeFolder(in(L"Data\\Skills\\44x44"));
    for (const std::wstring& name : win32::FolderEntries(from)) {
      CopyOrThrow(from + L"\\" + name, in(L"Data\\Skills\\44x44\\" + name));
    }
  }

  const std::wstring exe = in(L"vetlomar.exe");
  // The path is quoted because it may hold spaces. The arguments are appended as they are, so the
  // caller quotes any that need it; L"--paths 1-2" reaches the program as two arguments.
  process_.emplace(
      win32::Process::Start({.exe = exe,
                             .commandLine = L"\"" + exe + L"\"" +
                                            (layout.arguments.empty() ? L"" : L" " + layout.arguments),
                             .folder = folder_}));
}

// Exit code 99 marks a program stopped from here. The members then go in reverse order of
// declaration, so the process object is released before the temporary folder that held its files.
Utility::~Utility() { process_->Terminate(99); }

// The search covers every descendant of the main window, so a control nested in a page is found
// too.
HWND Utility::Control(int id) const {
  const HWND control = FindControl(main_, id);
  if (control == nullptr) throw std::runtime_error("no control " + std::to_string(id));
  return control;
}

HWND Utility::MainWindow() const {
  const auto windows = TopLevelWindows(L"Vetlomar.Main", false);
  return windows.empty() ? nullptr : windows.front();
}

HWND Utility::WaitForMainWindow(std::chrono::milliseconds timeout) {
  WaitUntil(
      [&] {
        ThrowIfExited("its window appeared");
        // The handle is looked up afresh at each poll. After a timeout it may therefore be null or
        // name a window that is still hidden.
        main_ = MainWindow();
        return main_ != nullptr && ::IsWindowVisible(main_);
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

void Utility::ChooseMenuItem(int position) {
  BringToFront(main_);
  PressKey(VK_F10);
  // Position 0 needs no arrow key, as F10 already stands on the first command; position 2 takes
  // two.
  for (int i = 0; i < position; ++i) PressKey(VK_RIGHT);
  PressKey(VK_RETURN);
}

// The item's index is found first by messages, and only then is the list worked with the keyboard.
// The text must match exactly, and the first match wins.
void Utility::PickComboItem(int id, const std::wstring& text) {
  const HWND combo = Control(id);
  const auto count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
  int index = -1;
  for (int i = 0; i < count && index < 0; ++i) {
    wchar_t item[256] = {};
    const auto length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    // CB_GETLBTEXT is not told the size of the buffer, so the length is checked beforehand: 255
    // characters and the closing null just fit, and a longer item is passed over.
    if (length < 0 || length >= 256) continue;
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
    if (text == item) index = i;
  }
  if (index < 0) throw std::runtime_error("no item \"" + WideToUtf8(text) + "\" in the combo");

  const auto dropped = [&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; };
  ClickControl(id);  // opens the list and gives the combo the focus
  // Once in many runs under Wine, a click on a combo just after a click on a
  // check box never reached the combo (the box was checked, the list stayed
  // shut); a person whose click did nothing in five seconds clicks again.
  if (!HoldsWithin(dropped, 5s)) ClickControl(id);
  WaitUntil(dropped, 5s, "the combo's list to open");
  // Home goes to item 0 whatever was selected before, so index 3 is always three steps down.
  PressKey(VK_HOME);
  for (int i = 0; i < index; ++i) PressKey(VK_DOWN);
  PressKey(VK_RETURN);
  WaitUntil(
      [&] {
        // Both halves are needed: the selection can reach the index while the list is still open,
        // and a shut list alone does not show which item was taken.
        return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0 && ComboIndex(id) == index;
      },
      5s, "the combo to show \"" + WideToUtf8(text) + "\"");
}

// CB_GETCURSEL gives -1 (CB_ERR) when nothing is selected.
int Utility::ComboIndex(int id) const {
  return static_cast<int>(::SendMessageW(Control(id), CB_GETCURSEL, 0, 0));
}

// A three-state box in its undetermined state counts as not checked.
bool Utility::IsChecked(int id) const {
  return ::SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Utility::PostClickNotification(int id) {
  const HWND control = Control(id);
  // A button notifies its direct parent, which need not be the main window.
  PostButtonClicked(::GetParent(control), id, control);
}

bool Utility::NextEnabled() const { return ::IsWindowEnabled(Control(ui::ids::kSB_Next)) != 0; }

HWND Utility::OpenBox() const {
  // #32770 is the system's dialog class, so any visible dialog of the program counts as a box
  // here.
  const auto boxes = TopLevelWindows(L"#32770", true);
  return boxes.empty() ? nullptr : boxes.front();
}

HWND Utility::WaitForBox(std::chrono::milliseconds timeout) const {
  HWND box = nullptr;
  WaitUntil(
      [&] {
        ThrowIfExited("a message box appeared");
        return (box = OpenBox()) != nullptr;
      },
      timeout, "a message box of vetlomar.exe");
  return box;
}

// A box that is hidden but not yet destroyed counts as closed.
void Utility::WaitForBoxToClose(HWND box, std::chrono::milliseconds timeout) const {
  WaitUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }, timeout,
            "the message box to close");
}

void Utility::PostButtonClick(HWND box, int button) {
  PostButtonClicked(box, button, ::GetDlgItem(box, button));
}

MessageBoxSeen Utility::Read(HWND box) { return ReadMessageBox(box); }

void Utility::Answer(HWND box, int button) {
  // The button is looked up before any input is sent, so a wrong identifier fails with the box's
  // text and not with a click elsewhere.
  const HWND control = ::GetDlgItem(box, button);
  if (control == nullptr) {
    throw std::runtime_error("the box \"" + WideToUtf8(Read(box).text) + "\" has no button " +
                             std::to_string(button));
  }
  BringToFront(box);
  Click(control);
  WaitForBoxToClose(box);
}

std::vector<MessageBoxSeen> Utility::WatchBoxes(const BoxAnswer& answer,
                                                const std::function<bool()>& done,
                                                const std::function<void()>& during,
                                                std::chrono::milliseconds timeout,
                                                const std::string& what) {
  std::vector<MessageBoxSeen> seen;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // An open box comes before everything else: `done`, the exit check and the deadline are looked
    // at only in a pass that finds no box.
    if (const HWND box = OpenBox()) {
      // Give the box a moment to take its text, then read it once.
      std::this_thread::sleep_for(100ms);
      // The box may have gone during the pause; then it is neither recorded nor answered.
      if (::IsWindow(box) && ::IsWindowVisible(box)) {
        const MessageBoxSeen read = Read(box);
        seen.push_back(read);
        Answer(box, answer(read));
      }
      continue;
    }
    // `done` is asked before the exit check, so an action that is meant to end the program can
    // succeed by it.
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
  // Before the run starts, Next is enabled and no box is open, which is also the sign that the run
  // is over. Without this wait the watch could end at once with nothing seen.
  WaitUntil([&] { return !NextEnabled() || OpenBox() != nullptr; }, 10s,
            "Next to start the run");
  return WatchBoxes(
      answer, [&] { return NextEnabled() && OpenBox() == nullptr; }, during, timeout,
      "the run to end");
}

std::vector<std::string> Utility::Captures() const {
  std::vector<std::string> captures;
  // Only names ending in lower-case ".bmp" with something before it count, so index.csv is left
  // out.
  for (const std::string& name : SortedNames(folder_ + L"\\Res"))
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bmp") == 0) captures.push_back(name);
  return captures;
}

std::vector<std::string> Utility::IndexLines() const {
  const std::wstring path = folder_ + L"\\Res\\index.csv";
  if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return {};
  const std::vector<std::uint8_t> bytes = win32::ReadWholeFile(path, 1u << 24);
  std::vector<std::string> lines;
  std::string line;
  for (const std::uint8_t byte : bytes) {
    if (byte == '\n') {
      // One carriage return before the line feed belongs to the line end: "a\r\nb\r\n" gives "a"
      // and "b". An empty line in the middle is kept as an empty string.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(byte);
    }
  }
  // A last line without a line end still counts.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool Utility::HasExited() const { return process_->HasExited(); }

DWORD Utility::WaitForExit(std::chrono::milliseconds timeout) const {
  const auto code = process_->WaitForExit(static_cast<DWORD>(timeout.count()));
  // No code means the program was still running when the time was up.
  if (!code) {
    throw std::runtime_error("vetlomar.exe did not exit within " +
                             std::to_string(timeout.count()) + " ms");
  }
  return *code;
}

std::vector<HWND> Utility::TopLevelWindows(const std::wstring& className, bool visibleOnly) const {
  return TopLevelWindowsOf(process_->id(), className, visibleOnly);
}

void Utility::ThrowIfExited(const std::string& before) const {
  if (HasExited()) throw std::runtime_error("vetlomar.exe exited before " + before);
}

// The order is that of the UTF-8 bytes, not of a dictionary or of numbers: "B" comes before "a",
// and "10" before "2".
std::vector<std::string> SortedNames(const std::wstring& folder) {
  std::vector<std::string> names;
  for (const std::wstring& name : win32::FolderEntries(folder)) names.push_back(WideToUtf8(name));
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vetlomar::driver
