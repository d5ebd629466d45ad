#include "ui/win32_main_window.h"

#include "ui/control_ids.h"
#include "ui/win32_container.h"
#include "ui/win32_mirrors.h"
#include "win32/error.h"
#include "win32/text.h"

namespace vetlomar::ui {

namespace {

constexpr const wchar_t* kMainClass = L"Vetlomar.Main";
constexpr int kIconResource = 1;

UINT MenuFlags(const MenuItem& item) { return MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED); }

win32::UniqueIcon LoadProgramIcon(int size) {
  return win32::UniqueIcon(static_cast<HICON>(
      ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, size,
                   size, LR_DEFAULTCOLOR)));
}

using win32::Check;

}  // namespace

Win32MainWindow::Win32MainWindow(TFMain& form, Win32FormServices& services)
    : form_(form),
      services_(services),
      icon_(LoadProgramIcon(::GetSystemMetrics(SM_CXICON))),
      smallIcon_(LoadProgramIcon(::GetSystemMetrics(SM_CXSMICON))) {
  win32::UniqueMenu menu = CreateMenuBar();
  Create(ClassArgs{.name = kMainClass, .icon = icon_.get(), .smallIcon = smallIcon_.get()},
         CreateArgs{.exStyle = kExStyle,
                    .style = kStyle,
                    .title = win32::Utf8ToWide(form_.caption()).c_str(),
                    .menuOrId = menu.get()});
  // The window destroys its menu with itself.
  static_cast<void>(menu.release());
  // WindowDpi needs the window, and the client size and mirrors below scale by this value, so it
  // is set between the two. At 144 DPI a layout width of 200 becomes 300 device pixels.
  context_.scale.dpi = WindowDpi(hwnd());
  services_.SetOwner(hwnd());
  services_.preTranslate = [this](MSG& message) { return PreTranslate(message); };
  // Through the window's own box service: closed at once after a quit
  // request, and counted as a box of ours in a run's event-loop pass.
  win32::SetHandlerErrorReporter([this](const std::string& text) { form_.ShowError(text); });

  ApplyClientSize();
  CreateMirrors(form_, hwnd());
  form_.SetObserver(this);
  form_.Timer1.onStateChanged = [this] { ApplyTimer(); };
  form_.MainMenu1.onCaptionsChanged = [this] { ApplyMenuCaptions(); };
  // The hook reports later changes only; a timer enabled before it was set is started here.
  ApplyTimer();
}

// The hooks hold this object, so they are cleared before any window goes; otherwise a change
// during the teardown could reach mirrors already destroyed.
Win32MainWindow::~Win32MainWindow() {
  form_.SetObserver(nullptr);
  form_.Timer1.onStateChanged = nullptr;
  form_.MainMenu1.onCaptionsChanged = nullptr;
  services_.preTranslate = nullptr;
  win32::SetHandlerErrorReporter(nullptr);
  // Children first: each mirror's window goes before its parent's.
  while (!mirrors_.empty()) mirrors_.pop_back();
  if (hwnd() != nullptr) ::DestroyWindow(hwnd());
  services_.SetOwner(nullptr);
}

// Fills accelerators_ as well as the menu. Both use the item's id, so a short cut arrives as the
// same WM_COMMAND as a click. With no short cuts accelerators_ stays empty and PreTranslate passes
// over it.
win32::UniqueMenu Win32MainWindow::CreateMenuBar() {
  win32::UniqueMenu menu(Check(::CreateMenu(), "CreateMenu"));
  std::vector<ACCEL> shortCuts;
  for (const MenuItem* item : form_.MainMenu1.items) {
    Check(::AppendMenuW(menu.get(), MenuFlags(*item), static_cast<UINT_PTR>(item->id),
                        win32::Utf8ToWide(item->caption).c_str()),
          "AppendMenuW");
    if (item->shortCutKey != 0) {
      BYTE flags = FVIRTKEY;
      if (item->ctrlShortCut) flags |= FCONTROL;
      shortCuts.push_back(ACCEL{flags, static_cast<WORD>(item->shortCutKey),
                                static_cast<WORD>(item->id)});
    }
  }
  if (!shortCuts.empty()) {
    accelerators_.reset(Check(
        ::CreateAcceleratorTableW(shortCuts.data(), static_cast<int>(shortCuts.size())),
        "CreateAcceleratorTableW"));
  }
  return menu;
}

void Win32MainWindow::ApplyMenuCaptions() {
  const HMENU menu = ::GetMenu(hwnd());
  for (const MenuItem* item : form_.MainMenu1.items) {
    const auto id = static_cast<UINT_PTR>(item->id);
    Check(::ModifyMenuW(menu, static_cast<UINT>(id), MF_BYCOMMAND | MenuFlags(*item), id,
                        win32::Utf8ToWide(item->caption).c_str()),
          "ModifyMenuW");
  }
  ::DrawMenuBar(hwnd());
  ApplyClientSize();  // a longer caption may take the bar onto one more row
}

