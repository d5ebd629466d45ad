// What the main window needs of the system it runs on: message boxes, the
// event loop, the hot key, the Escape key and the sound player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vetlomar::ui {

// What the task bar button shows of a run.
enum class TaskbarProgress {
  None,    // no run: the plain button
  Normal,  // a run goes
  Paused,  // a run waits for the answer to one of its boxes
};

class FormServices {
 public:
  virtual ~FormServices() = default;
  // Modal, centred on the screen. The information and error boxes carry the
  // application title; the confirmation is "Confirm" with Yes and No, Yes
  // being the default, and answers true on Yes only.
  virtual void ShowMessage(const std::string& text) = 0;
  virtual void ShowError(const std::string& text) = 0;
  virtual bool Confirm(const std::string& question) = 0;
  // Every message box open now closes as if cancelled.
  virtual void CloseMessageBoxes() = 0;

  virtual void ProcessMessages() = 0;  // one pass of the event loop
  virtual void PostQuit() = 0;         // the event loop ends when it takes this

  // Ctrl+Q for the whole system, under `id`; false when it cannot be had.
  virtual bool RegisterHotKey(int id) = 0;
  virtual void UnregisterHotKey(int id) = 0;

  // Whether the Escape key is down now, whichever program has the focus.
  virtual bool EscapeDown() = 0;
  // Whether the window in front is one of the utility's own (the main window
  // or one of its boxes).
  virtual bool OwnWindowInFront() = 0;

  virtual void MinimizeApp() = 0;
  virtual void RestoreApp() = 0;

  // Whether a file of the program's, relative to the current folder, is there.
  virtual bool FileExists(const std::string& relativeName) = 0;
  // Opens the file with the program the system has for its kind (a page in
  // the default browser; under Wine, when the system has none, the browser
  // of the system Wine runs on); the file's full path when it cannot.
  virtual std::optional<std::string> OpenDocument(const std::string& relativeName) = 0;

  // The progress on the window's task bar button: `done` of `total`. Where
  // the system has no such button, nothing happens.
  virtual void SetTaskbarProgress(TaskbarProgress state, std::uint64_t done,
                                  std::uint64_t total) = 0;
};

// The end-of-run sound, beside the program.
inline constexpr const char* kSoundFile = "Blip.wav";

// Loads a sound file once and plays it on demand.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // The text of the error box when the file cannot be opened or played.
  virtual std::optional<std::string> Open(const std::string& fileName) = 0;
  virtual void Play() = 0;  // returns at once; from the start each time
};

}  // namespace vetlomar::ui
