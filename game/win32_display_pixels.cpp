#include "game/win32_display_pixels.h"

#include <ddraw.h>

#include <algorithm>
#include <bit>

#include "win32/error.h"
#include "win32/gdi.h"
#include "win32/handles.h"

namespace vetlomar::game {
namespace {

using HighColor = DisplayPixels::HighColor;

int DisplayBits(HDC dc) { return ::GetDeviceCaps(dc, BITSPIXEL) * ::GetDeviceCaps(dc, PLANES); }

// A bitmap header followed by room for what GetDIBits may write after it.
struct BitmapFormat {
  BITMAPINFOHEADER header{};
  union {
    std::array<DWORD, 3> masks;
    RGBQUAD colors[256];
  };
  BitmapFormat() : masks{} {}
  BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// A top-down DIB of `width` by `height`.
BitmapFormat TopDownFormat(int width, int height, WORD bitCount, DWORD compression) {
  BitmapFormat dib;
  dib.header.biSize = sizeof dib.header;
  dib.header.biWidth = width;
  dib.header.biHeight = -height;
  dib.header.biPlanes = 1;
  dib.header.biBitCount = bitCount;
  dib.header.biCompression = compression;
  return dib;
}

// A 16-bit one whose pixels are the display's own.
BitmapFormat DisplayFormat(const HighColor& format, int width, int height) {
  BitmapFormat dib = TopDownFormat(width, height, 16, BI_BITFIELDS);
  for (int channel = 0; channel < 3; ++channel) dib.masks[channel] = format.masks[channel];
  return dib;
}

// Three masks that each hold one run of 1 to 8 bits, none overlapping.
bool Usable(const std::array<std::uint32_t, 3>& masks) {
  std::uint32_t all = 0;
  for (const std::uint32_t mask : masks) {
    const int width = std::popcount(mask);
    if (width == 0 || width > 8 || (all & mask) != 0 || mask > 0xFFFFu) return false;
    if (std::popcount((mask >> std::countr_zero(mask)) + 1) != 1) return false;  // not contiguous
    all |= mask;
  }
  return true;
}

// The channel masks of the display mode, as DirectDraw reports them. A bitmap
// compatible with the display need not have its pixels: Wine keeps those of
// 16 bits as 5-5-5 on a 5-6-5 display.
std::optional<std::array<std::uint32_t, 3>> DisplayModeMasks() {
  const HMODULE ddraw = ::LoadLibraryW(L"ddraw.dll");
  if (ddraw == nullptr) return std::nullopt;
  struct Loaded {
    HMODULE module;
    ~Loaded() { ::FreeLibrary(module); }
  } loaded{ddraw};
  using Create = HRESULT(WINAPI*)(GUID*, IDirectDraw**, IUnknown*);
  const auto create = reinterpret_cast<Create>(
      reinterpret_cast<void (*)()>(::GetProcAddress(ddraw, "DirectDrawCreate")));
  IDirectDraw* directDraw = nullptr;
  if (create == nullptr || FAILED(create(nullptr, &directDraw, nullptr))) return std::nullopt;
  DDSURFACEDESC mode{};
  mode.dwSize = sizeof mode;
  const HRESULT got = directDraw->GetDisplayMode(&mode);
  directDraw->Release();
  const DDPIXELFORMAT& format = mode.ddpfPixelFormat;
  if (FAILED(got) || (format.dwFlags & DDPF_RGB) == 0) return std::nullopt;
  return std::array<std::uint32_t, 3>{format.dwRBitMask, format.dwGBitMask, format.dwBBitMask};
}

// The masks of a bitmap compatible with the display: its format on Windows.
std::optional<std::array<std::uint32_t, 3>> CompatibleBitmapMasks(HDC dc) {
  const win32::UniqueBitmap probe(::CreateCompatibleBitmap(dc, 1, 1));
  if (!probe) return std::nullopt;
  BitmapFormat format;
  format.header.biSize = sizeof format.header;
  // The first call fills in the header; with that header, the second one the masks.
  if (::GetDIBits(dc, probe.get(), 0, 1, nullptr, format.info(), DIB_RGB_COLORS) == 0 ||
      format.header.biBitCount != 16) {
    return std::nullopt;
  }
  if (format.header.biCompression == BI_RGB) return std::array<std::uint32_t, 3>{0x7C00u, 0x03E0u, 0x001Fu};
  if (format.header.biCompression != BI_BITFIELDS ||
      ::GetDIBits(dc, probe.get(), 0, 1, nullptr, format.info(), DIB_RGB_COLORS) == 0) {
    return std::nullopt;
  }
  return std::array<std::uint32_t, 3>{format.masks[0], format.masks[1], format.masks[2]};
}

std::optional<HighColor> HighColorFormat(HDC dc, int bits) {
  std::optional<std::array<std::uint32_t, 3>> masks = DisplayModeMasks();
  if (!masks || !Usable(*masks)) masks = CompatibleBitmapMasks(dc);
  if (!masks || !Usable(*masks)) return std::nullopt;
  HighColor format;
  format.bits = bits;
  format.masks = *masks;
  for (int channel = 0; channel < 3; ++channel) {
    format.shifts[channel] = std::countr_zero((*masks)[channel]);
    format.widened[channel].fill(-1);
  }
  return format;
}

// Pixel `raw` of the display as GetPixel reports it: from what GetPixel said
// of the same channel values before, or else from GetPixel at (x, y), which
// then teaches its widening of those values. How a display widens a channel
// to 8 bits is its own affair; this repeats it exactly.
ColorRef Widen(HighColor& format, std::uint32_t raw, HDC dc, int x, int y) {
  std::array<std::uint32_t, 3> values{};
  bool known = true;
  for (int channel = 0; channel < 3; ++channel) {
    values[channel] = (raw & format.masks[channel]) >> format.shifts[channel];
    known = known && format.widened[channel][values[channel]] >= 0;
  }
  if (known) {
    return static_cast<ColorRef>(format.widened[0][values[0]]) |
           static_cast<ColorRef>(format.widened[1][values[1]]) << 8 |
           static_cast<ColorRef>(format.widened[2][values[2]]) << 16;
  }
  const COLORREF shown = ::GetPixel(dc, x, y);
  if (shown == CLR_INVALID) return kInvalidColor;
  // A pixel the game has repainted since the copy teaches nothing: its top
  // bits are those of another value.
  const std::uint32_t channels[3] = {GetRValue(shown), GetGValue(shown), GetBValue(shown)};
  for (int channel = 0; channel < 3; ++channel) {
    const int width = std::popcount(format.masks[channel]);
    if (channels[channel] >> (8 - width) != values[channel]) return shown;
  }
  for (int channel = 0; channel < 3; ++channel) {
    format.widened[channel][values[channel]] = static_cast<std::int16_t>(channels[channel]);
  }
  return shown;
}

ColorRef FromBgrx(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16);
}

// The rectangle copied into a DIB of `format`, then each pixel converted by
// `color(row, x, y)`. GetPixel answers kInvalidColor outside the DC's clip
// region; so does this, point by point only where the rectangle is not
// wholly inside a simple one.
template <typename Color>
std::vector<ColorRef> Transfer(HDC source, const BITMAPINFO& format, int left, int top, int width,
                               int height, Color color) {
  std::optional<win32::DibSection> dib;
  try {
    const win32::UniqueMemoryDc memory = win32::CreateMemoryDc(source);
    dib.emplace(format);
    const win32::Selection selected(memory.get(), dib->get());
    win32::Check(::BitBlt(memory.get(), 0, 0, width, height, source, left, top, SRCCOPY),
                 "BitBlt");
  } catch (const win32::Error&) {
    return {};
  }
  ::GdiFlush();  // the DIB's bits are read directly, past any batched GDI work

  RECT clip{};
  const int clipKind = ::GetClipBox(source, &clip);
  const bool allVisible = clipKind == SIMPLEREGION && left >= clip.left && top >= clip.top &&
                          left + width <= clip.right && top + height <= clip.bottom;

  const std::uint32_t stride = RowStride(width, format.bmiHeader.biBitCount);
  const auto* bytes = static_cast<const std::uint8_t*>(dib->data());
  std::vector<ColorRef> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = bytes + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      pixels.push_back(allVisible || ::PtVisible(source, left + x, top + y) ? color(row, x, y)
                                                                             : kInvalidColor);
    }
  }
  return pixels;
}

}  // namespace

