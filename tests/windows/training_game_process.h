// The training game as a real peer process for the Windows tests and the
// benchmark: started from the run directory, found by its window, read through
// its log, and always stopped again. Every wait has a deadline and throws on
// timeout, so a test that uses it fails loudly instead of hanging.
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/win32_text.h"

namespace vetlomar::testing {

using namespace std::chrono_literals;

inline constexpr const wchar_t* kRussianTitle = L"Герои Меча и Магии III";
inline constexpr const wchar_t* kEnglishTitle = L"Heroes of Might and Magic III";

// The folder of the running program: the run directory for the tests.
inline std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) throw std::runtime_error("GetModuleFileNameW failed");
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/"));
}

// Polls `ready` until it holds; throws naming `what` when the deadline passes.
template <typename Ready>
void WaitUntil(Ready ready, std::chrono::milliseconds timeout, const std::string& what) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("timed out after " + std::to_string(timeout.count()) +
                               " ms waiting for " + what);
    }
    std::this_thread::sleep_for(10ms);
  }
}

// Every entry of a folder but . and .., by name.
inline std::vector<std::wstring> FolderEntries(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW entry;
  const HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (::FindNextFileW(find, &entry));
  ::FindClose(find);
  return names;
}

// The names of a folder's entries, UTF-8, sorted.
inline std::vector<std::string> SortedNames(const std::wstring& folder) {
  std::vector<std::string> names;
  for (const std::wstring& name : FolderEntries(folder)) names.push_back(game::WideToUtf8(name));
  std::sort(names.begin(), names.end());
  return names;
}

// Starts `exe` with `commandLine` in `folder`; its process handle, or throws.
inline PROCESS_INFORMATION StartProcess(const std::wstring& exe, std::wstring commandLine,
                                        const std::wstring& folder) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &info)) {
    throw std::runtime_error("cannot start " + game::WideToUtf8(exe) + ": " +
                             game::SystemErrorText(::GetLastError()));
  }
  ::CloseHandle(info.hThread);
  return info;
}

inline void RemoveTree(const std::wstring& folder) {
  for (const std::wstring& name : FolderEntries(folder)) {
    const std::wstring path = folder + L"\\" + name;
    if (::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
      RemoveTree(path);
    } else {
      ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      ::DeleteFileW(path.c_str());
    }
  }
  ::RemoveDirectoryW(folder.c_str());
}

// A fresh folder under the system's temporary folder, removed with all its
// contents at the end.
class TempFolder {
 public:
  TempFolder() {
    wchar_t base[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, base);
    if (length == 0) throw std::runtime_error("GetTempPathW failed");
    static int counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::wstring candidate = std::wstring(base, length) + L"vetlomar-test-" +
                               std::to_wstring(::GetCurrentProcessId()) + L"-" +
                               std::to_wstring(++counter);
      if (::CreateDirectoryW(candidate.c_str(), nullptr)) {
        path_ = std::move(candidate);
        return;
      }
    }
    throw std::runtime_error("cannot create a temporary folder");
  }
  ~TempFolder() { RemoveTree(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::wstring& path() const { return path_; }
  std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
};

// Makes `folder` the current one while it lives: the run names its files
// relative to the current folder.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::wstring& folder) {
    wchar_t previous[MAX_PATH];
    const DWORD length = ::GetCurrentDirectoryW(MAX_PATH, previous);
    previous_.assign(previous, length < MAX_PATH ? length : 0);
    if (!::SetCurrentDirectoryW(folder.c_str())) {
      throw std::runtime_error("cannot change to " + game::WideToUtf8(folder));
    }
  }
  ~CurrentFolder() { ::SetCurrentDirectoryW(previous_.c_str()); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::wstring previous_;
};

// One key event through the input stream, as a keyboard would make it.
inline void SendKey(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  ::SendInput(1, &input, sizeof input);
}

inline std::vector<std::uint8_t> ReadWholeFile(const std::wstring& path) {
  // The game keeps its log open for writing while we read it.
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  DWORD read = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    bytes.insert(bytes.end(), buffer, buffer + read);
  }
  ::CloseHandle(file);
  return bytes;
}

struct TrainingGameOptions {
  const char* title = "russian";      // --title
  std::wstring logPath;               // --log, none when empty
  std::vector<std::wstring> extra;    // further arguments, e.g. L"--save", L"Name"
};

class TrainingGame {
 public:
  explicit TrainingGame(TrainingGameOptions options) : options_(std::move(options)) {
    const std::wstring exe = ProgramFolder() + L"\\training-game.exe";
    std::wstring commandLine = L"\"" + exe + L"\" --title " + game::Utf8ToWide(options_.title);
    if (!options_.logPath.empty()) commandLine += L" --log \"" + options_.logPath + L"\"";
    for (const std::wstring& argument : options_.extra) commandLine += L" \"" + argument + L"\"";

    const PROCESS_INFORMATION info = StartProcess(exe, commandLine, ProgramFolder());
    process_ = info.hProcess;
    processId_ = info.dwProcessId;
  }
  ~TrainingGame() { Stop(); }
  TrainingGame(const TrainingGame&) = delete;
  TrainingGame& operator=(const TrainingGame&) = delete;

  DWORD processId() const { return processId_; }

