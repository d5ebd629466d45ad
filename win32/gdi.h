// Device contexts and what is drawn into them: a window's DC that is always
// released against the window it came from, an object selected into a DC for
// a scope, and a DIB section whose bits can be read and written directly.
#pragma once

#include <windows.h>

#include <cstdint>
#include <source_location>

#include "win32/handles.h"

namespace vetlomar::win32 {

// The client-area DC of a window (GetDC), or of the whole screen for a null
// window.
class WindowDc {
 public:
  // Throws when the system gives no DC (the window is gone, say).
  explicit WindowDc(HWND window,
                    std::source_location where = std::source_location::current());
  // Takes over a DC that GetDC gave for `window`.
  WindowDc(HWND window, HDC dc) noexcept : window_(window), dc_(dc) {}
  ~WindowDc() { reset(); }
  WindowDc(WindowDc&& other) noexcept;
  WindowDc& operator=(WindowDc&& other) noexcept;
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC get() const noexcept { return dc_; }
  HWND window() const noexcept { return window_; }
  // Gives the DC up without releasing it; whoever takes it releases it
  // against window().
  [[nodiscard]] HDC release() noexcept;

 private:
  void reset() noexcept;
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

// A DC of its own, compatible with `dc` (the screen's for null).
UniqueMemoryDc CreateMemoryDc(HDC dc, std::source_location where = std::source_location::current());

// `object` selected into `dc` for as long as this lives; the object that was
// there before goes back at the end, so the object is free again to be read
// or deleted.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object, std::source_location where = std::source_location::current());
  ~Selection() { ::SelectObject(dc_, previous_); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A DIB section: its bits are read and written directly. Call GdiFlush
// before reading what GDI drew into it.
class DibSection {
 public:
  // 32 bits a pixel, top-down: BGRX rows from the top, as bits() gives them.
  DibSection(int width, int height, std::source_location where = std::source_location::current());
  // Of the format `info` describes, its colour masks or table included.
  explicit DibSection(const BITMAPINFO& info,
                      std::source_location where = std::source_location::current());

  HBITMAP get() const noexcept { return bitmap_.get(); }
  std::uint32_t* bits() const noexcept { return static_cast<std::uint32_t*>(data_); }
  void* data() const noexcept { return data_; }

 private:
  UniqueBitmap bitmap_;
  void* data_ = nullptr;
};

}  // namespace vetlomar::win32