ColorRef HighColor::KeptBits() const {
  ColorRef kept = 0;
  for (int channel = 0; channel < 3; ++channel) {
    const int width = std::popcount(masks[channel]);
    kept |= ((0xFFu << (8 - width)) & 0xFFu) << (8 * channel);
  }
  return kept;
}

DisplayPixels& DisplayPixels::Shared() {
  static DisplayPixels shared;
  return shared;
}

HighColor* DisplayPixels::HighColorOf(HDC dc) {
  const int bits = DisplayBits(dc);
  if (bits < 15 || bits >= 24) return nullptr;
  if (!highColor_ || highColor_->bits != bits) highColor_ = HighColorFormat(dc, bits);
  return highColor_ ? &*highColor_ : nullptr;
}

std::vector<ColorRef> DisplayPixels::Read(HDC dc, int left, int top, int width, int height) {
  if (width <= 0 || height <= 0 || dc == nullptr) return {};
  if (DisplayBits(dc) >= 24) {
    BitmapFormat bgrx = TopDownFormat(width, height, 32, BI_RGB);
    return Transfer(dc, *bgrx.info(), left, top, width, height,
                    [](const std::uint8_t* row, int x, int) {
                      return FromBgrx(reinterpret_cast<const std::uint32_t*>(row)[x]);
                    });
  }
  // Below true colour the copy keeps the display's own pixels: a copy into
  // 32 bits would widen them its own way, not as GetPixel does.
  HighColor* format = HighColorOf(dc);
  if (format == nullptr) return {};  // a palette display, or one of unknown pixels
  BitmapFormat dib = DisplayFormat(*format, width, height);
  return Transfer(dc, *dib.info(), left, top, width, height,
                  [&](const std::uint8_t* row, int x, int y) {
                    return Widen(*format, reinterpret_cast<const std::uint16_t*>(row)[x], dc,
                                 left + x, top + y);
                  });
}

ColorRef DisplayPixels::KeptBits(HDC dc) {
  const HighColor* format = HighColorOf(dc);
  // True colour compares every bit; so does a palette display, as it must.
  return format == nullptr ? kAllColorBits : format->KeptBits();
}

}  // namespace vetlomar::game
