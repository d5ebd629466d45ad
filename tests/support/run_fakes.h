// Fakes for what a run reports to and stores in, shared by the run's tests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "run/run_services.h"

namespace vetlomar::testing {

// Records every call the run makes on its user, in order.
class RecordingUser final : public run::RunUser {
 public:
  void ShowMessage(const std::string& text) override { calls.push_back("message: " + text); }
  void ShowError(const std::string& text) override { calls.push_back("error: " + text); }
  bool Confirm(const std::string& question) override {
    calls.push_back("confirm: " + question);
    if (onConfirm) onConfirm();
    return confirmAnswer;
  }
  void ProcessMessages() override {
    calls.push_back("process");
    if (onProcessMessages) onProcessMessages();
  }
  void PlayEndSound() override { calls.push_back("sound"); }
  void MinimizeApp() override { calls.push_back("minimize"); }
  void RestoreApp() override { calls.push_back("restore"); }
  bool CancelRequested() override { return cancelRequested; }
  void ShowProgress(const run::RunProgress& shown) override { progress.push_back(shown); }

  // Calls other than the event-loop passes, which every kept path makes.
  std::vector<std::string> Visible() const {
    std::vector<std::string> visible;
    for (const auto& call : calls) {
      if (call != "process") visible.push_back(call);
    }
    return visible;
  }

  std::vector<std::string> calls;
  std::vector<run::RunProgress> progress;  // every progress shown, in order
  bool confirmAnswer = false;
  bool cancelRequested = false;
  std::function<void()> onProcessMessages;
  std::function<void()> onConfirm;
};

// Keeps only the names and sizes of what would be written.
class CountingStore final : public run::CaptureStore {
 public:
  std::optional<std::string> Write(const std::string& name,
                                   const game::CaptureImage& image) override {
    if (onWrite) onWrite(name, image);
    ++writes;
    return std::nullopt;
  }
  std::function<void(const std::string&, const game::CaptureImage&)> onWrite;
  std::uint64_t writes = 0;
};

}  // namespace vetlomar::testing
