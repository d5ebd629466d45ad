// The main window's platform services and sound player, faked for the
// native tests: every call recorded, every answer chosen by the test.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/form_services.h"

namespace vetlomar::testing {

class FakeFormServices final : public ui::FormServices {
 public:
  void ShowMessage(const std::string& text) override {
    Box("message: " + text);
    if (onShowMessage) onShowMessage();
  }
  void ShowError(const std::string& text) override {
    Box("error: " + text);
    if (onShowError) onShowError();
  }
  bool Confirm(const std::string& question) override {
    Box("confirm: " + question);
    if (onConfirm) onConfirm();
    return answerYes;
  }
  void CloseMessageBoxes() override { calls.push_back("close boxes"); }
  void ProcessMessages() override {
    ++passes;
    if (onProcessMessages) onProcessMessages();
  }
  void PostQuit() override { calls.push_back("quit"); }
  bool RegisterHotKey(int id) override {
    calls.push_back("register " + std::to_string(id));
    return hotKeyFree;
  }
  void UnregisterHotKey(int id) override { calls.push_back("unregister " + std::to_string(id)); }
  bool EscapeDown() override { return escapeDown; }
  bool OwnWindowInFront() override { return ownWindowInFront; }
  void MinimizeApp() override { calls.push_back("minimize"); }
  void RestoreApp() override { calls.push_back("restore"); }
  bool FileExists(const std::string& relativeName) override {
    return existing.count(relativeName) != 0;
  }
  std::optional<std::string> OpenDocument(const std::string& relativeName) override {
    calls.push_back("open " + relativeName);
    return openError;
  }
  void SetTaskbarProgress(ui::TaskbarProgress state, std::uint64_t done,
                          std::uint64_t total) override {
    const char* names[] = {"none", "normal", "paused"};
    taskbar.push_back(std::string(names[static_cast<int>(state)]) + " " + std::to_string(done) +
                      "/" + std::to_string(total));
  }

  // Every call in order: the boxes ("message: …", "error: …", "confirm: …"),
  // "close boxes", "quit", "register <id>", "unregister <id>", "minimize",
  // "restore".
  std::vector<std::string> calls;
  // The boxes alone, in order.
  std::vector<std::string> boxes;
  bool hotKeyFree = true;
  bool escapeDown = false;
  bool ownWindowInFront = true;
  bool answerYes = false;
  std::set<std::string> existing;          // the files FileExists finds
  std::optional<std::string> openError;    // what OpenDocument answers: the full path it could not open
  std::vector<std::string> taskbar;        // "normal 3/16", "paused 3/16", "none 0/0"
  int passes = 0;
  std::function<void()> onProcessMessages;
  std::function<void()> onConfirm;
  std::function<void()> onShowMessage;
  std::function<void()> onShowError;

 private:
  void Box(const std::string& call) {
    calls.push_back(call);
    boxes.push_back(call);
  }
};

class FakeSound final : public ui::SoundPlayer {
 public:
  std::optional<std::string> Open(const std::string& fileName) override {
    opened = fileName;
    return openError;
  }
  void Play() override { ++plays; }

  std::optional<std::string> openError;  // what Open answers
  std::string opened;
  int plays = 0;
};

}  // namespace vetlomar::testing
