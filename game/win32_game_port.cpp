#include "game/win32_game_port.h"

#include <windows.h>

#include <vector>

#include "win32/error.h"
#include "win32/gdi.h"
#include "win32/handles.h"
#include "win32/text.h"

namespace vetlomar::game {
namespace {

using win32::Check;

// The record goes to SendInput with its own size; a wrong layout would make
// the system refuse every key without a word.
static_assert(sizeof(INPUT) == (sizeof(void*) == 8 ? 40 : 28));

HWND ToWindow(WindowHandle window) { return reinterpret_cast<HWND>(window); }
HDC ToDc(DcHandle dc) { return reinterpret_cast<HDC>(dc); }
HBITMAP ToBitmap(CaptureHandle capture) { return reinterpret_cast<HBITMAP>(capture); }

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

struct BitmapInfoWithColors {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

}  // namespace

Win32GamePort::Win32GamePort() = default;

Win32GamePort::~Win32GamePort() = default;

// The Russian game makes its window with an ANSI title, its CP1251 bytes. On
// a system whose ANSI code page is another (a Western Windows, or Wine in a
// non-Russian locale) the window system reads those bytes in its own code
// page, and the wide look-up with the Cyrillic text finds nothing; the same
// bytes handed to the ANSI look-up are read the same way, and match.
WindowHandle Win32GamePort::FindTopLevelWindow(const std::string& titleUtf8) {
  const std::wstring title = win32::Utf8ToWide(titleUtf8);
  if (const HWND window = ::FindWindowW(nullptr, title.c_str()))
    return reinterpret_cast<WindowHandle>(window);
  const std::optional<std::string> ansi = win32::WideToCodePage(title, win32::kCyrillicCodePage);
  if (!ansi) return 0;
  return reinterpret_cast<WindowHandle>(::FindWindowA(nullptr, ansi->c_str()));
}

// Refused or not, the foreground guard that follows tells.
void Win32GamePort::SetForeground(WindowHandle window) {
  ::SetForegroundWindow(ToWindow(window));
}

WindowHandle Win32GamePort::Foreground() {
  return reinterpret_cast<WindowHandle>(::GetForegroundWindow());
}

WindowSize Win32GamePort::ClientSize(WindowHandle window) {
  RECT client{};
  if (!::GetClientRect(ToWindow(window), &client)) return {};
  return {client.right - client.left, client.bottom - client.top};
}

// The least right on the other process that tells its program's name: the
// game may run elevated or as another user, and this still works then.
std::optional<std::string> Win32GamePort::ProgramPathOf(WindowHandle window) {
  DWORD processId = 0;
  if (::GetWindowThreadProcessId(ToWindow(window), &processId) == 0 || processId == 0)
    return std::nullopt;
  const win32::UniqueKernelHandle process(
      ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return std::nullopt;
  std::wstring path(32768, L'\0');  // the longest name the system gives
  DWORD size = static_cast<DWORD>(path.size());
  if (!::QueryFullProcessImageNameW(process.get(), 0, path.data(), &size)) return std::nullopt;
  path.resize(size);
  return win32::WideToUtf8(path);
}

void Win32GamePort::SendKeyboardEvent(const KeyboardRecord& record) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = record.virtualKey;
  input.ki.wScan = record.scanCode;
  input.ki.dwFlags = record.flags;
  input.ki.time = record.time;
  input.ki.dwExtraInfo = static_cast<ULONG_PTR>(record.extraInfo);
  // 0 events taken: the input is blocked (another desktop is in front, or a
  // program of higher integrity has the focus), and the game gets nothing.
  Check(::SendInput(1, &input, sizeof(INPUT)), "SendInput");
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

std::uint64_t Win32GamePort::Milliseconds() { return ::GetTickCount64(); }

DcHandle Win32GamePort::GetWindowDc(WindowHandle window) {
  win32::WindowDc dc(ToWindow(window));
  return reinterpret_cast<DcHandle>(dc.release());
}

void Win32GamePort::ReleaseWindowDc(WindowHandle window, DcHandle dc) {
  const win32::WindowDc released(ToWindow(window), ToDc(dc));
}

CaptureHandle Win32GamePort::CreateCapture(int width, int height) {
  const win32::WindowDc screen(nullptr);
  win32::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.get(), width, height));
  if (!bitmap) win32::ThrowLastError("CreateCompatibleBitmap");
  return reinterpret_cast<CaptureHandle>(bitmap.release());
}

void Win32GamePort::CopyToCapture(CaptureHandle capture, DcHandle source, int sourceX,
                                  int sourceY, int width, int height) {
  const win32::UniqueMemoryDc memory = win32::CreateMemoryDc(ToDc(source));
  const win32::Selection selected(memory.get(), ToBitmap(capture));
  Check(::BitBlt(memory.get(), 0, 0, width, height, ToDc(source), sourceX, sourceY, SRCCOPY),
        "BitBlt");
}

CaptureImage Win32GamePort::ReadCapture(CaptureHandle capture) {
  BITMAP bitmap{};
  Check(::GetObjectW(ToBitmap(capture), sizeof bitmap, &bitmap), "GetObjectW");

  const win32::WindowDc screen(nullptr);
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

  image.rows.assign(RowStride(image.width, image.bitCount) *
                        static_cast<std::size_t>(image.height),
                    0);
  const int lines = ::GetDIBits(screen.get(), ToBitmap(capture), 0,
                                static_cast<UINT>(image.height), image.rows.data(),
                                reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  if (lines != image.height) win32::ThrowLastError("GetDIBits");

  if (image.bitCount <= 8) {
    const DWORD used = info.header.biClrUsed != 0 ? info.header.biClrUsed : 256;
    const auto* colors = reinterpret_cast<const std::uint8_t*>(info.colors);
    image.palette.assign(colors, colors + used * sizeof(RGBQUAD));
  }
  return image;
}

void Win32GamePort::ReleaseCapture(CaptureHandle capture) {
  const win32::UniqueBitmap released(ToBitmap(capture));
}

ColorRef Win32GamePort::GetPixel(DcHandle dc, int x, int y) {
  return ::GetPixel(ToDc(dc), x, y);
}

std::vector<ColorRef> Win32GamePort::ReadPixels(DcHandle dc, int left, int top, int width,
                                                int height) {
  return pixels_.Read(ToDc(dc), left, top, width, height);
}

ColorRef Win32GamePort::KeptColorBits(DcHandle dc) { return pixels_.KeptBits(ToDc(dc)); }

bool Win32GamePort::EscapeDown() {
  // GetAsyncKeyState, not GetKeyState: during a run this thread holds on to
  // the UI while the game has the keyboard focus, and GetKeyState follows only
  // the input this thread's own queue has taken, so Escape pressed in the game
  // would never show there.
  return ::GetAsyncKeyState(VK_ESCAPE) < 0;
}

}  // namespace vetlomar::game
