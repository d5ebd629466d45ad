// The training game as a real peer process for the Windows tests, the demo
// and the benchmarks: started from the run directory, found by its window,
// read through its log, and always stopped again. Every wait has a deadline
// and throws on timeout, so a test that uses it fails loudly instead of
// hanging.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "driver/wait.h"
#include "win32/process.h"

namespace vetlomar::driver {

// The game's two window titles, as the window system spells them.
std::wstring RussianTitle();
std::wstring EnglishTitle();

// The title of a window made with the CP1251 bytes of `title`, as the wide
// calls read it here: `title` itself where the ANSI code page is 1251, the
// bytes read in the local code page elsewhere.
std::wstring Cp1251TitleAsRead(const std::wstring& title);

struct TrainingGameOptions {
  const char* title = "russian";      // --title
  std::wstring logPath;               // --log, none when empty
  bool ansiTitle = false;             // --ansi-title cp1251: as the Russian game makes its window
  std::vector<std::wstring> extra;    // further arguments, e.g. L"--save", L"Name"
  // Where training-game.exe is started from, its Data beside it; empty: the
  // running program's folder, or its Training folder in the release package.
  std::wstring folder;
};

class TrainingGame {
 public:
  // Starts training-game.exe from the options' folder.
  explicit TrainingGame(TrainingGameOptions options);
  ~TrainingGame() { Stop(); }
  TrainingGame(const TrainingGame&) = delete;
  TrainingGame& operator=(const TrainingGame&) = delete;

  DWORD processId() const { return process_->id(); }

  // The game's top-level window with `title`; only this process's windows
  // count, so a stray game on the same display cannot answer for it.
  HWND WaitForWindow(const std::wstring& title, std::chrono::milliseconds timeout = 20s);
  void BringToFront(HWND window, std::chrono::milliseconds timeout = 5s);

  // Under Wine, the game's window taking the X input focus resets every key
  // that X does not see held, a few tens of milliseconds after the window
  // came to the front. A key held by a test before that would be released
  // under its feet; so a probe key goes down first, and the test starts once
  // the reset has released it, or once it has had ample time to.
  void SettleKeyboard(std::chrono::milliseconds resetWindow = 500ms);

  // Started, in front and settled: ready for a test's keys.
  HWND WaitUntilReady(const std::wstring& title);

  // The log from where the test's own input begins.
  std::vector<std::string> Log() const;
  // The whole log; a line still being written is left out.
  std::vector<std::string> AllLogLines() const;
  // The log once it has at least `count` lines.
  std::vector<std::string> WaitForLog(std::size_t count,
                                      std::chrono::milliseconds timeout = 5s) const;
  // The log once it holds `line`.
  std::vector<std::string> WaitForLine(const std::string& line,
                                       std::chrono::milliseconds timeout = 5s) const;

  bool HasExited() const { return process_->HasExited(); }
  void Stop();

 private:
  HWND FindOwnWindow(const std::wstring& title) const;

  TrainingGameOptions options_;
  std::optional<win32::Process> process_;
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
std::vector<LoggedPath> PathsInLog(const std::vector<std::string>& log);

// The choice paths the game was driven along, by its log ("LR", ...).
std::vector<std::string> DrivenPaths(const std::vector<std::string>& gameLog);

}  // namespace vetlomar::driver
