// The run's user services over plain message boxes, for the command-line
// harness and the Windows tests.
#pragma once

#include <windows.h>

#include <functional>

#include "run/run_services.h"

namespace vetlomar::game {

inline constexpr const wchar_t* kApplicationTitle = L"Vetlomar";

class Win32RunUser final : public run::RunUser {
 public:
  // `owner` owns the boxes and is what MinimizeApp/RestoreApp act on; may be null.
  explicit Win32RunUser(HWND owner = nullptr) : owner_(owner) {}

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool Confirm(const std::string& question) override;
  void ProcessMessages() override;
  void SetNextEnabled(bool enabled) override;
  void PlayEndSound() override;
  void MinimizeApp() override;
  void RestoreApp() override;

  std::function<void(bool enabled)> onNextEnabled;

 private:
  HWND owner_;
};

}  // namespace vetlomar::game
