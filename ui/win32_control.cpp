/*
 * Keeps one real window, and the helper windows made with it, in step with a widget. A window
 * property holding the mirror's address ties each window to its mirror: Own sets it, Of reads it,
 * and RouteNotification uses it to pass a parent's message to the mirror of the sender. In the
 * other direction ApplyAll and Apply copy the widget's state into the window. Fonts come from a
 * cache shared through the context, which must outlive the mirrors.
 */
#include "ui/win32_control.h"

#include "win32/error.h"
#include "win32/text.h"

namespace vetlomar::ui {
namespace {

// Setting, reading and removing a property go by this text, so the three must use the same name.
constexpr const wchar_t* kMirrorProperty = L"Vetlomar.Mirror";

}  // namespace

// The key leaves out the colour, which a GDI font does not carry and OnColor sets. A negative
// height asks for character height, not cell height: 13 at 120 DPI is 16.25, rounded by MulDiv to
// 16 and passed as -16.
HFONT FontCache::Get(const Font& font, UINT dpi) {
  const Key key{font.name, font.height, font.bold, dpi};
  if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second.get();
  // Cyrillic asked for by name: the texts are Russian whatever the system's
  // code page, and the font mapper then picks a face that has the letters.
  win32::UniqueFont made(win32::Check(
      ::CreateFontW(-::MulDiv(font.height, static_cast<int>(dpi), 96), 0, 0, 0,
                    font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_SWISS, Wide(font.name).c_str()),
      "CreateFontW"));
  // The cache keeps ownership; callers get a borrowed handle and must not delete it.
  return fonts_.emplace(key, std::move(made)).first->second.get();
}

// Windows go on using the font last sent to them, so they need their fonts for the new DPI before
// this is called.
void FontCache::KeepOnly(UINT dpi) {
  std::erase_if(fonts_, [dpi](const auto& entry) { return std::get<3>(entry.first) != dpi; });
}

// With the flag set, only the low byte counts, as a system colour index: 5 there gives
// COLOR_WINDOW.
COLORREF Resolve(Color color) {
  if (color & kSystemColorFlag) return ::GetSysColor(static_cast<int>(color & 0xFFu));
  return static_cast<COLORREF>(color);
}

std::wstring Wide(const std::string& utf8) { return win32::Utf8ToWide(utf8); }

HMENU ChildId(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

Win32Control::~Win32Control() {
  // The properties go first, because DestroyWindow sends messages at once and they must not find a
  // mirror half destroyed. A window may already be gone with its parent, hence IsWindow.
  for (const HWND window : owned_) {
    if (::IsWindow(window)) ::RemovePropW(window, kMirrorProperty);
  }
  if (createdHere_ && ::IsWindow(hwnd_)) ::DestroyWindow(hwnd_);
}

Win32Control* Win32Control::Of(HWND window) {
  if (window == nullptr) return nullptr;
  // The cast must name the type Own stored, Win32Control*; a mirror with a second base may have
  // another address as its derived type.
  return static_cast<Win32Control*>(::GetPropW(window, kMirrorProperty));
}

bool Win32Control::RouteNotification(UINT message, WPARAM wParam, LPARAM lParam,
                                     LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      // A menu or accelerator command has a null lParam, so Of returns null and the caller handles
      // the message.
      if (Win32Control* mirror = Of(reinterpret_cast<HWND>(lParam))) {
        mirror->OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        result = 0;
        return true;
      }
      return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      if (Win32Control* mirror = Of(reinterpret_cast<HWND>(lParam))) {
        result = reinterpret_cast<LRESULT>(mirror->OnColor(reinterpret_cast<HDC>(wParam)));
        return true;
      }
      return false;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (Win32Control* mirror = Of(item->hwndItem); mirror && mirror->OnDrawItem(*item)) {
        result = TRUE;
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

DWORD Win32Control::StateStyle() const {
  DWORD style = 0;
  if (model_.visible()) style |= WS_VISIBLE;
  if (!model_.enabled()) style |= WS_DISABLED;
  return style;
}

HWND Win32Control::CreateChild(const wchar_t* className, DWORD style, DWORD exStyle,
                               HWND parent) {
  style |= WS_CHILD | WS_CLIPSIBLINGS | StateStyle();
  const HWND window = win32::Check(
      ::CreateWindowExW(exStyle, className, Wide(model_.caption()).c_str(), style, 0, 0, 0, 0,
                        parent, ChildId(model_.id()), ::GetModuleHandleW(nullptr), nullptr),
      "CreateWindowExW");
  Adopt(window);
  createdHere_ = true;
  return window;
}

void Win32Control::Adopt(HWND window) {
  hwnd_ = window;
  Own(window);
}

void Win32Control::Own(HWND window) {
  win32::Check(::SetPropW(window, kMirrorProperty, this), "SetPropW");
  owned_.push_back(window);
}

void Win32Control::DestroyOwned(HWND window) {
  // Forgotten first, so that a later font change or the destructor does not touch the dead handle.
  std::erase(owned_, window);
  if (::IsWindow(window)) {
    ::RemovePropW(window, kMirrorProperty);
    ::DestroyWindow(window);
  }
}

HFONT Win32Control::CurrentFont() const {
  return context_.fonts.Get(model_.font(), context_.scale.dpi);
}

void Win32Control::ApplyAll() {
  // Items must precede ItemIndex, as an index can mark only an entry that exists.
  for (const Property property : {Property::Font, Property::Caption, Property::Items,
                                  Property::ItemIndex, Property::Checked, Property::Lines,
                                  Property::Bounds, Property::Enabled, Property::Visible}) {
    Apply(property);
  }
}

void Win32Control::ApplyBounds() {
  const Scaler& s = context_.scale;
  ::SetWindowPos(hwnd_, nullptr, s(model_.left()), s(model_.top()), s(model_.width()),
                 s(model_.height()), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Control::Apply(Property property) {
  switch (property) {
    case Property::Visible:
      ::ShowWindow(hwnd_, model_.visible() ? SW_SHOWNA : SW_HIDE);
      break;
    case Property::Enabled:
      ::EnableWindow(hwnd_, model_.enabled());
      break;
    case Property::Bounds:
      ApplyBounds();
      break;
    case Property::Caption:
      ::SetWindowTextW(hwnd_, Wide(model_.caption()).c_str());
      break;
    case Property::Font:
      for (const HWND window : owned_) {
        ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), TRUE);
      }
      ::InvalidateRect(hwnd_, nullptr, TRUE);
      break;
    // Properties the base cannot show are ignored, so ApplyAll can send the same list to any
    // mirror.
    default:
      break;
  }
}

HBRUSH Win32Control::OnColor(HDC dc) {
  ::SetTextColor(dc, Resolve(model_.font().color));
  ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
  return ::GetSysColorBrush(COLOR_BTNFACE);
}

}  // namespace vetlomar::ui
