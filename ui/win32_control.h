// The mirror of one control: it creates the real control from the state of
// its widget, copies each property change into it, and passes the user's
// actions on that control back to the widget. One kind of mirror per control
// kind, each in a file of its own; win32_mirrors.h makes the right one.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ui/widgets.h"
#include "ui/win32_dpi.h"
#include "win32/handles.h"

namespace vetlomar::ui {

// Fonts by description and DPI, made once and deleted with the cache.
class FontCache {
 public:
  HFONT Get(const Font& font, UINT dpi);
  // Deletes the fonts made for any other DPI; none of them is in use any more.
  void KeepOnly(UINT dpi);

 private:
  using Key = std::tuple<std::string, int, bool, UINT>;
  std::map<Key, win32::UniqueFont> fonts_;
};

// What every mirror shares: the scale and the fonts.
struct MirrorContext {
  Scaler scale;
  FontCache fonts;
};

COLORREF Resolve(Color color);
std::wstring Wide(const std::string& utf8);
// A child window's identifier as CreateWindowExW takes it.
HMENU ChildId(int id);

class Win32Control {
 public:
  Win32Control(Control& model, MirrorContext& context) : model_(model), context_(context) {}
  virtual ~Win32Control();
  Win32Control(const Win32Control&) = delete;
  Win32Control& operator=(const Win32Control&) = delete;

  Control& model() const { return model_; }
  HWND hwnd() const { return hwnd_; }
  // Every window of the mirror: its own and those it made besides.
  const std::vector<HWND>& windows() const { return owned_; }
  // Where the real windows of the widget's children go.
  virtual HWND ChildParent() const { return hwnd_; }

  virtual void Apply(Property property);
  void ApplyAll();

  virtual void OnCommand(HWND /*from*/, WORD /*code*/) {}
  virtual HBRUSH OnColor(HDC dc);
  virtual bool OnDrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }

  // The mirror a real window belongs to, or null.
  static Win32Control* Of(HWND window);

  // Routes a parent's notification to the mirror of the child that sent it.
  static bool RouteNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 protected:
  // Creates a child of `parent` of a system class with the widget's state.
  HWND CreateChild(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent);
  // The style bits that follow the widget's visibility and enabled state.
  DWORD StateStyle() const;
  // The widget's own window, made elsewhere.
  void Adopt(HWND window);
  // Marks a further window of this mirror, so that its notifications find
  // the way here and it gets the widget's font.
  void Own(HWND window);
  // Destroys a further window of this mirror and forgets it.
  void DestroyOwned(HWND window);
  virtual void ApplyBounds();
  HFONT CurrentFont() const;
  MirrorContext& context() const { return context_; }

 private:
  Control& model_;
  MirrorContext& context_;
  HWND hwnd_ = nullptr;
  bool createdHere_ = false;
  std::vector<HWND> owned_;
};

}  // namespace vetlomar::ui
