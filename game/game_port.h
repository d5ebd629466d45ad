// The boundary to the game window: every operation the run and the skill
// checks perform on the game, and nothing else. The Win32 implementation talks
// to the real window system; the simulated one drives the training game's
// model on a virtual clock. A call whose failure matters (an input the system
// refuses, a capture that cannot be made or read) throws a std::runtime_error
// that names the call and the system's reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vetlomar::game {

using WindowHandle = std::uintptr_t;   // 0: no window
using DcHandle = std::uintptr_t;       // 0: no device context
using CaptureHandle = std::uintptr_t;  // 0: no capture bitmap

// A Win32 COLORREF: red in the lowest byte, then green, then blue.
using ColorRef = std::uint32_t;
inline constexpr ColorRef kInvalidColor = 0xFFFFFFFFu;  // CLR_INVALID
inline constexpr ColorRef kAllColorBits = 0x00FFFFFFu;

constexpr ColorRef Rgb(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}

// The bits a 16-bit 5-6-5 display keeps of a colour, and the colour as such
// a display shows it with its low bits cleared.
inline constexpr ColorRef k565ColorBits = 0x00F8FCF8u;
constexpr ColorRef To565(ColorRef color) { return color & k565ColorBits; }

// The KEYBDINPUT part of one keyboard INPUT record.
struct KeyboardRecord {
  std::uint16_t virtualKey = 0;
  std::uint16_t scanCode = 0;
  std::uint32_t flags = 0;
  std::uint32_t time = 0;
  std::uintptr_t extraInfo = 0;
  friend bool operator==(const KeyboardRecord&, const KeyboardRecord&) = default;
};

inline constexpr unsigned kMessageLButtonDown = 0x0201;  // WM_LBUTTONDOWN
inline constexpr unsigned kMessageLButtonUp = 0x0202;    // WM_LBUTTONUP

// The capture: the hero screen's skill cells with their icons' frames, a
// rectangle of an 800 by 600 client area; a larger one shows it further in
// by its screen offset (game/screen_offset.h).
inline constexpr int kCaptureLeft = 80;
inline constexpr int kCaptureTop = 282;
inline constexpr int kCaptureWidth = 285;
inline constexpr int kCaptureHeight = 190;

struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// Every place the run and the checks read is a fixed point of the client
// area of the game in a window of this size.
inline constexpr WindowSize kGameClientSize{800, 600};

// A capture as it goes into a bitmap file: rows bottom-up, each padded to a
// multiple of 4 bytes, at the display's bit count. Pixel data and palette are
// exactly what follows the information header of the file.
struct CaptureImage {
  int width = 0;
  int height = 0;
  int bitCount = 0;
  std::vector<std::uint8_t> palette;  // RGBQUADs, only at 8 bits or less
  std::vector<std::uint8_t> rows;
};

// Bytes in one stored row: padded to a multiple of 4.
constexpr std::uint32_t RowStride(int width, int bitCount) {
  const auto bits = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitCount);
  return (bits + 31u) / 32u * 4u;
}

class GamePort {
 public:
  virtual ~GamePort() = default;

  // Any top-level window whose title is exactly `titleUtf8`, or 0.
  virtual WindowHandle FindTopLevelWindow(const std::string& titleUtf8) = 0;
  virtual void SetForeground(WindowHandle window) = 0;
  virtual WindowHandle Foreground() = 0;
  // The window's client area; 0 by 0 when the window is minimised or gone.
  virtual WindowSize ClientSize(WindowHandle window) = 0;
  // The full name of the program file whose process made the window, in
  // UTF-8: the game's folder, where its archives are, is that file's. Nothing
  // when the system does not tell (the window is gone, say), and by default.
  virtual std::optional<std::string> ProgramPathOf(WindowHandle) { return std::nullopt; }

  // Input stream: reaches whichever window is in the foreground.
  virtual void SendKeyboardEvent(const KeyboardRecord& record) = 0;
  virtual unsigned ScanCodeOf(unsigned virtualKey) = 0;  // 0 when the layout has none
  // Never fails: the system takes the event or drops it unseen, so a key-up
  // can always be sent, also on the way out of a failure.
  virtual void ControlKey(bool down) = 0;

  // Delivered straight to `window`; returns once the window has handled it.
  virtual void SendWindowMessage(WindowHandle window, unsigned message,
                                 std::uintptr_t wParam, std::intptr_t lParam) = 0;

  virtual void Sleep(unsigned milliseconds) = 0;
  // Milliseconds on the clock the waits run by, from some fixed moment.
  virtual std::uint64_t Milliseconds() = 0;

  // A run is a long chain of short fixed waits: between these two calls,
  // which come in pairs, the system's timer keeps its finest resolution so
  // that no wait overshoots by a whole tick. Nothing to do by default.
  virtual void BeginFineWaits() {}
  virtual void EndFineWaits() {}

  // The window's client-area device context (game_objects.h holds one).
  // Giving back, here and for captures, never fails.
  virtual DcHandle GetWindowDc(WindowHandle window) = 0;
  virtual void ReleaseWindowDc(WindowHandle window, DcHandle dc) = 0;

  // A bitmap compatible with the display, a copy of a window rectangle into
  // it at (0, 0), and its pixels in file order. Each throws when the system
  // cannot do it: a capture is never an empty image.
  virtual CaptureHandle CreateCapture(int width, int height) = 0;
  virtual void CopyToCapture(CaptureHandle capture, DcHandle source, int sourceX, int sourceY,
                             int width, int height) = 0;
  virtual CaptureImage ReadCapture(CaptureHandle capture) = 0;
  virtual void ReleaseCapture(CaptureHandle capture) = 0;

  // One client-area pixel of the window behind `dc`; kInvalidColor where the
  // point cannot be read.
  virtual ColorRef GetPixel(DcHandle dc, int x, int y) = 0;

  // A rectangle of client-area pixels, row by row from the top, each exactly
  // as GetPixel reads it, in one transfer from the window system. Empty where
  // one transfer cannot be made: the caller reads point by point instead.
  virtual std::vector<ColorRef> ReadPixels(DcHandle dc, int left, int top, int width,
                                           int height) = 0;

  // The bits of a colour that the display behind `dc` keeps: kAllColorBits at
  // 24 bits and more, the top 5 bits of each channel on a 5-5-5 display, and
  // 5, 6 and 5 on a 5-6-5 one. Two colours the display cannot tell apart are
  // equal on these bits, whichever way it widens a pixel when it is read.
  virtual ColorRef KeptColorBits(DcHandle dc) = 0;

  // Whether the Escape key is physically down, whichever window has the
  // keyboard focus.
  virtual bool EscapeDown() = 0;
};

}  // namespace vetlomar::game
