// The test driver: what a person at the desk does with the utility, done
// from another process. It starts the release build of vetlomar.exe in a run
// directory of its own, walks its wizard with a person's mouse and keyboard
// (driver/win32_input.h), and reads every message box that appears and
// answers it (driver/win32_foreign_windows.h); every wait has a deadline.
// Its includers get those two rooms with it.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver/wait.h"
#include "driver/win32_foreign_windows.h"
#include "driver/win32_input.h"
#include "win32/files.h"
#include "win32/process.h"

namespace vetlomar::driver {

// The answer given to a box: a button identifier (IDOK, IDYES, IDNO).
using BoxAnswer = std::function<int(const MessageBoxSeen&)>;
// OK to an information box, No to a question.
int AnswerOkOrNo(const MessageBoxSeen& box);

struct RunDirectory {
  bool withRes = true;    // the empty Res folder for the captures
  bool withIcons = true;  // Data\Skills\44x44 with the 84 icon files
  bool withSound = true;  // Blip.wav
  // Written as Blip.wav instead of the real sound, when set.
  std::optional<std::string> soundBytes;
  // Made afresh at this path and kept afterwards; empty: a temporary folder,
  // removed at the end.
  std::wstring keptFolder;
  // The utility's command line after its name, e.g. L"--paths 1-2".
  std::wstring arguments;
  // Written as vetlomar.ini, the player's language, when set.
  std::optional<std::string> languageSetting;
};

class Utility {
 public:
  // Copies the program and what it needs from `releaseFolder` into a fresh
  // folder and starts it there, with that folder as its current directory.
  Utility(const std::wstring& releaseFolder, RunDirectory layout = {});
  // Stops the program if it is still running and removes its folder.
  ~Utility();
  Utility(const Utility&) = delete;
  Utility& operator=(const Utility&) = delete;

  const std::wstring& folder() const { return folder_; }
  HWND main() const { return main_; }
  HWND Control(int id) const;

  // The main window, shown or not yet; null before it is made.
  HWND MainWindow() const;
  // The main window, shown; throws when the program exits first.
  HWND WaitForMainWindow(std::chrono::milliseconds timeout = 20s);
  // Moves the main window so that its top left corner is at a screen point.
  void MoveTo(int left, int top);

  // A person's actions on the window: it is brought to the front first.
  void ClickControl(int id);
  // The command at `position` (from 0) of the menu bar, chosen with the
  // keyboard: F10 opens the bar at its first command, the arrow keys walk
  // on, Enter takes it. (Under Wine another process cannot ask where the
  // menu's commands are, so a click could not be aimed.)
  void ChooseMenuItem(int position);
  // Picks the item with this text: a click opens the list, the arrow keys
  // walk to the item and Enter takes it.
  void PickComboItem(int id, const std::wstring& text);
  int ComboIndex(int id) const;
  bool IsChecked(int id) const;

  // The click notification of a button, posted to the window without the
  // mouse: a real click would take the foreground, which during a run ends it.
  void PostClickNotification(int id);

  bool NextEnabled() const;
  // The program's visible message box, if any.
  HWND OpenBox() const;
  HWND WaitForBox(std::chrono::milliseconds timeout = 20s) const;
  void WaitForBoxToClose(HWND box, std::chrono::milliseconds timeout = 10s) const;
  static MessageBoxSeen Read(HWND box);
  // Clicks the box's button with the mouse and waits for the box to close.
  void Answer(HWND box, int button);
  // The button's click posted to the box, without the mouse: for a box that
  // must be answered while another window stays in front.
  static void PostButtonClick(HWND box, int button);

  // Clicks Next at step 2, then watches the run until Next is enabled again
  // and no box is open: every box that appears is read, recorded and
  // answered. `during` is called every few milliseconds while the run goes on.
  std::vector<MessageBoxSeen> RunFromNext(const BoxAnswer& answer = AnswerOkOrNo,
                                          const std::function<void()>& during = nullptr,
                                          std::chrono::milliseconds timeout = 120s);
  // Watches an action's boxes the same way until `done` holds.
  std::vector<MessageBoxSeen> WatchBoxes(const BoxAnswer& answer, const std::function<bool()>& done,
                                         const std::function<void()>& during,
                                         std::chrono::milliseconds timeout, const std::string& what);

  // The names of the files in Res, sorted.
  std::vector<std::string> Captures() const;
  // The lines of Res\index.csv, without their line ends; none when it is not there.
  std::vector<std::string> IndexLines() const;

  bool HasExited() const;
  DWORD WaitForExit(std::chrono::milliseconds timeout = 20s) const;

  // The program's top-level windows of a class ("" for any), visible ones only when asked.
  std::vector<HWND> TopLevelWindows(const std::wstring& className, bool visibleOnly) const;

 private:
  void ThrowIfExited(const std::string& before) const;

  std::optional<win32::TemporaryFolder> temporary_;
  std::wstring folder_;
  std::optional<win32::Process> process_;
  HWND main_ = nullptr;
};

// The names of a folder's entries, UTF-8, sorted.
std::vector<std::string> SortedNames(const std::wstring& folder);

}  // namespace vetlomar::driver
