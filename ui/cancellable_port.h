// The game boundary as the run sees it from the window: everything passes
// through, except that a cancel the user confirmed elsewhere counts as the
// Escape key being down at the run's own Escape check.
#pragma once

#include "game/game_port.h"

namespace vetlomar::ui {

// Holds only the two references and owns neither object, so both must outlive it. An operation
// added to GamePort with a default body has to be forwarded here too, or calls to it would
// silently bypass inner_.
class CancellablePort final : public game::GamePort {
 public:
  // The flag is bound by reference, so a cancel set after construction is still seen. A literal or
  // temporary would compile here but leave the reference dangling.
  CancellablePort(game::GamePort& inner, const bool& cancelRequested)
      : inner_(inner), cancelRequested_(cancelRequested) {}

  game::WindowHandle FindTopLevelWindow(const std::string& title) override {
    return inner_.FindTopLevelWindow(title);
  }
  void SetForeground(game::WindowHandle window) override { inner_.SetForeground(window); }
  game::WindowHandle Foreground() override { return inner_.Foreground(); }
  void SendKeyboardEvent(const game::KeyboardRecord& record) override {
    inner_.SendKeyboardEvent(record);
  }
  unsigned ScanCodeOf(unsigned virtualKey) override { return inner_.ScanCodeOf(virtualKey); }
  void ControlKey(bool down) override { inner_.ControlKey(down); }
  void SendWindowMessage(game::WindowHandle window, unsigned message, std::uintptr_t wParam,
                         std::intptr_t lParam) override {
    inner_.SendWindowMessage(window, message, wParam, lParam);
  }
  // The wait is passed on at full length; a cancel set meanwhile shows only at the next EscapeDown
  // call.
  void Sleep(unsigned milliseconds) override { inner_.Sleep(milliseconds); }
  game::DcHandle GetWindowDc(game::WindowHandle window) override {
    return inner_.GetWindowDc(window);
  }
  // Handles go through unwrapped, so one obtained here is the inner port's own handle.
  void ReleaseWindowDc(game::WindowHandle window, game::DcHandle dc) override {
    inner_.ReleaseWindowDc(window, dc);
  }
  game::CaptureHandle CreateCapture(int width, int height) override {
    return inner_.CreateCapture(width, height);
  }
  void CopyToCapture(game::CaptureHandle capture, game::DcHandle source, int sourceX, int sourceY,
                     int width, int height) override {
    inner_.CopyToCapture(capture, source, sourceX, sourceY, width, height);
  }
  game::CaptureImage ReadCapture(game::CaptureHandle capture) override {
    return inner_.ReadCapture(capture);
  }
  void ReleaseCapture(game::CaptureHandle capture) override { inner_.ReleaseCapture(capture); }
  game::ColorRef GetPixel(game::DcHandle dc, int x, int y) override {
    return inner_.GetPixel(dc, x, y);
  }
  std::vector<game::ColorRef> ReadPixels(game::DcHandle dc, int left, int top, int width,
                                         int height) override {
    return inner_.ReadPixels(dc, left, top, width, height);
  }
  // The flag is tested first, so inner_ is not asked while it is set. Reading does not clear it:
  // every call answers true until the flag's owner resets it.
  bool EscapeDown() override { return cancelRequested_ || inner_.EscapeDown(); }

 private:
  game::GamePort& inner_;
  const bool& cancelRequested_;
};

}  // namespace vetlomar::ui
