/*
 * Shows widgets as Win32 windows and carries the user's actions back to them. CreateMirror picks a
 * mirror class by the widget's kind, lets its constructor make the window, then pushes the
 * widget's state in with ApplyAll; later changes take the same way through Apply. Going back, a
 * control notifies its parent, RouteNotification finds the mirror through a window property, and
 * OnCommand calls the widget; a label gets its mouse messages directly. The mirrors hold
 * references to the widget and to a shared context with the scale and the fonts, so both must
 * outlive them.
 */
#include "ui/win32_controls.h"

#include <commctrl.h>

#include "game/win32_text.h"
#include "ui/control_ids.h"

namespace vetlomar::ui {

namespace {

// A property is looked up by its text, so SetPropW, GetPropW and RemovePropW must all be given
// this name.
constexpr const wchar_t* kMirrorProperty = L"Vetlomar.Mirror";
constexpr const wchar_t* kContainerClass = L"Vetlomar.Container";
constexpr const wchar_t* kLabelClass = L"Vetlomar.Label";

std::wstring Wide(const std::string& text) { return game::Utf8ToWide(text); }

HMENU ChildId(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

}  // namespace

// WM_SETFONT does not hand a font over to the window, so the deleting is done here, and the cache
// has to outlive the windows that show its fonts.
FontCache::~FontCache() {
  for (const auto& [key, font] : fonts_) ::DeleteObject(font);
}

// The colour is not in the key, since a GDI font has none; two fonts that differ only in colour
// share a handle. The negative height asks for character height, not cell height: 16 at 144 DPI
// gives 16 * 144 / 96 = 24, passed as -24.
HFONT FontCache::Get(const Font& font, UINT dpi) {
  const Key key{font.name, font.height, font.bold, dpi};
  if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  // Cyrillic asked for by name: the texts are Russian whatever the system's
  // code page, and the font mapper then picks a face that has the letters.
  const HFONT made = Check(
      ::CreateFontW(-::MulDiv(font.height, static_cast<int>(dpi), 96), 0, 0, 0,
                    font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_SWISS, Wide(font.name).c_str()),
      "CreateFontW");
  fonts_.emplace(key, made);
  return made;
}

void FontCache::KeepOnly(UINT dpi) {
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    // Element 3 of the key is the DPI. The GDI object is deleted while the entry still holds its
    // handle, and erase returns the next entry, so the iterator is stepped only when an entry
    // stays.
    if (std::get<3>(it->first) != dpi) {
      ::DeleteObject(it->second);
      it = fonts_.erase(it);
    } else {
      ++it;
    }
  }
}

COLORREF Resolve(Color color) {
  // With the flag set, the low byte is an index for GetSysColor, such as 15 for COLOR_BTNFACE. It
  // is looked up on each call, so a change of the system colours is picked up at the next drawing.
  if (color & kSystemColorFlag) return ::GetSysColor(static_cast<int>(color & 0xFFu));
  return static_cast<COLORREF>(color);
}

Win32Control::~Win32Control() {
  // The mark is removed before the window is destroyed, because DestroyWindow sends messages while
  // it runs and Of must no longer lead them here. IsWindow covers windows that went down earlier
  // with their parent.
  for (const HWND window : owned_) {
    if (::IsWindow(window)) ::RemovePropW(window, kMirrorProperty);
  }
  if (createdHere_ && ::IsWindow(hwnd_)) ::DestroyWindow(hwnd_);
}

Win32Control* Win32Control::Of(HWND window) {
  if (window == nullptr) return nullptr;
  // Own stores a Win32Control*, so the pointer must come back as exactly that type. Label and
  // container mirrors have a second base, and a pointer to another of their types could differ in
  // address.
  return static_cast<Win32Control*>(::GetPropW(window, kMirrorProperty));
}

bool Win32Control::RouteNotification(UINT message, WPARAM wParam, LPARAM lParam,
                                     LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      // For a control's notification lParam is the sender's window and the high word of wParam the
      // code. Menu and accelerator commands have a null lParam, find no mirror and stay with the
      // caller.
      if (Win32Control* mirror = Of(reinterpret_cast<HWND>(lParam))) {
        mirror->OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        result = 0;
        return true;
      }
      return false;
    // A read-only or disabled edit field asks for its colours with WM_CTLCOLORSTATIC rather than
    // WM_CTLCOLOREDIT, so the three messages share one path and the mirror's own OnColor decides.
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
      // A mirror may decline by returning false, as the base class does; the message then stays
      // with the caller.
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

HWND Win32Control::CreateChild(const wchar_t* className, DWORD style, DWORD exStyle,
                               HWND parent) {
  // Visibility and enabled state go into the style, so the window starts out right instead of
  // flashing up before ApplyAll runs. Its size stays zero until Bounds is applied.
  style |= WS_CHILD | WS_CLIPSIBLINGS;
  if (model_.visible()) style |= WS_VISIBLE;
  if (!model_.enabled()) style |= WS_DISABLED;
  const HWND window =
      Check(::CreateWindowExW(exStyle, className, Wide(model_.caption()).c_str(), style, 0, 0, 0,
                              0, parent, ChildId(model_.id()), ::GetModuleHandleW(nullptr),
                              nullptr),
            "CreateWindowExW");
  Adopt(window);
  createdHere_ = true;
  return window;
}

// Used alone, this leaves createdHere_ false, so the destructor does not destroy the window; that
// stays with the code that made it.
void Win32Control::Adopt(HWND window) {
  hwnd_ = window;
  Own(window);
}

void Win32Control::Own(HWND window) {
  Check(::SetPropW(window, kMirrorProperty, this), "SetPropW");
  owned_.push_back(window);
}

HFONT Win32Control::CurrentFont() const { return context_.fonts.Get(model_.font(), context_.scale.dpi); }

void Win32Control::ApplyAll() {
  // The order matters. Font precedes Bounds because a combo box sizes its field by the font, Items
  // precede ItemIndex because the entry must exist to be selected, and Caption precedes Lines
  // because in a memo both write the window text and the lines must win.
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
      // This is a virtual call, so a label, combo box or container gets its own layout here
      // without handling Bounds in its Apply.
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
    default:
      break;
  }
}

HBRUSH Win32Control::OnColor(HDC dc) {
  ::SetTextColor(dc, Resolve(model_.font().color));
  ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
  // The system owns this brush; it must not be deleted, unlike the one Win32Memo makes.
  return ::GetSysColorBrush(COLOR_BTNFACE);
}

namespace {

// Sizes itself to its text and draws it itself, so that the size measured
// and the text drawn always agree; tells the widget where the mouse goes.
class Win32Label final : public Win32Control, public Win32Window {
 public:
  Win32Label(Control& model, MirrorContext& context, HWND parent)
      : Win32Control(model, context) {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (model.visible()) style |= WS_VISIBLE;
    if (!model.enabled()) style |= WS_DISABLED;
    // The temporary string behind the title lives until the whole call to Create ends, so the
    // pointer is good for as long as the window is being made.
    Create(ClassArgs{.name = kLabelClass},
           CreateArgs{.style = style,
                      .title = Wide(model.caption()).c_str(),
                      .x = 0,
                      .y = 0,
                      .width = 0,
                      .height = 0,
                      .parent = parent,
                      .menuOrId = ChildId(model.id())});
    Adopt(Win32Window::hwnd());
  }
  using Win32Control::hwnd;

