/*
 * Obtains GDI objects and gives them back in the way each needs, turning a failed call into an
 * Error that carries the caller's location. A WindowDc keeps its window beside the DC because
 * ReleaseDC wants both.
 */
#include "win32/gdi.h"

#include <utility>

#include "win32/error.h"

namespace vetlomar::win32 {

WindowDc::WindowDc(HWND window, std::source_location where)
    : window_(window), dc_(::GetDC(window)) {
  if (dc_ == nullptr) ThrowLastError("GetDC", where);
}

WindowDc::WindowDc(WindowDc&& other) noexcept
    : window_(other.window_), dc_(std::exchange(other.dc_, nullptr)) {}

WindowDc& WindowDc::operator=(WindowDc&& other) noexcept {
  if (this != &other) {
    // The old DC must go back before window_ is overwritten; on self-assignment this would release
    // the very DC being kept.
    reset();
    window_ = other.window_;
    dc_ = std::exchange(other.dc_, nullptr);
  }
  return *this;
}

HDC WindowDc::release() noexcept { return std::exchange(dc_, nullptr); }

void WindowDc::reset() noexcept {
  if (dc_ != nullptr) ::ReleaseDC(window_, std::exchange(dc_, nullptr));
}

UniqueMemoryDc CreateMemoryDc(HDC dc, std::source_location where) {
  UniqueMemoryDc memory(::CreateCompatibleDC(dc));
  if (!memory) ThrowLastError("CreateCompatibleDC", where);
  return memory;
}

Selection::Selection(HDC dc, HGDIOBJ object, std::source_location where)
    : dc_(dc), previous_(::SelectObject(dc, object)) {
  // SelectObject signals failure with null, or with HGDI_ERROR for a region. Throwing here means
  // the destructor does not run, so nothing is selected back.
  if (previous_ == nullptr || previous_ == HGDI_ERROR) ThrowLastError("SelectObject", where);
}

namespace {

BITMAPINFO TopDownBgrx(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: rows from the top
  info.bmiHeader.biPlanes = 1;
  // Four bytes a pixel leave no padding between rows: at width 5, the pixel x = 2, y = 1 is
  // bits()[7].
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

DibSection::DibSection(int width, int height, std::source_location where)
    : DibSection(TopDownBgrx(width, height), where) {}

DibSection::DibSection(const BITMAPINFO& info, std::source_location where) {
  bitmap_.reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &data_, nullptr, 0));
  if (!bitmap_ || data_ == nullptr) ThrowLastError("CreateDIBSection", where);
}

}  // namespace vetlomar::win32
