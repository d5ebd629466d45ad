// The slot rows in the real program: clicks on the real check boxes and the
// real link grow and shrink the real window row by row, and a slot checked
// before any combo change shows the built-in default picture.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "skills/win32_default_picture.h"
#include "tests/support/win32_ui_program.h"
#include "ui/control_ids.h"
#include "win32/gdi.h"

namespace vetlomar::testing {
namespace {

namespace ids = ui::ids;

struct RealRow {
  int group, box, level, skill;
};

const std::vector<RealRow> kStopRows = {
    {ids::kGB_1, ids::kCB_Stop1, ids::kCB_Skill_Type1, ids::kCB_Skill1},
    {ids::kGB_2, ids::kCB_Stop2, ids::kCB_Skill_Type2, ids::kCB_Skill2},
    {ids::kGB_3, ids::kCB_Stop3, ids::kCB_Skill_Type3, ids::kCB_Skill3},
};
const std::vector<RealRow> kNeverRows = {
    {ids::kGroupBox2, ids::kCB_Not1, ids::kCB_Disable_Skill_Type1, ids::kCB_Disable_Skill1},
    {ids::kGroupBox3, ids::kCB_Not2, ids::kCB_Disable_Skill_Type2, ids::kCB_Disable_Skill2},
    {ids::kGroupBox4, ids::kCB_Not3, ids::kCB_Disable_Skill_Type3, ids::kCB_Disable_Skill3},
};

class RealWindow {
 public:
  explicit RealWindow(HWND main) : main_(main) {}
  HWND Control(int id) const {
    const HWND found = FindControl(main_, id);
    if (found == nullptr) throw std::runtime_error("no control " + std::to_string(id));
    return found;
  }
  bool Checked(int id) const {
    return ::SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  bool Shown(int id) const { return ::IsWindowVisible(Control(id)) != FALSE; }
  int Height(int id) const {
    const RECT r = RectInParent(Control(id));
    return r.bottom - r.top;
  }
  int Top(int id) const { return RectInParent(Control(id)).top; }
  int ClientHeight() const {
    RECT client;
    ::GetClientRect(main_, &client);
    return client.bottom;
  }
  // The box's own click, as a mouse or the space bar gives it.
  void ClickBox(int id) const { ::SendMessageW(Control(id), BM_CLICK, 0, 0); }
  void ClickLabel5() const {
    Label5(WM_LBUTTONDOWN, 4, 4);
    Label5(WM_LBUTTONUP, 4, 4);
  }
  // One mouse message at a point of Label5's client area.
  void Label5(UINT message, int x, int y) const {
    ::SendMessageW(Control(ids::kLabel5), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                   MAKELPARAM(x, y));
  }

  // What the real controls show against the geometry that the boxes they
  // show checked call for.
  void ExpectConsistent(const std::string& after) const {
    SCOPED_TRACE("after " + after);
    const bool open = Shown(ids::kGroupBox2);
    const int s = Checked(ids::kCB_Stop1) + Checked(ids::kCB_Stop2);
    const int v = open ? 61 + 58 * (Checked(ids::kCB_Not1) + Checked(ids::kCB_Not2)) : 0;
    EXPECT_EQ(ClientHeight(), 214 + 58 * s + v);
    EXPECT_EQ(Top(ids::kSB_Prev), 184 + 58 * s + v);
    EXPECT_EQ(Top(ids::kSB_Next), 184 + 58 * s + v);
    EXPECT_EQ(Height(ids::kPanel2), 158 + 58 * s);
    EXPECT_EQ(Height(ids::kPanel3), 20 + v);
    EXPECT_EQ(Top(ids::kPanel3), 158 + 58 * s);
    EXPECT_TRUE(Shown(ids::kGB_1));
    EXPECT_EQ(Shown(ids::kGB_2), Checked(ids::kCB_Stop1));
    EXPECT_EQ(Shown(ids::kGB_3), Checked(ids::kCB_Stop2));
    EXPECT_EQ(Shown(ids::kGroupBox3), Checked(ids::kCB_Not1));
    EXPECT_EQ(Shown(ids::kGroupBox4), Checked(ids::kCB_Not2));
    for (const auto* rows : {&kStopRows, &kNeverRows}) {
      for (const RealRow& row : *rows) {
        EXPECT_EQ(::IsWindowEnabled(Control(row.level)) != FALSE, Checked(row.box)) << row.box;
        EXPECT_EQ(::IsWindowEnabled(Control(row.skill)) != FALSE, Checked(row.box)) << row.box;
      }
    }
    EXPECT_EQ(TextOf(Control(ids::kLabel5)),
              open ? L"Никогда не выбирать следующие навыки <<"
                   : L"Никогда не выбирать следующие навыки >>");
  }

 private:
  HWND main_;
};

TEST(UiSlotPanels, ClicksOnTheRealControlsGrowAndShrinkTheWindowRowByRow) {
  Utility program(ProgramFolder(), WindowTestLayout());
  const HWND main = program.WaitForMainWindow();
  if (::GetDpiForWindow(main) != 96) GTEST_SKIP() << "the geometry is for 96 DPI";
  const RealWindow window(main);
  ::SendMessageW(window.Control(ids::kSB_Next), BM_CLICK, 0, 0);
  window.ExpectConsistent("Next");
  EXPECT_EQ(window.ClientHeight(), 214);

  struct Step {
    const char* what;
    int box;  // 0: Label5
    int clientHeight;
  };
  const std::vector<Step> steps = {
      {"CB_Stop1", ids::kCB_Stop1, 272},  {"Label5", 0, 333},
      {"CB_Not1", ids::kCB_Not1, 391},    {"CB_Stop2", ids::kCB_Stop2, 449},
      {"CB_Not2", ids::kCB_Not2, 507},    {"CB_Stop3", ids::kCB_Stop3, 507},
      {"CB_Not3", ids::kCB_Not3, 507},    {"CB_Stop2 off", ids::kCB_Stop2, 449},
      {"Label5 closes", 0, 272},          {"Label5 opens", 0, 333},
      {"CB_Stop1 off", ids::kCB_Stop1, 275}, {"Label5 closes again", 0, 214},
  };
  for (const Step& step : steps) {
    if (step.box == 0) {
      window.ClickLabel5();
    } else {
      window.ClickBox(step.box);
    }
    window.ExpectConsistent(step.what);
    EXPECT_EQ(window.ClientHeight(), step.clientHeight) << step.what;
    if (step.clientHeight == 507) {
      for (const auto* rows : {&kStopRows, &kNeverRows}) {
        for (const RealRow& row : *rows) EXPECT_TRUE(window.Shown(row.group)) << step.what;
      }
    }
  }
  EXPECT_EQ(window.Top(ids::kSB_Next), 184);
  for (const auto* rows : {&kStopRows, &kNeverRows}) {
    for (const RealRow& row : *rows) EXPECT_FALSE(window.Checked(row.box)) << row.box;
  }
}

// Label5 counts a click for a press and a release on it, and each click of a
// double click once.
TEST(UiSlotPanels, Label5CountsAPressAndReleaseOnItOncePerClick) {
  Utility program(ProgramFolder(), WindowTestLayout());
  const HWND main = program.WaitForMainWindow();
  const RealWindow window(main);
  ::SendMessageW(window.Control(ids::kSB_Next), BM_CLICK, 0, 0);
  ASSERT_FALSE(window.Shown(ids::kGroupBox2));
  RECT label;
  ::GetClientRect(window.Control(ids::kLabel5), &label);

  window.Label5(WM_LBUTTONUP, 4, 4);
  EXPECT_FALSE(window.Shown(ids::kGroupBox2)) << "a release alone, the press was elsewhere";
  window.Label5(WM_LBUTTONDOWN, 4, 4);
  window.Label5(WM_LBUTTONUP, label.right + 20, 4);
  EXPECT_FALSE(window.Shown(ids::kGroupBox2)) << "pressed on it, released beside it";

  window.ClickLabel5();
  EXPECT_TRUE(window.Shown(ids::kGroupBox2));
  window.ExpectConsistent("a click");

  // A double click, as the window system gives it to a window of either kind
  // of class: press, release, second press (plain or as the double click),
  // release.
  for (const UINT second : {UINT{WM_LBUTTONDOWN}, UINT{WM_LBUTTONDBLCLK}}) {
    bool shownBetween = false;
    window.Label5(WM_LBUTTONDOWN, 4, 4);
    window.Label5(WM_LBUTTONUP, 4, 4);
    shownBetween = window.Shown(ids::kGroupBox2);
    window.Label5(second, 4, 4);
    window.Label5(WM_LBUTTONUP, 4, 4);
    EXPECT_FALSE(shownBetween) << "the first click closed it";
    EXPECT_TRUE(window.Shown(ids::kGroupBox2)) << "the second click opened it again, once";
    window.ExpectConsistent("a double click");
  }
}

TEST(UiSlotPanels, ASlotCheckedBeforeAnyComboChangeShowsTheDefaultPicture) {
  Utility program(ProgramFolder(), WindowTestLayout());
  const HWND main = program.WaitForMainWindow();
  const RealWindow window(main);
  ::SendMessageW(window.Control(ids::kSB_Next), BM_CLICK, 0, 0);
  window.ClickBox(ids::kCB_Stop1);
  ASSERT_TRUE(window.Checked(ids::kCB_Stop1));
  const HWND image = window.Control(ids::kI_Skill1);
  ::UpdateWindow(main);

  const skills::Picture expected = skills::LoadDefaultPicture();
  RECT client;
  ::GetClientRect(image, &client);
  ASSERT_EQ(client.right, expected.width);
  ASSERT_EQ(client.bottom, expected.height);
  // The program paints in its own time; its image is read from the screen.
  std::string mismatch;
  bool same = false;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!same && std::chrono::steady_clock::now() < deadline) {
    same = [&] {
        // Read from the screen: the window's own DCs clip their children
        // away, and another process's child gives no pixels here.
        POINT origin{0, 0};
        ::ClientToScreen(image, &origin);
        const win32::WindowDc screen(nullptr);
        const HDC dc = screen.get();
        mismatch.clear();
        for (int y = 0; y < expected.height && mismatch.empty(); ++y) {
          for (int x = 0; x < expected.width; ++x) {
            const COLORREF shown = ::GetPixel(dc, origin.x + x, origin.y + y);
            if (shown != expected.PixelAt(x, y)) {
              mismatch = std::to_string(x) + "," + std::to_string(y) + " shows " +
                         std::to_string(shown) + " for " + std::to_string(expected.PixelAt(x, y));
              break;
            }
          }
        }
        return mismatch.empty();
      }();
    if (!same) std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(mismatch, "") << "the first pixel that differs";
  EXPECT_TRUE(::IsWindowEnabled(window.Control(ids::kCB_Skill1)));
}

}  // namespace
}  // namespace vetlomar::testing