  void Apply(Property property) override {
    switch (property) {
      case Property::Caption:
        ::SetWindowTextW(hwnd(), Wide(model().caption()).c_str());
        // The size follows the text, so a new caption has to be measured again before it is drawn.
        ApplyBounds();
        ::InvalidateRect(hwnd(), nullptr, TRUE);
        break;
      case Property::Font:
        ApplyBounds();
        ::InvalidateRect(hwnd(), nullptr, TRUE);
        break;
      default:
        Win32Control::Apply(property);
    }
  }

 protected:
  // Only the position comes from the widget; its width and height are not used. Text 60 pixels
  // wide with an average character of 7 and no overhang gives 60 + 7 / 2 = 63. Empty text is
  // measured as one space, which keeps the height of a line. The result is already in pixels, as
  // the font is made for the DPI, so it is not scaled.
  void ApplyBounds() override {
    WindowDc dc(hwnd());
    Selection font(dc.get(), CurrentFont());
    const std::wstring text = Wide(model().caption());
    RECT size{0, 0, 0, 0};
    ::DrawTextW(dc.get(), text.empty() ? L" " : text.c_str(), -1, &size,
                DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // Where the face asked for is missing, the substitute's glyphs can reach
    // a few pixels past their advance; half a character keeps them whole.
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.get(), &metrics);
    const Scaler& s = context().scale;
    ::SetWindowPos(hwnd(), nullptr, s(model().left()), s(model().top()),
                   size.right + metrics.tmAveCharWidth / 2 + metrics.tmOverhang, size.bottom,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = ::BeginPaint(hwnd(), &paint);
        RECT client;
        ::GetClientRect(hwnd(), &client);
        ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
        Selection font(dc, CurrentFont());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, model().enabled() ? Resolve(model().font().color)
                                             : ::GetSysColor(COLOR_GRAYTEXT));
        const std::wstring text = Wide(model().caption());
        ::DrawTextW(dc, text.c_str(), -1, &client, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        ::EndPaint(hwnd(), &paint);
        return 0;
      }
      case WM_MOUSEMOVE:
        // Windows sends WM_MOUSELEAVE once per request, so tracking is asked for at the first move
        // and again after each leave. If the request fails, the flag stays false and the next move
        // tries again.
        if (!tracking_) {
          TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd(), 0};
          tracking_ = ::TrackMouseEvent(&track) != FALSE;
        }
        model().UserMouseMove();
        return 0;
      case WM_SETCURSOR:
        if (model().cursor == Cursor::HandPoint && LOWORD(lParam) == HTCLIENT) {
          ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
          // TRUE ends the handling of the message, so the class cursor does not replace the hand.
          return TRUE;
        }
        return Win32Window::HandleMessage(message, wParam, lParam);
      case WM_MOUSELEAVE:
        tracking_ = false;
        model().UserMouseLeave();
        return 0;
      case WM_LBUTTONUP:
        model().UserClick();
        return 0;
      default:
        return Win32Window::HandleMessage(message, wParam, lParam);
    }
  }