  // The game's top-level window with `title`; only this process's windows
  // count, so a stray game on the same display cannot answer for it.
  HWND WaitForWindow(const std::wstring& title, std::chrono::milliseconds timeout = 20s) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
          if (HasExited()) throw std::runtime_error("training-game.exe exited before its window appeared");
          found = FindOwnWindow(title);
          return found != nullptr && ::IsWindowVisible(found);
        },
        timeout, "the training game's window \"" + game::WideToUtf8(title) + "\"");
    return found;
  }

  void BringToFront(HWND window, std::chrono::milliseconds timeout = 5s) {
    WaitUntil(
        [&] {
          if (::GetForegroundWindow() == window) return true;
          ::SetForegroundWindow(window);
          return false;
        },
        timeout, "the training game to become the foreground window");
  }

  // Under Wine, the game's window taking the X input focus resets every key
  // that X does not see held, a few tens of milliseconds after the window
  // came to the front. A key held by a test before that would be released
  // under its feet; so a probe key goes down first, and the test starts once
  // the reset has released it, or once it has had ample time to.
  void SettleKeyboard(std::chrono::milliseconds resetWindow = 500ms) {
    constexpr WORD kProbeKey = 'Q';  // changes nothing on the map
    SendKey(kProbeKey, false);
    if (!options_.logPath.empty()) WaitForLine("key 81 ctrl=0");
    const auto until = std::chrono::steady_clock::now() + resetWindow;
    while (::GetAsyncKeyState(kProbeKey) < 0 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(5ms);
    }
    SendKey(kProbeKey, true);
    WaitUntil([] { return ::GetAsyncKeyState(kProbeKey) >= 0; }, 5s, "the probe key to be up");
    logStart_ = AllLogLines().size();
  }

  // Started, in front and settled: ready for a test's keys.
  HWND WaitUntilReady(const std::wstring& title) {
    const HWND window = WaitForWindow(title);
    BringToFront(window);
    SettleKeyboard();
    return window;
  }

  // The log from where the test's own input begins.
  std::vector<std::string> Log() const {
    std::vector<std::string> lines = AllLogLines();
    lines.erase(lines.begin(),
                lines.begin() + static_cast<std::ptrdiff_t>(std::min(logStart_, lines.size())));
    return lines;
  }

  std::vector<std::string> AllLogLines() const {
    std::vector<std::string> lines;
    const std::vector<std::uint8_t> bytes = ReadWholeFile(options_.logPath);
    std::string line;
    for (const std::uint8_t byte : bytes) {
      if (byte == '\n') {
        lines.push_back(line);
        line.clear();
      } else if (byte != '\r') {
        line.push_back(static_cast<char>(byte));
      }
    }
    return lines;  // a line still being written is left out
  }

  // The log once it has at least `count` lines.
  std::vector<std::string> WaitForLog(std::size_t count,
                                      std::chrono::milliseconds timeout = 5s) const {
    std::vector<std::string> lines;
    try {
      WaitUntil([&] { return (lines = Log()).size() >= count; }, timeout,
                std::to_string(count) + " log lines");
    } catch (const std::runtime_error& timedOut) {
      throw std::runtime_error(timedOut.what() + Listing(lines));
    }
    return lines;
  }

  // The log once it holds `line`.
  std::vector<std::string> WaitForLine(const std::string& line,
                                       std::chrono::milliseconds timeout = 5s) const {
    std::vector<std::string> lines;
    const auto has = [&] {
      lines = Log();
      for (const std::string& each : lines)
        if (each == line) return true;
      return false;
    };
    try {
      WaitUntil(has, timeout, "the log line \"" + line + "\"");
    } catch (const std::runtime_error& timedOut) {
      throw std::runtime_error(timedOut.what() + Listing(lines));
    }
    return lines;
  }

  bool HasExited() const { return ::WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }

  void Stop() {
    if (process_ == nullptr) return;
    if (!HasExited()) ::TerminateProcess(process_, 1);
    ::WaitForSingleObject(process_, 10000);
    ::CloseHandle(process_);
    process_ = nullptr;
  }

 private:
  static std::string Listing(const std::vector<std::string>& lines) {
    std::string text = "; the log has:";
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
  }

  struct Search {
    DWORD processId;
    const std::wstring* title;
    HWND found;
  };

  static BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId) return TRUE;
    wchar_t text[256];
    const int length = ::GetWindowTextW(window, text, 256);
    if (std::wstring(text, static_cast<std::size_t>(length)) != *search.title) return TRUE;
    search.found = window;
    return FALSE;
  }

  HWND FindOwnWindow(const std::wstring& title) const {
    Search search{processId_, &title, nullptr};
    ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  TrainingGameOptions options_;
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  std::size_t logStart_ = 0;
};

// One choice path as the game's log shows it: the level-up picks
// ("key 49/50 ctrl=1") and the skills of the hero screen that followed them.
struct LoggedPath {
  std::string letters;               // "L" for the first offer, "R" for the second
  std::vector<std::string> skills;   // "number:level", in cell order
};

// Every path in the log. The hero screen also opens once before any
// level-up; that line is no path's.
inline std::vector<LoggedPath> PathsInLog(const std::vector<std::string>& log) {
  std::vector<LoggedPath> paths;
  LoggedPath path;
  for (const std::string& line : log) {
    if (line == "key 49 ctrl=1") path.letters += 'L';
    if (line == "key 50 ctrl=1") path.letters += 'R';
    if (line.rfind("skills ", 0) != 0) continue;
    if (!path.letters.empty()) {
      std::istringstream words(line.substr(7));
      std::string hero, skill;
      words >> hero;
      while (words >> skill) path.skills.push_back(skill);
      paths.push_back(path);
    }
    path = {};
  }
  return paths;
}

}  // namespace vetlomar::testing
