// A game port that hands every operation to another one: the base of a port
// that stands in front of the game and changes a few operations of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game_port.h"

namespace vetlomar::game {

// Passes every operation straight to the wrapped port with its arguments unchanged and gives back
// that port's result. A derived class overrides the few operations it wants to change and inherits
// the rest. The only state is the reference to the wrapped port, so handles, clock and errors are
// all that port's own.
class ForwardingGamePort : public GamePort {
 public:
  explicit ForwardingGamePort(GamePort& game) : game_(game) {}

  WindowHandle FindTopLevelWindow(const std::string& title) override {
    return game_.FindTopLevelWindow(title);
  }
  void SetForeground(WindowHandle window) override { game_.SetForeground(window); }
  WindowHandle Foreground() override { return game_.Foreground(); }
  WindowSize ClientSize(WindowHandle window) override { return game_.ClientSize(window); }
  std::optional<std::string> ProgramPathOf(WindowHandle window) override {
    return game_.ProgramPathOf(window);
  }
  void SendKeyboardEvent(const KeyboardRecord& record) override { game_.SendKeyboardEvent(record); }
  unsigned ScanCodeOf(unsigned virtualKey) override { return game_.ScanCodeOf(virtualKey); }
  void ControlKey(bool down) override { game_.ControlKey(down); }
  void SendWindowMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                         std::intptr_t lParam) override {
    game_.SendWindowMessage(window, message, wParam, lParam);
  }
  // Sleep and Milliseconds are forwarded separately: a derived port that only skips the sleeping
  // still reports the wrapped port's time, so simulated time needs both overridden.
  void Sleep(unsigned milliseconds) override { game_.Sleep(milliseconds); }
  std::uint64_t Milliseconds() override { return game_.Milliseconds(); }
  void BeginFineWaits() override { game_.BeginFineWaits(); }
  void EndFineWaits() override { game_.EndFineWaits(); }
  // The handle comes from the wrapped port and goes back to it as it is. An override that hands
  // out a handle of its own must translate it in every operation that takes a DcHandle,
  // CopyToCapture and ReleaseWindowDc included.
  DcHandle GetWindowDc(WindowHandle window) override { return game_.GetWindowDc(window); }
  void ReleaseWindowDc(WindowHandle window, DcHandle dc) override {
    game_.ReleaseWindowDc(window, dc);
  }
  CaptureHandle CreateCapture(int width, int height) override {
    return game_.CreateCapture(width, height);
  }
  void CopyToCapture(CaptureHandle capture, DcHandle source, int x, int y, int width,
                     int height) override {
    game_.CopyToCapture(capture, source, x, y, width, height);
  }
  CaptureImage ReadCapture(CaptureHandle capture) override { return game_.ReadCapture(capture); }
  void ReleaseCapture(CaptureHandle capture) override { game_.ReleaseCapture(capture); }
  ColorRef GetPixel(DcHandle dc, int x, int y) override { return game_.GetPixel(dc, x, y); }
  // Goes directly to the wrapped port, not through this object's GetPixel, so overriding GetPixel
  // alone leaves these colours unchanged.
  std::vector<ColorRef> ReadPixels(DcHandle dc, int left, int top, int width,
                                   int height) override {
    return game_.ReadPixels(dc, left, top, width, height);
  }
  ColorRef KeptColorBits(DcHandle dc) override { return game_.KeptColorBits(dc); }
  bool EscapeDown() override { return game_.EscapeDown(); }

 protected:
  // For overrides that add to an operation: game().Sleep(5) reaches the wrapped port, while a
  // plain Sleep(5) inside an overridden Sleep would call itself without end.
  GamePort& game() { return game_; }

 private:
  // Not owned: the wrapped port must outlive this object.
  GamePort& game_;
};

}  // namespace vetlomar::game