 private:
  bool tracking_ = false;
};

class Win32Memo final : public Win32Control {
 public:
  Win32Memo(Memo& model, MirrorContext& context, HWND parent)
      : Win32Control(model, context), memo_(model) {
    CreateChild(L"EDIT", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE, parent);
  }
  void Apply(Property property) override {
    if (property != Property::Lines) return Win32Control::Apply(property);
    std::string text;
    for (std::size_t i = 0; i < memo_.lines().size(); ++i) {
      // An edit control breaks lines at CR LF only. The break goes between lines, so two lines "a"
      // and "b" become "a\r\nb" with no empty line at the end.
      if (i > 0) text += "\r\n";
      text += memo_.lines()[i];
    }
    ::SetWindowTextW(hwnd(), Wide(text).c_str());
  }
  HBRUSH OnColor(HDC dc) override {
    ::SetTextColor(dc, Resolve(memo_.font().color));
    ::SetBkColor(dc, Resolve(memo_.color));
    // The system paints with the brush after this method has returned, so it must live on in the
    // mirror. It is made anew only when the widget's colour has changed.
    if (brush_ == nullptr || brushColor_ != Resolve(memo_.color)) {
      if (brush_ != nullptr) ::DeleteObject(brush_);
      brushColor_ = Resolve(memo_.color);
      brush_ = ::CreateSolidBrush(brushColor_);
    }
    return brush_;
  }
  // Runs before the base destructor, which removes the mirror property and then destroys the
  // window, so no request for colours comes back for the deleted brush.
  ~Win32Memo() override {
    if (brush_ != nullptr) ::DeleteObject(brush_);
  }

 private:
  Memo& memo_;
  HBRUSH brush_ = nullptr;
  COLORREF brushColor_ = 0;
};

