// The two rules of the class library that the window's handlers rest on,
// and the events the widgets raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widgets.h"

namespace vetlomar::ui {
namespace {

struct CheckCase {
  const char* what;
  bool initially;
  bool setTo;
  // How many click events the change to setTo must raise, the initial setting not counted.
  int clicks;
};

class CheckBoxRule : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckBoxRule, ClickFollowsEveryChangeFromCodeAndOnlyAChange) {
  const CheckCase& c = GetParam();
  Form form("F", 0);
  CheckBox box("CB", 1, &form);
  // Set before the handler is attached, so that a click raised by this change is not counted.
  box.SetChecked(c.initially);
  int clicks = 0;
  // Starts as the opposite of the expected state, so that only a handler that ran and saw the new
  // state can make the two agree.
  bool checkedDuringClick = !c.setTo;
  box.onClick = [&] {
    ++clicks;
    checkedDuringClick = box.checked();
  };
  box.SetChecked(c.setTo);
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_EQ(box.checked(), c.setTo);
  // The handler already sees the new state, as a cascade needs.
  if (c.clicks > 0) {
    EXPECT_EQ(checkedDuringClick, c.setTo);
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, CheckBoxRule,
    ::testing::Values(CheckCase{"check", false, true, 1}, CheckCase{"uncheck", true, false, 1},
                      CheckCase{"already checked", true, true, 0},
                      CheckCase{"already unchecked", false, false, 0}),
    [](const auto& info) {
      std::string name = info.param.what;
      // Test names may not hold blanks: "already checked" becomes "already_checked".
      for (char& ch : name) if (ch == ' ') ch = '_';
      return name;
    });

TEST(CheckBox, UncheckingFromInsideAClickRunsTheOtherHandlerCompletelyFirst) {
  Form form("F", 0);
  CheckBox first("CB1", 1, &form);
  CheckBox second("CB2", 2, &form);
  // Both boxes are checked before they have handlers, so the log starts empty and the click below
  // unchecks the first.
  first.SetChecked(true);
  second.SetChecked(true);
  std::vector<std::string> log;
  second.onClick = [&] { log.push_back("second " + std::to_string(second.checked())); };
  first.onClick = [&] {
    log.push_back("first begins");
    // The second box's handler runs inside this call, not after the first handler has returned.
    // That is why "second 0" stands between the two entries of the first.
    if (!first.checked()) second.SetChecked(false);
    log.push_back("first ends");
  };
  first.UserClick();
  EXPECT_EQ(log, (std::vector<std::string>{"first begins", "second 0", "first ends"}));
}

TEST(CheckBox, TheUserCannotToggleADisabledBox) {
  Form form("F", 0);
  CheckBox box("CB", 1, &form);
  int clicks = 0;
  box.onClick = [&] { ++clicks; };
  // The box is unchecked and has its handler by now, so a click that got through would show both
  // in its state and in the count.
  box.SetEnabled(false);
  box.UserClick();
  EXPECT_FALSE(box.checked());
  EXPECT_EQ(clicks, 0);
  box.SetEnabled(true);
  box.UserClick();
  EXPECT_TRUE(box.checked());
  EXPECT_EQ(clicks, 1);
}

// Three top-aligned panels in a form 500 wide, as the main window has them.
class TopStack : public ::testing::Test {
 protected:
  TopStack() {
    form.SetClientSize(500, 400);
    a.SetHeight(97);
    b.SetHeight(158);
    c.SetHeight(20);
    // The order in which the panels are aligned here is also their order from the top.
    for (Panel* panel : {&a, &b, &c}) panel->SetAlign(Align::Top);
  }
  std::vector<int> Tops() const { return {a.top(), b.top(), c.top()}; }

