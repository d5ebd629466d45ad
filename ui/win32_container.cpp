/*
 * Shows a panel, group box or radio group as one window, with a system BUTTON frame added for the
 * two group kinds and a radio button window for each item of a radio group. Widget changes come in
 * through Apply and end as window messages and moves. Clicks go the other way: WM_COMMAND reaches
 * this window as the buttons' parent, is routed to OnCommand and from there to the widget. Both
 * paths share the list of radio buttons, where the position of a button is its item index. Windows
 * are made with zero size, so nothing shows until Bounds is applied.
 */
#include "ui/win32_container.h"

#include "ui/control_ids.h"
#include "ui/win32_mirrors.h"
#include "win32/error.h"
#include "win32/gdi.h"

namespace vetlomar::ui {
namespace {

constexpr const wchar_t* kContainerClass = L"Vetlomar.Container";

}  // namespace

Win32Container::Win32Container(Control& model, MirrorContext& context, HWND parent)
    : Win32Control(model, context) {
  // A group's system frame covers the whole group and paints only its lines
  // and caption; the group's own background must reach under it, so only a
  // panel clips its children.
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | StateStyle();
  if (model.kind() == Kind::Panel) style |= WS_CLIPCHILDREN;
  Create(ClassArgs{.name = kContainerClass},
         CreateArgs{.exStyle = WS_EX_CONTROLPARENT,
                    .style = style,
                    .x = 0,
                    .y = 0,
                    .width = 0,
                    .height = 0,
                    .parent = parent,
                    .menuOrId = ChildId(model.id())});
  // Win32Control keeps a handle of its own, apart from the one in Window and null until here.
  // Adopt sets it and marks the window, so that Of finds this mirror.
  Adopt(Window::hwnd());
  if (model.kind() == Kind::GroupBox || model.kind() == Kind::RadioGroup) {
    frame_ = win32::Check(
        ::CreateWindowExW(0, L"BUTTON", Wide(model.caption()).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX, 0, 0, 0, 0,
                          Window::hwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr),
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
      for (const HWND radio : radios_) DestroyOwned(radio);
      radios_.clear();
      for (std::size_t i = 0; i < group->items().size(); ++i) {
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_AUTORADIOBUTTON;
        // Only the first button is made with these bits, so dialog navigation sees the buttons as
        // one group with one tab stop, and the system clears the other marks when one is clicked.
        if (i == 0) style |= WS_GROUP | WS_TABSTOP;
        const HWND radio = win32::Check(
            ::CreateWindowExW(0, L"BUTTON", Wide(group->items()[i]).c_str(), style, 0, 0, 0, 0,
                              Window::hwnd(),
                              ChildId(ids::RadioButton(model().id(), static_cast<int>(i))),
                              ::GetModuleHandleW(nullptr), nullptr),
            "CreateWindowExW");
        ::SendMessageW(radio, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
        Own(radio);
        radios_.push_back(radio);
      }
      // New buttons have no size yet, and new ones are unchecked as well, which is why the code
      // then runs on into ItemIndex.
      ApplyRadioButtons();
      SinkFrame();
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
  // The nullptr equals HWND_TOP; without SWP_NOZORDER this move would lift the frame above the
  // radio buttons and undo SinkFrame.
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
    const win32::WindowDc dc(Window::hwnd());
    const win32::Selection font(dc.get(), CurrentFont());
    ::GetTextMetricsW(dc.get(), &metrics);
  }
  const Scaler& s = context().scale;
  // RadioButtonBounds works in unscaled units and its result is scaled below, so the measured
  // pixels must be scaled back first or the DPI would count twice.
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
    if (radios_[i] == from) group->UserSelect(static_cast<int>(i));
  }
}

LRESULT Win32Container::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // Routing comes first because children notify their parent, which is this window. For a radio
  // button the mirror found is this very object.
  if (RouteNotification(message, wParam, lParam, result)) return result;
  if (message == WM_PAINT && model().kind() == Kind::Panel) {
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(Window::hwnd(), &paint);
    RECT client;
    ::GetClientRect(Window::hwnd(), &client);
    ::DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
    ::EndPaint(Window::hwnd(), &paint);
    return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

std::unique_ptr<Win32Control> MakeContainerMirror(Control& model, MirrorContext& context,
                                                  HWND parent) {
  // The widget's state is not applied here, apart from the style bits and caption used at
  // creation; ApplyAll is left to the caller.
  return std::make_unique<Win32Container>(model, context, parent);
}

}  // namespace vetlomar::ui