class Win32Edit final : public Win32Control {
 public:
  Win32Edit(Control& model, MirrorContext& context, HWND parent) : Win32Control(model, context) {
    CreateChild(L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, parent);
  }
  HBRUSH OnColor(HDC dc) override {
    ::SetTextColor(dc, ::GetSysColor(model().enabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
    return ::GetSysColorBrush(COLOR_WINDOW);
  }
};

class Win32ComboBox final : public Win32Control {
 public:
  Win32ComboBox(ComboBox& model, MirrorContext& context, HWND parent)
      : Win32Control(model, context), combo_(model) {
    CreateChild(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, parent);
    ::SendMessageW(hwnd(), CB_SETMINVISIBLE, static_cast<WPARAM>(combo_.dropDownCount), 0);
  }
  void Apply(Property property) override {
    switch (property) {
      // Emptying the list also drops the selection, so the code runs on to set it again.
      // CB_ADDSTRING copies the text, so the temporary may go at once.
      case Property::Items:
        ::SendMessageW(hwnd(), CB_RESETCONTENT, 0, 0);
        for (const std::string& item : combo_.items()) {
          ::SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
        }
        [[fallthrough]];
      case Property::ItemIndex:
        ::SendMessageW(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(combo_.itemIndex()), 0);
        break;
      case Property::Font:
        Win32Control::Apply(property);
        // A new font makes the system resize the selection field, so the closed height has to be
        // fitted again.
        ApplyBounds();
        break;
      default:
        Win32Control::Apply(property);
    }
  }
  void OnCommand(HWND, WORD code) override {
    if (code != CBN_SELCHANGE) return;
    // The list has already changed when this code arrives. CB_SETCURSEL sends no such
    // notification, so a selection made through Apply does not come back here.
    const LRESULT selected = ::SendMessageW(hwnd(), CB_GETCURSEL, 0, 0);
    combo_.UserSelect(static_cast<int>(selected));
  }

 protected:
  // The height given is that of the closed box; the system sizes the
  // selection field by the font, so the field is set to make the box fit.
  void ApplyBounds() override {
    const Scaler& s = context().scale;
    // The window height of a combo box includes its drop-down list, so room for the entries is
    // added: a height of 21 with 8 entries, unscaled, gives 21 + 16 * 8 = 149. The closed box is
    // fitted separately below.
    const int closed = s(combo_.height());
    ::SetWindowPos(hwnd(), nullptr, s(combo_.left()), s(combo_.top()), s(combo_.width()),
                   closed + s(16) * combo_.dropDownCount, SWP_NOZORDER | SWP_NOACTIVATE);
    // Steered by what the box measures: some systems read the field height
    // back differently from how they take it.
    LRESULT field = ::SendMessageW(hwnd(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    // Each round corrects the field by the error measured: a field of 15 in a box of 23, where 21
    // is wanted, becomes 15 + 21 - 23 = 13. Four rounds at most keep it from running on where the
    // box never reaches the wanted height.
    for (int attempt = 0; attempt < 4 && field != CB_ERR; ++attempt) {
      RECT rect;
      ::GetWindowRect(hwnd(), &rect);
      const int now = rect.bottom - rect.top;
      if (now == closed) break;
      field += closed - now;
      if (field < 1) break;
      ::SendMessageW(hwnd(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
  }

 private:
  ComboBox& combo_;
};

// A box whose state the widget keeps: the click is passed on and the state
// comes back through Apply, so code and user changes look the same.
class Win32CheckBox final : public Win32Control {
 public:
  Win32CheckBox(CheckBox& model, MirrorContext& context, HWND parent)
      : Win32Control(model, context), box_(model) {
    // BS_CHECKBOX, unlike the automatic style, does not change its mark when clicked; the mark
    // moves only through BM_SETCHECK in Apply.
    CreateChild(L"BUTTON", BS_CHECKBOX | WS_TABSTOP, 0, parent);
  }
  void Apply(Property property) override {
    if (property != Property::Checked) return Win32Control::Apply(property);
    ::SendMessageW(hwnd(), BM_SETCHECK, box_.checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  void OnCommand(HWND, WORD code) override {
    if (code == BN_CLICKED) box_.UserClick();
  }

 private:
  CheckBox& box_;
};

class Win32SpeedButton final : public Win32Control {
 public:
  Win32SpeedButton(Control& model, MirrorContext& context, HWND parent)
      : Win32Control(model, context) {
    // Without WS_TABSTOP the Tab key passes this button by.
    CreateChild(L"BUTTON", BS_PUSHBUTTON, 0, parent);
  }
  void OnCommand(HWND, WORD code) override {
    if (code == BN_CLICKED) model().UserClick();
  }
};

class Win32Image final : public Win32Control {
 public:
  Win32Image(Image& model, MirrorContext& context, HWND parent)
      : Win32Control(model, context), image_(model) {
    // An owner-drawn static asks its parent to paint it through WM_DRAWITEM, which is routed back
    // to OnDrawItem. A new picture therefore needs no copying, only a repaint.
    CreateChild(L"STATIC", SS_OWNERDRAW, 0, parent);
  }
  void Apply(Property property) override {
    if (property != Property::Picture) return Win32Control::Apply(property);
    ::InvalidateRect(hwnd(), nullptr, TRUE);
  }
  bool OnDrawItem(const DRAWITEMSTRUCT& item) override {
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    const Picture& picture = image_.picture();
    // The background is already filled, so an empty picture counts as drawn and wipes out the one
    // before.
    if (picture.width <= 0 || picture.height <= 0) return true;
    // COLORREF holds red lowest; a DIB wants blue lowest.
    std::vector<std::uint32_t> bgr(picture.pixels.size());
    for (std::size_t i = 0; i < bgr.size(); ++i) {
      const Color c = picture.pixels[i];
      // Red and blue change places, green stays and the top byte is dropped: 0x00112233 becomes
      // 0x00332211.
      bgr[i] = (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel, rows need no padding, so the pixel vector can be passed as it is. It
    // must hold at least width times height entries.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::StretchDIBits(item.hDC, 0, 0, item.rcItem.right - item.rcItem.left,
                    item.rcItem.bottom - item.rcItem.top, 0, 0, picture.width, picture.height,
                    bgr.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    return true;
  }

 private:
  Image& image_;
};

}  // namespace

Win32Container::Win32Container(Control& model, MirrorContext& context, HWND parent)
    : Win32Control(model, context) {
  // A group's system frame covers the whole group and paints only its lines
  // and caption; the group's own background must reach under it, so only a
  // panel clips its children.
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (model.kind() == Kind::Panel) style |= WS_CLIPCHILDREN;
  if (model.visible()) style |= WS_VISIBLE;
  if (!model.enabled()) style |= WS_DISABLED;
  Create(ClassArgs{.name = kContainerClass},
         CreateArgs{.exStyle = WS_EX_CONTROLPARENT,
                    .style = style,
                    .x = 0,
                    .y = 0,
                    .width = 0,
                    .height = 0,
                    .parent = parent,
                    .menuOrId = ChildId(model.id())});
  // Until here the handle in Win32Control is null, though the one in Win32Window is set; the base
  // methods need both to name the same window.
  Adopt(Win32Window::hwnd());
  if (model.kind() == Kind::GroupBox || model.kind() == Kind::RadioGroup) {
    frame_ = Check(::CreateWindowExW(0, L"BUTTON", Wide(model.caption()).c_str(),
                                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX, 0, 0, 0,
                                     0, Win32Window::hwnd(), nullptr, ::GetModuleHandleW(nullptr),
                                     nullptr),
                   "CreateWindowExW");
    Own(frame_);
  }
}

void Win32Container::Apply(Property property) {
  auto* group = dynamic_cast<RadioGroup*>(&model());
  switch (property) {
    case Property::Caption:
      if (frame_ != nullptr) ::SetWindowTextW(frame_, Wide(model().caption()).c_str());
      break;
    case Property::Items:
      if (group == nullptr) break;
      for (const HWND radio : radios_) ::DestroyWindow(radio);
      radios_.clear();
      for (std::size_t i = 0; i < group->items().size(); ++i) {
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_AUTORADIOBUTTON;
        // Only the first button is made with these bits, so dialog navigation takes the buttons as
        // one group with one tab stop. The automatic style clears the other marks within that
        // group.
        if (i == 0) style |= WS_GROUP | WS_TABSTOP;
        const HWND radio = Check(
            ::CreateWindowExW(0, L"BUTTON", Wide(group->items()[i]).c_str(), style, 0, 0, 0, 0,
                              Win32Window::hwnd(), ChildId(ids::RadioButton(model().id(), static_cast<int>(i))),
                              ::GetModuleHandleW(nullptr), nullptr),
            "CreateWindowExW");
        ::SendMessageW(radio, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
        Own(radio);
        radios_.push_back(radio);
      }
      ApplyRadioButtons();
      SinkFrame();
      // New buttons start unchecked, so the mark has to be set again even when the index has not
      // changed.
      [[fallthrough]];
    case Property::ItemIndex:
      if (group == nullptr) break;
      for (std::size_t i = 0; i < radios_.size(); ++i) {
        ::SendMessageW(radios_[i], BM_SETCHECK,
                       static_cast<int>(i) == group->itemIndex() ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      break;
    case Property::Font:
      Win32Control::Apply(property);
      // The layout depends on the height of the text, so the buttons are placed again after the
      // font changes.
      ApplyRadioButtons();
      break;
    default:
      Win32Control::Apply(property);
  }
}

void Win32Container::SinkFrame() {
  // Windows made later go below the ones made before; the frame must stay
  // under them all, or it clips them away.
  if (frame_ != nullptr) {
    ::SetWindowPos(frame_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void Win32Container::ApplyBounds() {
  Win32Control::ApplyBounds();
  const Scaler& s = context().scale;
  // As an insertion handle nullptr means HWND_TOP; SWP_NOZORDER makes the call ignore it, so the
  // frame keeps its place at the bottom.
  if (frame_ != nullptr) {
    ::SetWindowPos(frame_, nullptr, 0, 0, s(model().width()), s(model().height()),
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ApplyRadioButtons();
}

void Win32Container::ApplyRadioButtons() {
  const auto* group = dynamic_cast<const RadioGroup*>(&model());
  if (group == nullptr || radios_.empty()) return;
  TEXTMETRICW metrics{};
  {
    WindowDc dc(Win32Window::hwnd());
    Selection font(dc.get(), CurrentFont());
    ::GetTextMetricsW(dc.get(), &metrics);
  }
  const Scaler& s = context().scale;
  // The measured height is in pixels while RadioButtonBounds takes and returns unscaled units,
  // which are scaled when the button is moved.
  const int textHeight = s.Unscale(metrics.tmHeight);
  for (std::size_t i = 0; i < radios_.size(); ++i) {
    const Rect r = RadioButtonBounds(*group, static_cast<int>(i), textHeight);
    ::SetWindowPos(radios_[i], nullptr, s(r.left), s(r.top), s(r.width), s(r.height),
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Win32Container::OnCommand(HWND from, WORD code) {
  auto* group = dynamic_cast<RadioGroup*>(&model());
  if (group == nullptr || code != BN_CLICKED) return;
  for (std::size_t i = 0; i < radios_.size(); ++i) {
    // The position in the list is the item index, because the buttons were added in the order of
    // the items.
    if (radios_[i] == from) group->UserSelect(static_cast<int>(i));
  }
}

LRESULT Win32Container::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // Children send their notifications here, to their parent, so routing has to come before other
  // handling. The container's own radio buttons lead back to its OnCommand.
  if (RouteNotification(message, wParam, lParam, result)) return result;
  if (message == WM_PAINT && model().kind() == Kind::Panel) {
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(Win32Window::hwnd(), &paint);
    RECT client;
    ::GetClientRect(Win32Window::hwnd(), &client);
    ::DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
    ::EndPaint(Win32Window::hwnd(), &paint);
    return 0;
  }
  return Win32Window::HandleMessage(message, wParam, lParam);
}

std::unique_ptr<Win32Control> CreateMirror(Control& model, MirrorContext& context, HWND parent) {
  std::unique_ptr<Win32Control> mirror;
  // The casts below trust kind() to match the widget's real class. A new kind needs a case of its
  // own, since the mirror is used right after the switch.
  switch (model.kind()) {
    case Kind::Panel:
    case Kind::GroupBox:
    case Kind::RadioGroup:
      mirror = std::make_unique<Win32Container>(model, context, parent);
      break;
    case Kind::Label:
      mirror = std::make_unique<Win32Label>(model, context, parent);
      break;
    case Kind::Memo:
      mirror = std::make_unique<Win32Memo>(static_cast<Memo&>(model), context, parent);
      break;
    case Kind::Edit:
      mirror = std::make_unique<Win32Edit>(model, context, parent);
      break;
    case Kind::ComboBox:
      mirror = std::make_unique<Win32ComboBox>(static_cast<ComboBox&>(model), context, parent);
      break;
    case Kind::CheckBox:
      mirror = std::make_unique<Win32CheckBox>(static_cast<CheckBox&>(model), context, parent);
      break;
    case Kind::Image:
      mirror = std::make_unique<Win32Image>(static_cast<Image&>(model), context, parent);
      break;
    case Kind::SpeedButton:
      mirror = std::make_unique<Win32SpeedButton>(model, context, parent);
      break;
    case Kind::Form:
      // A form gets no mirror here, so callers must be ready for null.
      return nullptr;
  }
  // This waits until the object is complete: called from a base constructor, Apply would not reach
  // the overrides of the derived mirror.
  mirror->ApplyAll();
  return mirror;
}

}  // namespace vetlomar::ui