void Win32MainWindow::CreateMirrors(Container& container, HWND parent) {
  std::vector<HWND> labels;
  for (Control* child : container.children()) {
    std::unique_ptr<Win32Control> mirror = CreateMirror(*child, context_, parent);
    // A control without a mirror is left out together with its children, since the recursion below
    // is not reached.
    if (mirror == nullptr) continue;
    Win32Control* made = mirror.get();
    // The map only points; mirrors_ owns. A parent is pushed before its children, which is why the
    // destructor empties the vector from the back.
    mirrorOf_[child] = made;
    mirrors_.push_back(std::move(mirror));
    if (child->kind() == Kind::Label) labels.push_back(made->hwnd());
    if (auto* inner = dynamic_cast<Container*>(child)) {
      CreateMirrors(*inner, made->ChildParent());
      if (auto* container = dynamic_cast<Win32Container*>(made)) container->SinkFrame();
    }
  }
  // A label fits its text, which in a wider font than the layout's may reach
  // under the control after it (Label3 and Edit1): labels lie below their
  // siblings, so that every other control shows whole.
  for (const HWND label : labels) {
    ::SetWindowPos(label, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// Null for a control that has no mirror, the form itself included.
const Win32Control* Win32MainWindow::MirrorOf(const Control& control) const {
  const auto found = mirrorOf_.find(&control);
  return found == mirrorOf_.end() ? nullptr : found->second;
}

// The frame's size takes a menu bar of one row; the rows it has beyond that
// come on top, as the client area the window has then shows. The bar wraps
// where its commands do not fit the window's width (the Russian ones at the
// layout's width): the client area keeps the layout's height all the same.
void Win32MainWindow::ApplyClientSize() {
  const Scaler& s = context_.scale;
  const int height = s(form_.height());
  const RECT frame = WindowRectForClient(s(form_.width()), height, kStyle, kExStyle, true, s.dpi);
  const auto size = [&](int extra) {
    ::SetWindowPos(hwnd(), nullptr, 0, 0, frame.right - frame.left,
                   frame.bottom - frame.top + extra, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  size(0);
  RECT client{};
  // A minimised window has no client area to go by.
  if (::IsIconic(hwnd()) || !::GetClientRect(hwnd(), &client)) return;
  if (client.bottom != height) size(height - client.bottom);
}

// SetTimer with an id already running replaces that timer, so a changed interval takes effect at
// once and the count starts afresh. KillTimer goes unchecked because there may be no timer to
// stop.
void Win32MainWindow::ApplyTimer() {
  if (form_.Timer1.enabled()) {
    Check(::SetTimer(hwnd(), ids::kTimer1, form_.Timer1.interval(), nullptr), "SetTimer");
  } else {
    ::KillTimer(hwnd(), ids::kTimer1);
  }
}

void Win32MainWindow::ShowCentred() {
  RECT window;
  ::GetWindowRect(hwnd(), &window);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  // The work area leaves out the task bar. In one of 1920 by 1040 at 0,0, a window of 800 by 600
  // goes to 560,220.
  const RECT& work = monitor.rcWork;
  const int width = window.right - window.left, height = window.bottom - window.top;
  ::SetWindowPos(hwnd(), nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  ::ShowWindow(hwnd(), SW_SHOW);
  ::UpdateWindow(hwnd());
}

int Win32MainWindow::RunEventLoop() {
  MSG message;
  for (;;) {
    // GetMessageW has three outcomes, so the result can't be tested as a plain truth value: 0 is
    // WM_QUIT, whose wParam becomes the exit code, and -1 is a failure.
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    if (got == -1) win32::ThrowLastError("GetMessageW");
    services_.Dispatch(message);
  }
}

bool Win32MainWindow::PreTranslate(MSG& message) {
  if (hwnd() == nullptr) return false;
  // Short cuts come before dialog keys, so that IsDialogMessageW can't take them first.
  if (accelerators_ && ::TranslateAcceleratorW(hwnd(), accelerators_.get(), &message)) {
    return true;
  }
  // IsDialogMessageW dispatches what it handles, so a message reported as taken must not be
  // dispatched again.
  return ::IsDialogMessageW(hwnd(), &message) != FALSE;
}

void Win32MainWindow::WidgetChanged(Control& control, Property property) {
  // The form has no entry in mirrorOf_; this window stands for it, and only its caption and bounds
  // have an effect here.
  if (&control == &form_) {
    if (property == Property::Caption) {
      ::SetWindowTextW(hwnd(), win32::Utf8ToWide(form_.caption()).c_str());
    } else if (property == Property::Bounds) {
      ApplyClientSize();  // the window keeps its top edge
    }
    return;
  }
  if (const auto found = mirrorOf_.find(&control); found != mirrorOf_.end()) {
    found->second->Apply(property);
  }
}

void Win32MainWindow::DpiChanged(UINT dpi, const RECT& suggested) {
  // Set first, because the mirrors read the scale as they reapply themselves. The fonts are
  // narrowed to the new DPI only afterwards, as controls may use the old ones until then.
  context_.scale.dpi = dpi;
  for (const auto& mirror : mirrors_) mirror->ApplyAll();
  context_.fonts.KeepOnly(dpi);
  ::SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // Works the size out again from the layout, so of the suggested rectangle only the position
  // lasts.
  ApplyClientSize();
}

LRESULT Win32MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  switch (message) {
    case WM_COMMAND:
      // Notifications from controls carry their window in lParam; those leave the switch and go to
      // RouteNotification.
      if (lParam == 0) {  // the menu or its short cut
        form_.MainMenu1.UserCommand(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_TIMER:
      if (wParam == static_cast<WPARAM>(ids::kTimer1)) {
        form_.Timer1.Tick();
        return 0;
      }
      break;
    case WM_HOTKEY:
      form_.WMHotKey(static_cast<int>(wParam));
      return 0;
    case WM_CLOSE:
      // Returning 0 keeps the default handling from destroying the window: whether to close is up
      // to the form.
      form_.CloseBoxClick();
      return 0;
    case 0x02E0:  // WM_DPICHANGED
      DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    default:
      break;
  }
  // Control messages are offered to the mirrors first; what none of them takes gets the default
  // handling.
  if (Win32Control::RouteNotification(message, wParam, lParam, result)) return result;
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace vetlomar::ui
