// The real main window in this process, across changes of the screen's
// density: every window a control's mirror keeps is a live one afterwards,
// the radio buttons that are made anew included, and the new buttons are the
// ones that answer.
#include <gtest/gtest.h>

#include <windows.h>

#include "files/win32_file_port.h"
#include "game/win32_game_port.h"
#include "run/file_capture_store.h"
#include "skills/file_icon_services.h"
#include "skills/win32_default_picture.h"
#include "tests/support/form_fakes.h"
#include "ui/control_ids.h"
#include "ui/main_form.h"
#include "ui/win32_form_services.h"
#include "ui/win32_main_window.h"

namespace vetlomar::ui {
namespace {

// WM_DPICHANGED, as the window system sends it when the window moves to a
// screen of another density.
void ChangeDpi(HWND window, UINT dpi) {
  RECT now;
  ::GetWindowRect(window, &now);
  RECT suggested{now.left, now.top, now.left + ::MulDiv(now.right - now.left, static_cast<int>(dpi), 96),
                 now.top + ::MulDiv(now.bottom - now.top, static_cast<int>(dpi), 96)};
  ::SendMessageW(window, 0x02E0, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

TEST(UiDpi, RadioButtonsMadeAnewLeaveNoDeadHandlesBehind) {
  Win32FormServices services;
  testing::FakeSound sound;
  game::Win32GamePort port;
  files::Win32FilePort files;
  run::FileCaptureStore store(files);
  skills::FileSlotIconServices icons(files);
  TFMain form(services, sound, port, store, icons, skills::LoadDefaultPicture());
  Win32MainWindow window(form, services);

  const Win32Control* group = window.MirrorOf(form.RG_Size);
  ASSERT_NE(group, nullptr);
  // Its own window, the frame and one per size.
  const std::size_t count = 2 + form.RG_Size.items().size();
  ASSERT_EQ(group->windows().size(), count);

  for (const UINT dpi : {144u, 192u, 96u}) {
    SCOPED_TRACE(dpi);
    ChangeDpi(window.hwnd(), dpi);
    EXPECT_EQ(group->windows().size(), count);
    for (const HWND kept : group->windows()) EXPECT_TRUE(::IsWindow(kept)) << kept;
    // No window, of any control, that a mirror keeps is gone.
    for (Control* control : {static_cast<Control*>(&form.Panel2), static_cast<Control*>(&form.CB_HV),
                             static_cast<Control*>(&form.GB_1), static_cast<Control*>(&form.Label3)}) {
      for (const HWND kept : window.MirrorOf(*control)->windows()) {
        EXPECT_TRUE(::IsWindow(kept)) << control->name();
      }
    }
  }
  // The buttons there now are the group's: a click on one selects its size.
  const HWND small = ::GetDlgItem(group->hwnd(), ids::RadioButton(ids::kRG_Size, 0));
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(Win32Control::Of(small), group);
  ::SendMessageW(small, BM_CLICK, 0, 0);
  EXPECT_EQ(form.RG_Size.itemIndex(), 0);
  EXPECT_EQ(::SendMessageW(small, BM_GETCHECK, 0, 0), BST_CHECKED);
}

}  // namespace
}  // namespace vetlomar::ui