  // Declared before the panels, which take its address: members are built in this order and
  // destroyed in reverse, so the form outlives them.
  Form form{"F", 0};
  Panel a{"A", 1, &form};
  Panel b{"B", 2, &form};
  Panel c{"C", 3, &form};
};

TEST_F(TopStack, PanelsStackInTheirOrderOverTheFullWidth) {
  // Each top is the sum of the heights above it: 97 for B, and 97 + 158 = 255 for C.
  EXPECT_EQ(Tops(), (std::vector<int>{0, 97, 255}));
  for (const Panel* panel : {&a, &b, &c}) {
    EXPECT_EQ(panel->left(), 0);
    EXPECT_EQ(panel->width(), 500);
  }
}

TEST_F(TopStack, AHiddenPanelTakesNoRoomAndGetsItBackWhenShown) {
  a.SetVisible(false);
  EXPECT_EQ(b.top(), 0);
  EXPECT_EQ(c.top(), 158);
  // A hidden panel keeps its position in the order, so A returns to the top and not to the end of
  // the stack.
  a.SetVisible(true);
  EXPECT_EQ(Tops(), (std::vector<int>{0, 97, 255}));
}

TEST_F(TopStack, AHeightChangeMovesThePanelsBelow) {
  a.SetVisible(false);
  // With A hidden, B starts at 0 and is 216 high, which puts C at 216. C's own height then changes
  // without moving it.
  b.SetHeight(158 + 58);
  EXPECT_EQ(c.top(), 216);
  c.SetHeight(81);
  EXPECT_EQ(c.top(), 216);
  EXPECT_EQ(c.height(), 81);
}

TEST_F(TopStack, AligningToTheBottomAndAtOnceToTheTopMovesAPanelToTheEnd) {
  a.SetAlign(Align::Bottom);
  EXPECT_EQ(a.top(), 400 - 97);
  EXPECT_EQ(b.top(), 0);
  // Coming back from another alignment puts A behind the panels already at the top: B takes 0 to
  // 158, C 158 to 178, and A begins at 178. Hiding and showing a panel does not reorder it so.
  a.SetAlign(Align::Top);
  EXPECT_EQ(b.top(), 0);
  EXPECT_EQ(c.top(), 158);
  EXPECT_EQ(a.top(), 178);
}

TEST_F(TopStack, SettingTheSameAlignmentAgainKeepsThePlace) {
  // Were this treated as a change, A would go to the end of the stack, as it does in the test
  // above.
  a.SetAlign(Align::Top);
  EXPECT_EQ(Tops(), (std::vector<int>{0, 97, 255}));
}

TEST(ItemLists, OnlyTheUsersChoiceOfAnotherItemRaisesAnEvent) {
  Form form("F", 0);
  ComboBox combo("CB", 1, &form);
  RadioGroup group("RG", 2, &form);
  int changes = 0, clicks = 0;
  combo.onChange = [&] { ++changes; };
  group.onClick = [&] { ++clicks; };
  for (ItemList* list : std::vector<ItemList*>{&combo, &group}) {
    list->SetItems({"a", "b", "c"});
    // Item 1 is selected from code, so that the users' choices of 1 below repeat it and the later
    // ones of 2 and 0 differ from it.
    list->SetItemIndex(1);
  }
  EXPECT_EQ(changes + clicks, 0) << "a change from code raises nothing";
  combo.UserSelect(1);
  group.UserSelect(1);
  EXPECT_EQ(changes + clicks, 0) << "the same item again raises nothing";
  combo.UserSelect(2);
  group.UserSelect(0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(combo.text(), "c");
  EXPECT_EQ(group.text(), "a");
  // There are three items, so 7 is past the end; the earlier selection is dropped, not kept.
  combo.SetItemIndex(7);
  EXPECT_EQ(combo.itemIndex(), -1) << "an index out of range selects nothing";
  EXPECT_EQ(combo.text(), "");
}

// Every change reaches the form's observer, named by control and property.
class Recorder final : public WidgetObserver {
 public:
  void WidgetChanged(Control& control, Property property) override {
    // The property is written as its number, and the test builds its expected entries from the
    // same enumeration, so they follow its values.
    changes.push_back(control.name() + ":" + std::to_string(static_cast<int>(property)));
  }
  std::vector<std::string> changes;
};

TEST(Observer, HearsChangesOfNestedControlsAndOfPanelsMovedByAlignment) {
  Form form("F", 0);
  Recorder recorder;
  form.SetClientSize(300, 300);
  Panel top("Top", 1, &form);
  Panel next("Next", 2, &form);
  // The label's parent is the panel and not the form, so its changes have to pass through the
  // panel to reach the form's observer.
  Label label("Label", 3, &next);
  top.SetHeight(10);
  next.SetHeight(10);
  top.SetAlign(Align::Top);
  next.SetAlign(Align::Top);
  // Attached after the layout is done, so that the record holds only the three changes below and
  // what follows from them.
  form.SetObserver(&recorder);

  label.SetCaption("text");
  label.SetFontColor(clRed);
  // Hiding Top lets Next move up from 10 to 0, so the record gets Top's visibility first and then
  // Next's bounds. Top itself reports no change of bounds.
  top.SetVisible(false);
  const std::string bounds = std::to_string(static_cast<int>(Property::Bounds));
  const std::string visible = std::to_string(static_cast<int>(Property::Visible));
  const std::string caption = std::to_string(static_cast<int>(Property::Caption));
  const std::string font = std::to_string(static_cast<int>(Property::Font));
  EXPECT_EQ(recorder.changes, (std::vector<std::string>{"Label:" + caption, "Label:" + font,
                                                         "Top:" + visible, "Next:" + bounds}));
  EXPECT_EQ(next.top(), 0);
  EXPECT_EQ(label.font().color, clRed);
}

TEST(Label, MouseEventsReachTheirHandlers) {
  Form form("F", 0);
  Label label("Label5", 1, &form);
  std::vector<std::string> log;
  label.onMouseMove = [&] { log.push_back("move"); };
  label.onMouseLeave = [&] { log.push_back("leave"); };
  label.UserMouseMove();
  label.UserMouseMove();
  label.UserMouseLeave();
  // Each move is reported, also when it repeats the one before.
  EXPECT_EQ(log, (std::vector<std::string>{"move", "move", "leave"}));
}

TEST(RadioGroup, OneColumnOfButtonsSharesTheRoomBelowTheCaption) {
  Form form("F", 0);
  RadioGroup group("RG", 1, &form);
  // The buttons' places are relative to the group: it stands at 440, 2, yet they begin at 8 from
  // its own left edge. Their width of 93 is the group's 103 less 10.
  group.SetBounds(440, 2, 103, 90);
  group.SetItems({"a", "b", "c", "d"});
  // 90 - 13 - 5 = 72 pixels for four buttons of 18.
  EXPECT_EQ(RadioButtonBounds(group, 0, 13), (Rect{8, 14, 93, 18}));
  // The fourth button lies three heights below the first: 14 + 3 * 18 = 68.
  EXPECT_EQ(RadioButtonBounds(group, 3, 13), (Rect{8, 68, 93, 18}));
  // 90 - 11 - 5 = 74 for buttons of 18: two left over, one of them above.
  EXPECT_EQ(RadioButtonBounds(group, 0, 11), (Rect{8, 13, 93, 18}));
}

}  // namespace
}  // namespace vetlomar::ui
