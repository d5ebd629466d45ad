#include "game/win32_display_pixels.h"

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

// A 16-bit top-down DIB format whose pixels are the display's own.
BitmapFormat HighColorFormat(const HighColor& format, int width, int height) {
  BitmapFormat dib;
  dib.header.biSize = sizeof dib.header;
  dib.header.biWidth = width;
  dib.header.biHeight = -height;
  dib.header.biPlanes = 1;
  dib.header.biBitCount = 16;
  dib.header.biCompression = BI_BITFIELDS;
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

// The channel masks of the display's 16-bit pixels, as a bitmap compatible
// with it reports them.
std::optional<std::array<std::uint32_t, 3>> HighColorMasks(HDC dc) {
  const win32::UniqueBitmap probe(::CreateCompatibleBitmap(dc, 1, 1));
  if (!probe) return std::nullopt;
  BitmapFormat format;
  format.header.biSize = sizeof format.header;
  // The first call fills in the header; with that header, the second one the masks.
  if (::GetDIBits(dc, probe.get(), 0, 1, nullptr, format.info(), DIB_RGB_COLORS) == 0 ||
      format.header.biBitCount != 16) {
    return std::nullopt;
  }
  std::array<std::uint32_t, 3> masks{0x7C00u, 0x03E0u, 0x001Fu};  // BI_RGB: 5-5-5
  if (format.header.biCompression == BI_BITFIELDS) {
    if (::GetDIBits(dc, probe.get(), 0, 1, nullptr, format.info(), DIB_RGB_COLORS) == 0) {
      return std::nullopt;
    }
    for (int channel = 0; channel < 3; ++channel) masks[channel] = format.masks[channel];
  } else if (format.header.biCompression != BI_RGB) {
    return std::nullopt;
  }
  if (!Usable(masks)) return std::nullopt;
  return masks;
}

// What GetPixel makes of every value of every channel: a row of pixels, the
// i-th holding the value i in each channel, drawn into a bitmap of the
// display's format and read back point by point. How the display widens a
// channel to 8 bits is its own affair; this repeats it exactly.
std::optional<HighColor> MeasureHighColor(HDC dc, const std::array<std::uint32_t, 3>& masks) {
  HighColor format;
  format.masks = masks;
  int widest = 0;
  for (int channel = 0; channel < 3; ++channel) {
    format.shifts[channel] = std::countr_zero(masks[channel]);
    widest = std::max(widest, std::popcount(masks[channel]));
  }
  const int values = 1 << widest;
  std::vector<std::uint16_t> row(static_cast<std::size_t>(values));
  for (int i = 0; i < values; ++i) {
    std::uint32_t pixel = 0;
    for (int channel = 0; channel < 3; ++channel) {
      pixel |= (static_cast<std::uint32_t>(i) << format.shifts[channel]) & masks[channel];
    }
    row[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(pixel);
  }
  try {
    const win32::UniqueBitmap sample(::CreateCompatibleBitmap(dc, values, 1));
    if (!sample) return std::nullopt;
    BitmapFormat rowFormat = HighColorFormat(format, values, 1);
    if (::SetDIBits(dc, sample.get(), 0, 1, row.data(), rowFormat.info(), DIB_RGB_COLORS) != 1) {
      return std::nullopt;
    }
    const win32::UniqueMemoryDc memory = win32::CreateMemoryDc(dc);
    const win32::Selection selected(memory.get(), sample.get());
    for (int i = 0; i < values; ++i) {
      const COLORREF color = ::GetPixel(memory.get(), i, 0);
      if (color == CLR_INVALID) return std::nullopt;
      const std::uint8_t channels[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
      for (int channel = 0; channel < 3; ++channel) {
        const std::uint32_t value = (row[static_cast<std::size_t>(i)] & masks[channel]) >>
                                    format.shifts[channel];
        format.widened[channel][value] = channels[channel];
      }
    }
  } catch (const win32::Error&) {
    return std::nullopt;
  }
  return format;
}

ColorRef FromBgrx(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16);
}

// The rectangle copied into a DIB of `format`, then each pixel converted by
// `color(row, x)`. GetPixel answers kInvalidColor outside the DC's clip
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
      pixels.push_back(allVisible || ::PtVisible(source, left + x, top + y) ? color(row, x)
                                                                             : kInvalidColor);
    }
  }
  return pixels;
}

}  // namespace

ColorRef HighColor::Widen(std::uint32_t pixel) const {
  ColorRef color = 0;
  for (int channel = 0; channel < 3; ++channel) {
    const std::uint32_t value = (pixel & masks[channel]) >> shifts[channel];
    color |= static_cast<ColorRef>(widened[channel][value]) << (8 * channel);
  }
  return color;
}

ColorRef HighColor::KeptBits() const {
  ColorRef kept = 0;
  for (int channel = 0; channel < 3; ++channel) {
    const int width = std::popcount(masks[channel]);
    kept |= ((0xFFu << (8 - width)) & 0xFFu) << (8 * channel);
  }
  return kept;
}

const HighColor* DisplayPixels::HighColorOf(HDC dc) {
  const auto masks = HighColorMasks(dc);
  if (!masks) return nullptr;
  if (!highColor_ || highColor_->masks != *masks) highColor_ = MeasureHighColor(dc, *masks);
  return highColor_ ? &*highColor_ : nullptr;
}

std::vector<ColorRef> DisplayPixels::Read(HDC dc, int left, int top, int width, int height) {
  if (width <= 0 || height <= 0 || dc == nullptr) return {};
  const int bits = DisplayBits(dc);
  if (bits >= 24) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    return Transfer(dc, format, left, top, width, height, [](const std::uint8_t* row, int x) {
      return FromBgrx(reinterpret_cast<const std::uint32_t*>(row)[x]);
    });
  }
  // Below true colour the copy is made in the display's own pixels, which
  // GetPixel's widening then turns into colours: a copy into 32 bits would
  // widen them its own way.
  const HighColor* format = bits >= 15 ? HighColorOf(dc) : nullptr;
  if (format == nullptr) return {};  // a palette display: read point by point
  BitmapFormat dib = HighColorFormat(*format, width, height);
  return Transfer(dc, *dib.info(), left, top, width, height,
                  [format](const std::uint8_t* row, int x) {
                    return format->Widen(reinterpret_cast<const std::uint16_t*>(row)[x]);
                  });
}

ColorRef DisplayPixels::KeptBits(HDC dc) {
  if (DisplayBits(dc) >= 24) return kAllColorBits;
  HighColor format;
  if (const auto masks = HighColorMasks(dc)) {
    format.masks = *masks;
    return format.KeptBits();
  }
  return kAllColorBits;  // a palette display: its colours compare as they are
}

}  // namespace vetlomar::game
