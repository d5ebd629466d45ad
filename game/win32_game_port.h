// The game boundary over the real window system: the game is whatever
// top-level window has the title, in whichever process it lives.
#pragma once

#include "game/game_port.h"
#include "game/win32_display_pixels.h"

namespace vetlomar::game {

class Win32GamePort final : public GamePort {
 public:
  Win32GamePort();
  ~Win32GamePort() override;
  Win32GamePort(const Win32GamePort&) = delete;
  Win32GamePort& operator=(const Win32GamePort&) = delete;

  WindowHandle FindTopLevelWindow(const std::string& titleUtf8) override;
  void SetForeground(WindowHandle window) override;
  WindowHandle Foreground() override;
  WindowSize ClientSize(WindowHandle window) override;
  std::optional<std::string> ProgramPathOf(WindowHandle window) override;

  void SendKeyboardEvent(const KeyboardRecord& record) override;
  unsigned ScanCodeOf(unsigned virtualKey) override;
  void ControlKey(bool down) override;

  void SendWindowMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                         std::intptr_t lParam) override;

  void Sleep(unsigned milliseconds) override;
  std::uint64_t Milliseconds() override;
  // At the default timer resolution (15.6 ms) each of a run's short waits
  // would overshoot by up to a tick; the finest one is asked for only while
  // a run needs it, as it costs the whole system power.
  void BeginFineWaits() override;
  void EndFineWaits() override;

  DcHandle GetWindowDc(WindowHandle window) override;
  void ReleaseWindowDc(WindowHandle window, DcHandle dc) override;

  CaptureHandle CreateCapture(int width, int height) override;
  void CopyToCapture(CaptureHandle capture, DcHandle source, int sourceX, int sourceY, int width,
                     int height) override;
  CaptureImage ReadCapture(CaptureHandle capture) override;
  void ReleaseCapture(CaptureHandle capture) override;

  ColorRef GetPixel(DcHandle dc, int x, int y) override;
  // One BitBlt instead of a GetPixel per point (a cell scan is 1,296 of them,
  // and each is a round trip to the window system).
  std::vector<ColorRef> ReadPixels(DcHandle dc, int left, int top, int width,
                                   int height) override;
  ColorRef KeptColorBits(DcHandle dc) override;

  bool EscapeDown() override;

 private:
  DisplayPixels& pixels_ = DisplayPixels::Shared();
};

}  // namespace vetlomar::game
