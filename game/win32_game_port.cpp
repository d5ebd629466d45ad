#include "game/win32_game_port.h"

#include <windows.h>
#include <mmsystem.h>

#include <vector>

#include "game/win32_text.h"
#include "run/bmp_file.h"

namespace vetlomar::game {
namespace {

// The record goes to SendInput with its own size; a wrong layout would make
// the system refuse every key without a word.
static_assert(sizeof(INPUT) == (sizeof(void*) == 8 ? 40 : 28));

HWND ToWindow(WindowHandle window) { return reinterpret_cast<HWND>(window); }
HDC ToDc(DcHandle dc) { return reinterpret_cast<HDC>(dc); }
HBITMAP ToBitmap(CaptureHandle capture) { return reinterpret_cast<HBITMAP>(capture); }

// The DC of the whole screen, released against the desktop it came from.
class ScreenDc {
 public:
  ScreenDc() : dc_(::GetDC(nullptr)) {}
  ~ScreenDc() {
    if (dc_ != nullptr) ::ReleaseDC(nullptr, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

class MemoryDc {
 public:
  explicit MemoryDc(HDC compatibleWith) : dc_(::CreateCompatibleDC(compatibleWith)) {}
  ~MemoryDc() {
    if (dc_ != nullptr) ::DeleteDC(dc_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// Puts the previous object back, so the bitmap is free again for GetDIBits and
// DeleteObject (neither works on a bitmap still selected into a DC).
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
  ~Selection() {
    if (previous_ != nullptr && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  bool ok() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

int DisplayBits(HDC dc) { return ::GetDeviceCaps(dc, BITSPIXEL) * ::GetDeviceCaps(dc, PLANES); }

// The bit count a bitmap file of this display gets: what the display uses,
// with 15-bit displays stored as 16-bit BI_RGB and every palette display as 8.
int FileBitCount(HDC screen) {
  const int bits = DisplayBits(screen);
  if (bits >= 32) return 32;
  if (bits >= 24) return 24;
  if (bits >= 15) return 16;
  return 8;
}

// A 32-bit top-down DIB section: its bits are plain BGRX rows we can read.
class DibSection {
 public:
  DibSection(HDC compatibleWith, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = ::CreateDIBSection(compatibleWith, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<const std::uint32_t*>(bits);
  }
  ~DibSection() {
    if (bitmap_ != nullptr) ::DeleteObject(bitmap_);
  }
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;
  HBITMAP get() const { return bitmap_; }
  const std::uint32_t* bits() const { return bits_; }

 private:
  HBITMAP bitmap_ = nullptr;
  const std::uint32_t* bits_ = nullptr;
};

ColorRef FromBgrx(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16);
}

struct BitmapInfoWithColors {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

}  // namespace

Win32GamePort::Win32GamePort() { ::timeBeginPeriod(1); }

Win32GamePort::~Win32GamePort() { ::timeEndPeriod(1); }

WindowHandle Win32GamePort::FindTopLevelWindow(const std::string& titleUtf8) {
  const std::wstring title = Utf8ToWide(titleUtf8);
  return reinterpret_cast<WindowHandle>(::FindWindowW(nullptr, title.c_str()));
}

void Win32GamePort::SetForeground(WindowHandle window) {
  ::SetForegroundWindow(ToWindow(window));
}

WindowHandle Win32GamePort::Foreground() {
  return reinterpret_cast<WindowHandle>(::GetForegroundWindow());
}

void Win32GamePort::SendKeyboardEvent(const KeyboardRecord& record) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = record.virtualKey;
  input.ki.wScan = record.scanCode;
  input.ki.dwFlags = record.flags;
  input.ki.time = record.time;
  input.ki.dwExtraInfo = static_cast<ULONG_PTR>(record.extraInfo);
  ::SendInput(1, &input, sizeof(INPUT));
}

unsigned Win32GamePort::ScanCodeOf(unsigned virtualKey) {
  return ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
}

void Win32GamePort::ControlKey(bool down) {
  ::keybd_event(VK_CONTROL, 0, down ? 0 : KEYEVENTF_KEYUP, 0);
}

void Win32GamePort::SendWindowMessage(WindowHandle window, unsigned message,
                                      std::uintptr_t wParam, std::intptr_t lParam) {
  ::SendMessageW(ToWindow(window), message, static_cast<WPARAM>(wParam),
                 static_cast<LPARAM>(lParam));
}

void Win32GamePort::Sleep(unsigned milliseconds) { ::Sleep(milliseconds); }

DcHandle Win32GamePort::GetWindowDc(WindowHandle window) {
  return reinterpret_cast<DcHandle>(::GetDC(ToWindow(window)));
}

void Win32GamePort::ReleaseWindowDc(WindowHandle window, DcHandle dc) {
  ::ReleaseDC(ToWindow(window), ToDc(dc));
}

CaptureHandle Win32GamePort::CreateCapture(int width, int height) {
  const ScreenDc screen;
  return reinterpret_cast<CaptureHandle>(::CreateCompatibleBitmap(screen.get(), width, height));
}

void Win32GamePort::CopyToCapture(CaptureHandle capture, DcHandle source, int sourceX,
                                  int sourceY, int width, int height) {
  const MemoryDc memory(ToDc(source));
  if (memory.get() == nullptr) return;
  const Selection selected(memory.get(), ToBitmap(capture));
  if (!selected.ok()) return;
  ::BitBlt(memory.get(), 0, 0, width, height, ToDc(source), sourceX, sourceY, SRCCOPY);
}

CaptureImage Win32GamePort::ReadCapture(CaptureHandle capture) {
  BITMAP bitmap{};
  if (::GetObjectW(ToBitmap(capture), sizeof bitmap, &bitmap) == 0) return {};

  const ScreenDc screen;
  CaptureImage image;
  image.width = bitmap.bmWidth;
  image.height = bitmap.bmHeight;
  image.bitCount = FileBitCount(screen.get());

  BitmapInfoWithColors info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = image.width;
  info.header.biHeight = image.height;  // positive: rows bottom-up, as the file keeps them
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(image.bitCount);
  info.header.biCompression = BI_RGB;

  image.rows.assign(run::BmpRowStride(image.width, image.bitCount) *
                        static_cast<std::size_t>(image.height),
                    0);
  ::GetDIBits(screen.get(), ToBitmap(capture), 0, static_cast<UINT>(image.height),
              image.rows.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);

  if (image.bitCount <= 8) {
    const DWORD used = info.header.biClrUsed != 0 ? info.header.biClrUsed : 256;
    const auto* colors = reinterpret_cast<const std::uint8_t*>(info.colors);
    image.palette.assign(colors, colors + used * sizeof(RGBQUAD));
  }
  return image;
}

void Win32GamePort::ReleaseCapture(CaptureHandle capture) { ::DeleteObject(ToBitmap(capture)); }

ColorRef Win32GamePort::GetPixel(DcHandle dc, int x, int y) {
  return ::GetPixel(ToDc(dc), x, y);
}

std::vector<ColorRef> Win32GamePort::ReadPixels(DcHandle dc, int left, int top, int width,
                                                int height) {
  const HDC source = ToDc(dc);
  // Below true colour, GetPixel's answer is the device's own rounding of its
  // palette or 5-6-5 value, which a copy into 32 bits need not repeat.
  if (width <= 0 || height <= 0 || source == nullptr || DisplayBits(source) < 24) {
    return GamePort::ReadPixels(dc, left, top, width, height);
  }
  const MemoryDc memory(source);
  const DibSection dib(source, width, height);
  if (memory.get() == nullptr || dib.get() == nullptr) {
    return GamePort::ReadPixels(dc, left, top, width, height);
  }
  {
    const Selection selected(memory.get(), dib.get());
    if (!selected.ok() ||
        !::BitBlt(memory.get(), 0, 0, width, height, source, left, top, SRCCOPY)) {
      return GamePort::ReadPixels(dc, left, top, width, height);
    }
  }
  ::GdiFlush();  // the DIB's bits are read directly, past any batched GDI work

  // GetPixel answers kInvalidColor outside the DC's clip region; so does this,
  // point by point only where the rectangle is not wholly inside a simple one.
  RECT clip{};
  const int clipKind = ::GetClipBox(source, &clip);
  const bool allVisible = clipKind == SIMPLEREGION && left >= clip.left && top >= clip.top &&
                          left + width <= clip.right && top + height <= clip.bottom;

  std::vector<ColorRef> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(x);
      pixels[at] = allVisible || ::PtVisible(source, left + x, top + y)
                       ? FromBgrx(dib.bits()[at])
                       : kInvalidColor;
    }
  }
  return pixels;
}

bool Win32GamePort::EscapeDown() {
  // GetAsyncKeyState, not GetKeyState: during a run this thread holds on to
  // the UI while the game has the keyboard focus, and GetKeyState follows only
  // the input this thread's own queue has taken, so Escape pressed in the game
  // would never show there.
  return ::GetAsyncKeyState(VK_ESCAPE) < 0;
}

}  // namespace vetlomar::game
