// An owner-drawn static that shows the widget's picture stretched to its size.
#include <cstdint>
#include <vector>

#include "ui/win32_mirrors.h"

namespace vetlomar::ui {
namespace {

class Win32Image final : public Win32Control {
 public:
  Win32Image(Image& model, MirrorContext& context, HWND parent)
      : Win32Control(model, context), image_(model) {
    CreateChild(L"STATIC", SS_OWNERDRAW, 0, parent);
  }

  void Apply(Property property) override {
    // A new picture changes nothing but the pixels, so a repaint is enough; the base class deals
    // with the other properties.
    if (property != Property::Picture) return Win32Control::Apply(property);
    ::InvalidateRect(hwnd(), nullptr, TRUE);
  }

  bool OnDrawItem(const DRAWITEMSTRUCT& item) override {
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    const Picture& picture = image_.picture();
    // With no picture the control is just the background filled above.
    if (picture.width <= 0 || picture.height <= 0) return true;
    // COLORREF holds red lowest; a DIB wants blue lowest.
    std::vector<std::uint32_t> bgr(picture.pixels.size());
    for (std::size_t i = 0; i < bgr.size(); ++i) {
      const Color c = picture.pixels[i];
      // Swaps the lowest and third bytes and keeps the middle one: 0x00112233 becomes 0x00332211.
      bgr[i] = (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel, rows need no padding, so the packed vector serves as the bitmap as it
    // is. StretchDIBits reads width times height entries from it, so the picture's pixels must
    // number at least that many.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::StretchDIBits(item.hDC, 0, 0, item.rcItem.right - item.rcItem.left,
                    item.rcItem.bottom - item.rcItem.top, 0, 0, picture.width, picture.height,
                    bgr.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    return true;
  }

 private:
  // Held by reference: the widget must outlive its mirror.
  Image& image_;
};

}  // namespace

std::unique_ptr<Win32Control> MakeImageMirror(Image& model, MirrorContext& context, HWND parent) {
  return std::make_unique<Win32Image>(model, context, parent);
}

}  // namespace vetlomar::ui
