// The game as the run sees it while it drives paths again: every wait, and
// the clock that waits and their limits are measured by, stretched by a
// factor. Everything else goes through unchanged, so at a factor of 1 the
// run's keys, waits and guards are exactly what they always were.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_port.h"

namespace vetlomar::run {

class SlowerGame final : public game::GamePort {
 public:
  explicit SlowerGame(game::GamePort& game) : game_(game) {}

  // From now on every wait lasts `factor` times as long, and the clock runs
  // that many times slower, so that a limit measured by it is as much longer.
  void SetFactor(unsigned factor);
  unsigned factor() const { return factor_; }

  void Sleep(unsigned milliseconds) override { game_.Sleep(milliseconds * factor_); }
  std::uint64_t Milliseconds() override;

  game::WindowHandle FindTopLevelWindow(const std::string& title) override {
    return game_.FindTopLevelWindow(title);
  }
  void SetForeground(game::WindowHandle window) override { game_.SetForeground(window); }
  game::WindowHandle Foreground() override { return game_.Foreground(); }
  game::WindowSize ClientSize(game::WindowHandle window) override { return game_.ClientSize(window); }
  std::optional<std::string> ProgramPathOf(game::WindowHandle window) override {
    return game_.ProgramPathOf(window);
  }
  void SendKeyboardEvent(const game::KeyboardRecord& record) override { game_.SendKeyboardEvent(record); }
  unsigned ScanCodeOf(unsigned virtualKey) override { return game_.ScanCodeOf(virtualKey); }
  void ControlKey(bool down) override { game_.ControlKey(down); }
  void SendWindowMessage(game::WindowHandle window, unsigned message, std::uintptr_t wParam,
                         std::intptr_t lParam) override {
    game_.SendWindowMessage(window, message, wParam, lParam);
  }
  void BeginFineWaits() override { game_.BeginFineWaits(); }
  void EndFineWaits() override { game_.EndFineWaits(); }
  game::DcHandle GetWindowDc(game::WindowHandle window) override { return game_.GetWindowDc(window); }
  void ReleaseWindowDc(game::WindowHandle window, game::DcHandle dc) override {
    game_.ReleaseWindowDc(window, dc);
  }
  game::CaptureHandle CreateCapture(int width, int height) override {
    return game_.CreateCapture(width, height);
  }
  void CopyToCapture(game::CaptureHandle capture, game::DcHandle source, int x, int y, int width,
                     int height) override {
    game_.CopyToCapture(capture, source, x, y, width, height);
  }
  game::CaptureImage ReadCapture(game::CaptureHandle capture) override {
    return game_.ReadCapture(capture);
  }
  void ReleaseCapture(game::CaptureHandle capture) override { game_.ReleaseCapture(capture); }
  game::ColorRef GetPixel(game::DcHandle dc, int x, int y) override { return game_.GetPixel(dc, x, y); }
  std::vector<game::ColorRef> ReadPixels(game::DcHandle dc, int left, int top, int width,
                                         int height) override {
    return game_.ReadPixels(dc, left, top, width, height);
  }
  game::ColorRef KeptColorBits(game::DcHandle dc) override { return game_.KeptColorBits(dc); }
  bool EscapeDown() override { return game_.EscapeDown(); }

 private:
  game::GamePort& game_;
  unsigned factor_ = 1;
  // Where the stretched clock stood, and the game's, when the factor was set.
  std::uint64_t from_ = 0;
  std::uint64_t gameFrom_ = 0;
};

}  // namespace vetlomar::run
