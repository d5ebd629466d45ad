// The condition slot rows of the second step: what each row holds, the order
// of every handler's steps and cascades, the window's geometry after any
// sequence of the user's clicks, the slots' templates and icons, and slots
// changed during a run's event-loop pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "run/run_driver.h"
#include "tests/support/run_fakes.h"
#include "tests/support/form_fakes.h"
#include "tests/support/skill_fixtures.h"
#include "training/simulated_desktop.h"
#include "ui/main_form.h"

namespace vetlomar::ui {
namespace {

using testing::DefaultPicture;
using testing::IconPicture;
using testing::TemplateOf;

// Drives the whole form by simulated clicks and combo selections, and checks the six condition
// rows, the window's geometry and the slots behind them. The SlotPanels fixture owns the form and
// the fakes under it, gives the six rows one shape, and works out from the checked boxes what the
// geometry should be. Most tests first go to step 2, then act and compare: a table of click lists
// checks end states, an observer log checks the order of a handler's steps, and later tests cover
// icon loading, runs and random clicks. Changes the form reports, boxes it shows and files it
// writes are collected in lists, so their order is checked too.
Picture ImageOf(const skills::Picture& picture) {
  return Picture{picture.width, picture.height,
                 std::vector<Color>(picture.pixels.begin(), picture.pixels.end())};
}

// The sizes are compared as well as the pixels, because a 2 by 3 and a 3 by 2 picture can hold the
// same six colours in the same sequence.
bool SameImage(const Picture& a, const Picture& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// One row's controls and slot, to walk all six alike.
struct Row {
  // Used only in failure texts. The other members are references into the form, so a Row always
  // reads the current state and can be kept across clicks, but not beyond the form's life.
  const char* name;
  GroupBox& group;
  CheckBox& box;
  ComboBox& level;
  ComboBox& skill;
  Image& image;
  const skills::TConditionSlot& slot;
};

class SlotPanels : public ::testing::Test {
 protected:
  // Records the name of each capture written, in order, and ignores the image. The list grows over
  // all runs of one test, so a test with a second run has to clear it in between.
  SlotPanels() {
    store.onWrite = [this](const std::string& name, const game::CaptureImage&) {
      written.push_back(name);
    };
  }

  // The ASSERT leaves only this helper, not the test that called it. If step 2 does not appear,
  // the test is marked failed but its remaining lines still run.
  void ToStep2() {
    form.SB_Next.UserClick();
    ASSERT_TRUE(form.Panel2.visible());
  }

  // The icon files of the run directory, in the folder the icons resolve against.
  void WriteIcons() { testing::WriteOurIconFiles(folder); }

  // The order is part of the contract: indexes 0 to 2 are the stop rows and 3 to 5 the never rows,
  // each from the top down. The layout test derives positions from the index, and the geometry
  // cases list their names in this order.
  std::vector<Row> Rows() {
    TFMain& f = form;
    const skills::ConditionSlots& s = f.slots();
    return {
        {"stop 1", f.GB_1, f.CB_Stop1, f.CB_Skill_Type1, f.CB_Skill1, f.I_Skill1, s.stop(1)},
        {"stop 2", f.GB_2, f.CB_Stop2, f.CB_Skill_Type2, f.CB_Skill2, f.I_Skill2, s.stop(2)},
        {"stop 3", f.GB_3, f.CB_Stop3, f.CB_Skill_Type3, f.CB_Skill3, f.I_Skill3, s.stop(3)},
        {"never 1", f.GroupBox2, f.CB_Not1, f.CB_Disable_Skill_Type1, f.CB_Disable_Skill1,
         f.I_Disable_Skill1, s.never(1)},
        {"never 2", f.GroupBox3, f.CB_Not2, f.CB_Disable_Skill_Type2, f.CB_Disable_Skill2,
         f.I_Disable_Skill2, s.never(2)},
        {"never 3", f.GroupBox4, f.CB_Not3, f.CB_Disable_Skill_Type3, f.CB_Disable_Skill3,
         f.I_Disable_Skill3, s.never(3)},
    };
  }

  // The seven invariants, and a slot active exactly while its box is checked;
  // what fails, or "".
  std::string Violations() {
    // Broken rules are gathered rather than stopping at the first, so one failure message shows
    // everything that went wrong after a click. An empty string means that all of them hold.
    std::ostringstream out;
    TFMain& f = form;
    auto expect = [&](bool holds, const char* what) {
      if (!holds) out << what << "; ";
    };
    expect(f.GB_1.visible(), "1: GB_1 shown");
    expect(f.GB_2.visible() == f.CB_Stop1.checked(), "1: GB_2 shown while CB_Stop1 checked");
    expect(f.GB_3.visible() == f.CB_Stop2.checked(), "1: GB_3 shown while CB_Stop2 checked");
    expect(!f.CB_Stop3.checked() || f.CB_Stop2.checked(), "2: CB_Stop3 needs CB_Stop2");
    expect(!f.CB_Stop2.checked() || f.CB_Stop1.checked(), "2: CB_Stop2 needs CB_Stop1");
    expect(f.GroupBox3.visible() == f.CB_Not1.checked(), "3: GroupBox3 shown while CB_Not1");
    expect(f.GroupBox4.visible() == f.CB_Not2.checked(), "3: GroupBox4 shown while CB_Not2");
    // GroupBox2 is the first never row and has no box above it that controls it, so its visibility
    // stands for the panel being open.
    const bool open = f.GroupBox2.visible();
    expect(!f.CB_Not3.checked() || f.CB_Not2.checked(), "4: CB_Not3 needs CB_Not2");
    expect(!f.CB_Not2.checked() || f.CB_Not1.checked(), "4: CB_Not2 needs CB_Not1");
    // With the two checks above, this makes a chain: a closed panel means that none of the three
    // never boxes is checked.
    expect(!f.CB_Not1.checked() || open, "4: CB_Not1 needs the open panel");
    expect(open || (!f.GroupBox3.visible() && !f.GroupBox4.visible()),
           "4: closed panel shows no never row");
    for (const Row& row : Rows()) {
      if (row.level.enabled() != row.box.checked() || row.skill.enabled() != row.box.checked()) {
        out << "5: combos of " << row.name << " enabled while checked; ";
      }
      // The slot is compared with the box in both directions, so a slot left active after a
      // cascade unchecked its box is caught as well.
      if (row.slot.active != row.box.checked()) out << row.name << " active while checked; ";
    }
    const std::string& caption = f.Label5.caption();
    expect(caption.ends_with(open ? "<<" : ">>"), "6: Label5's ending");
    // CB_Stop3 is left out on purpose, as no row follows the third one and checking it adds no
    // height. The two bools add up to 0, 1 or 2.
    const int s = f.CB_Stop1.checked() + f.CB_Stop2.checked();
    // Opening the panel adds 61, which includes its first row, and each further row adds 58. With
    // CB_Not1 and CB_Not2 checked that is 61 + 116 = 177; a closed panel adds 0.
    const int v = open ? 61 + 58 * (f.CB_Not1.checked() + f.CB_Not2.checked()) : 0;
    expect(f.Panel2.height() == 158 + 58 * s, "7: Panel2 height");
    expect(f.Panel3.height() == 20 + v, "7: Panel3 height");
    // Both halves add up here. With two stop boxes checked and the never panel fully open, 214 +
    // 116 + 177 = 507, the height of the "every_row_shown" case.
    expect(f.height() == 214 + 58 * s + v, "7: client height");
    // The same sum as the client height but from 184, so the buttons stay 30 above the window's
    // bottom edge whatever is shown.
    expect(f.SB_Prev.top() == 184 + 58 * s + v, "7: SB_Prev top");
    expect(f.SB_Next.top() == 184 + 58 * s + v, "7: SB_Next top");
    // Checked only while Panel2 is shown, so the rule makes no demand on Panel3's place at the
    // other steps.
    expect(!f.Panel2.visible() || f.Panel3.top() == f.Panel2.height(),
           "Panel3 directly below Panel2");
    return out.str();
  }

  // Declaration order matters from here to the form: the file port takes the folder's path, and
  // the form is given the services, sound, desktop, store and port. Members are destroyed in
  // reverse, so the form goes first, while what it was given still exists.
  testing::TempDirectory folder{"panels"};
  testing::FakeFormServices services;
  testing::FakeSound sound;
  training::SimulatedDesktop desktop;
  testing::CountingStore store;
  std::vector<std::string> written;
  files::NativeFilePort files{folder.path()};
  TFMain form{services, sound, desktop, store, files, DefaultPicture()};
};

TEST_F(SlotPanels, EveryRowStartsAsTheLayoutSays) {
  const std::vector<std::string> levels(skills::kLevelTexts.begin(), skills::kLevelTexts.end());
  const std::vector<std::string> skillTexts(skills::kSkillTexts.begin(),
                                            skills::kSkillTexts.end());
  const Picture defaultImage = ImageOf(DefaultPicture());
  const std::vector<Row> rows = Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    // The first stop row lies at 95 in Panel2 and the first never row at 17 in Panel3, with 58
    // between rows. Index 2 gives 95 + 116 = 211, and index 4 gives 17 + 58 = 75.
    const int top = (i < 3 ? 95 : 17) + 58 * static_cast<int>(i % 3);
    EXPECT_EQ(row.group.parent(), i < 3 ? &form.Panel2 : &form.Panel3);
    EXPECT_EQ(Rect({row.group.left(), row.group.top(), row.group.width(), row.group.height()}),
              Rect({6, top, 571, 58}));
    // Only the first stop row starts out shown. Hidden rows still have their final bounds, so
    // showing one needs no move.
    EXPECT_EQ(row.group.visible(), i == 0);
    EXPECT_EQ(row.group.caption(), "");
    // Tab order inside the row: box, level, skill.
    EXPECT_EQ(row.group.children(),
              (std::vector<Control*>{&row.box, &row.level, &row.skill, &row.image}));
    EXPECT_EQ(Rect({row.box.left(), row.box.top(), row.box.width(), row.box.height()}),
              Rect({6, 23, 274, 17}));
    EXPECT_EQ(row.box.caption(), i < 3 ? " Остановить программу по достижению навыка "
                                       : "Никогда не выбирать навык");
    EXPECT_FALSE(row.box.checked());
    EXPECT_EQ(Rect({row.level.left(), row.level.top(), row.level.width(), row.level.height()}),
              Rect({283, 21, 94, 21}));
    EXPECT_EQ(row.level.items(), levels);
    EXPECT_EQ(row.level.itemIndex(), 0);
    EXPECT_FALSE(row.level.enabled());
    EXPECT_EQ(Rect({row.skill.left(), row.skill.top(), row.skill.width(), row.skill.height()}),
              Rect({381, 21, 138, 21}));
    EXPECT_EQ(row.skill.items(), skillTexts);
    EXPECT_EQ(row.skill.itemIndex(), 0);
    EXPECT_EQ(row.skill.dropDownCount, 15);
    EXPECT_FALSE(row.skill.enabled());
    EXPECT_EQ(Rect({row.image.left(), row.image.top(), row.image.width(), row.image.height()}),
              Rect({524, 9, 44, 44}));
    EXPECT_TRUE(SameImage(row.image.picture(), defaultImage));
    EXPECT_FALSE(row.slot.active);
    // No template is cut while the form is built; the slot has an empty one until its box is first
    // checked.
    EXPECT_EQ(row.slot.skillTemplate, skills::TSkillTemplate{});
  }
  EXPECT_EQ(form.Panel3.children(), (std::vector<Control*>{&form.Label5, &form.GroupBox2,
                                                           &form.GroupBox3, &form.GroupBox4}));
  EXPECT_EQ(form.Label5.caption(), "Никогда не выбирать следующие навыки >>");
  EXPECT_EQ(form.Label5.font(), (Font{.name = "MS Sans Serif", .height = 11, .bold = true,
                                      .color = clBlue}));
  EXPECT_EQ(form.Label5.cursor, Cursor::HandPoint);
  EXPECT_FALSE(form.Label5.visible());
  // The invariants must hold at step 1 too, before the user has reached the rows.
  EXPECT_EQ(Violations(), "");
}

// A click on each named control in turn, and what the window shows after.
struct GeometryCase {
  // Also becomes the test's name, so it must be unique and hold only letters, digits and
  // underscores, as GoogleTest requires.
  const char* what;
  // Control names, clicked from left to right. A repeated name toggles back, so "Label5" twice
  // opens the panel and closes it again.
  std::vector<std::string> clicks;
  int clientHeight;
  // Names of the group boxes in the order Rows() gives, not the order of the clicks; the same
  // holds for the checked boxes below.
  std::vector<std::string> rowsShown;
  std::vector<std::string> boxesChecked;
};

// GoogleTest finds this by its name and signature and prints the case's label in a failure,
// instead of the struct's raw bytes.
void PrintTo(const GeometryCase& c, std::ostream* out) { *out << c.what; }

class Geometry : public SlotPanels, public ::testing::WithParamInterface<GeometryCase> {
 protected:
  // Finds the control by name and clicks it as the user would. A failed check here leaves only
  // this helper, so the test goes on to its own checks after it.
  void Click(const std::string& name) {
    TFMain& f = form;
    if (name == "Label5") return f.Label5.UserClick();
    for (CheckBox* box : {&f.CB_Stop1, &f.CB_Stop2, &f.CB_Stop3, &f.CB_Not1, &f.CB_Not2,
                          &f.CB_Not3}) {
      if (box->name() == name) {
        // Keeps a case honest: a click list may not use a box that the user could not reach at
        // that point.
        ASSERT_TRUE(box->parent()->visible()) << name << " is in a hidden row";
        return box->UserClick();
      }
    }
    // Reached when a name in the table matches no box, so a misspelt entry fails instead of being
    // skipped.
    FAIL() << "no control " << name;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (const Row& row : Rows())
      if (row.group.visible()) names.push_back(row.group.name());
    return names;
  }
  std::vector<std::string> Checked() {
    std::vector<std::string> names;
    for (const Row& row : Rows())
      if (row.box.checked()) names.push_back(row.box.name());
    return names;
  }
};

TEST_P(Geometry, FollowsTheRowsShown) {
  const GeometryCase& c = GetParam();
  ToStep2();
  for (const std::string& name : c.clicks) {
    Click(name);
    // Checked after each click and not just at the end, so a wrong state that a later click would
    // cover up still fails, with the click that caused it.
    ASSERT_EQ(Violations(), "") << "after " << name;
  }
  EXPECT_EQ(form.height(), c.clientHeight);
  // The buttons need no column of their own in the table: 214 gives 184, and 507 gives 477.
  EXPECT_EQ(form.SB_Prev.top(), c.clientHeight - 30);
  EXPECT_EQ(form.SB_Next.top(), c.clientHeight - 30);
  EXPECT_EQ(Shown(), c.rowsShown);
  EXPECT_EQ(Checked(), c.boxesChecked);
}

// Heights follow from 214, plus 58 for each of CB_Stop1 and CB_Stop2, plus the open never panel.
// Opening it alone gives 214 + 61 = 275, and with its first two boxes checked 214 + 177 = 391.
// Several cases check a lot and then uncheck an early box or close the panel, to prove that the
// cascade takes back everything below.
INSTANTIATE_TEST_SUITE_P(
    Cases, Geometry,
    ::testing::Values(
        GeometryCase{"start", {}, 214, {"GB_1"}, {}},
        GeometryCase{"stop_1_checked", {"CB_Stop1"}, 272, {"GB_1", "GB_2"}, {"CB_Stop1"}},
        GeometryCase{"all_stops_then_stop_1_unchecked",
                     {"CB_Stop1", "CB_Stop2", "CB_Stop3", "CB_Stop1"},
                     214,
                     {"GB_1"},
                     {}},
        GeometryCase{"all_stops_then_stop_2_unchecked",
                     {"CB_Stop1", "CB_Stop2", "CB_Stop3", "CB_Stop2"},
                     272,
                     {"GB_1", "GB_2"},
                     {"CB_Stop1"}},
        GeometryCase{"stop_3_changes_no_size",
                     {"CB_Stop1", "CB_Stop2", "CB_Stop3"},
                     330,
                     {"GB_1", "GB_2", "GB_3"},
                     {"CB_Stop1", "CB_Stop2", "CB_Stop3"}},
        GeometryCase{"stop_3_unchecked_changes_no_size",
                     {"CB_Stop1", "CB_Stop2", "CB_Stop3", "CB_Stop3"},
                     330,
                     {"GB_1", "GB_2", "GB_3"},
                     {"CB_Stop1", "CB_Stop2"}},
        GeometryCase{"never_panel_opened", {"Label5"}, 275, {"GB_1", "GroupBox2"}, {}},
        GeometryCase{"never_3_changes_no_size",
                     {"Label5", "CB_Not1", "CB_Not2", "CB_Not3"},
                     391,
                     {"GB_1", "GroupBox2", "GroupBox3", "GroupBox4"},
                     {"CB_Not1", "CB_Not2", "CB_Not3"}},
        GeometryCase{"closing_with_never_1_and_2_takes_177",
                     {"Label5", "CB_Not1", "CB_Not2", "Label5"},
                     214,
                     {"GB_1"},
                     {}},
        GeometryCase{"reopened_shows_never_1_alone_unchecked",
                     {"Label5", "CB_Not1", "CB_Not2", "CB_Not3", "Label5", "Label5"},
                     275,
                     {"GB_1", "GroupBox2"},
                     {}},
        GeometryCase{"every_row_shown",
                     {"CB_Stop1", "Label5", "CB_Not1", "CB_Stop2", "CB_Not2"},
                     507,
                     {"GB_1", "GB_2", "GB_3", "GroupBox2", "GroupBox3", "GroupBox4"},
                     {"CB_Stop1", "CB_Stop2", "CB_Not1", "CB_Not2"}},
        GeometryCase{"every_box_then_the_stops_from_the_first",
                     {"CB_Stop1", "CB_Stop2", "CB_Stop3", "Label5", "CB_Not1", "CB_Not2",
                      "CB_Not3", "CB_Stop1"},
                     391,
                     {"GB_1", "GroupBox2", "GroupBox3", "GroupBox4"},
                     {"CB_Not1", "CB_Not2", "CB_Not3"}}),
    [](const auto& info) { return std::string(info.param.what); });

// One checked box adds one row of 58: Panel2 grows from 158 to 216, which pushes Panel3 down by as
// much, and the buttons go from 184 to 242.
TEST_F(SlotPanels, CheckingStopSlot1MovesPanel3AndButtons) {
  ToStep2();
  form.CB_Stop1.UserClick();
  EXPECT_EQ(form.Panel2.height(), 216);
  EXPECT_EQ(form.Panel3.top(), 216);
  EXPECT_EQ(form.SB_Next.top(), 242);
  EXPECT_TRUE(form.CB_Skill_Type1.enabled());
  EXPECT_TRUE(form.CB_Skill1.enabled());
  EXPECT_FALSE(form.CB_Skill_Type2.enabled()) << "the next row is shown, not switched on";
}

// Every change the handlers make, in order, as the window system is told.
class StepLog final : public WidgetObserver {
 public:
  // Turns each report into one line of text, reading the control's value at that moment, so a line
  // shows the state just after the change. Whole lists of lines can then be compared in a single
  // check.
  void WidgetChanged(Control& c, Property property) override {
    std::ostringstream line;
    line << c.name() << " ";
    switch (property) {
      case Property::Visible: line << (c.visible() ? "shown" : "hidden"); break;
      case Property::Enabled: line << (c.enabled() ? "enabled" : "disabled"); break;
      case Property::Checked:
        // The cast relies on Checked being reported for check boxes alone, since Control itself is
        // not asked for the state.
        line << (static_cast<CheckBox&>(c).checked() ? "checked" : "unchecked");
        break;
      case Property::Bounds: line << "top " << c.top() << " height " << c.height(); break;
      case Property::Caption: line << "caption " << c.caption(); break;
      case Property::Font: line << "colour " << c.font().color; break;
      default: line << "other"; break;
    }
    // Realigned panels follow from a height; the handlers do not move them.
    if (c.name() == "Panel3" && property == Property::Bounds && !lines.empty() &&
        lines.back().starts_with("Panel2 ")) {
      // Drops a Panel3 move only when the last line kept is about Panel2. Panel3's own changes, as
      // when the never panel opens, come after other lines and stay in the log.
      return;
    }
    lines.push_back(line.str());
  }
  std::vector<std::string> lines;
};

// With all three boxes checked the window is 330 high. Each handler shrinks the window and hides
// the next row, then unchecks that row's box, which runs the next handler to its end before the
// outer one goes on. So the window shrinks on the way in (272, 214), while Panel2 and the buttons
// follow on the way out (216, then 158). Reordering a handler's steps changes this list even if
// the end state is the same.
TEST_F(SlotPanels, UncheckingStopSlot1RunsTheCascadeInsideItsThirdStep) {
  ToStep2();
  form.CB_Stop1.UserClick();
  form.CB_Stop2.UserClick();
  form.CB_Stop3.UserClick();
  StepLog log;
  // Attached only after the three setup clicks, so the log starts with the click under test.
  form.SetObserver(&log);
  form.CB_Stop1.UserClick();
  // The log is a local that dies before the fixture's form, so the form must not keep pointing to
  // it.
  form.SetObserver(nullptr);
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "CB_Stop1 unchecked",
                           "FMain top 0 height 272",
                           "GB_2 hidden",
                           "CB_Stop2 unchecked",
                           "FMain top 0 height 214",
                           "GB_3 hidden",
                           "CB_Stop3 unchecked",
                           "CB_Skill_Type3 disabled",
                           "CB_Skill3 disabled",
                           "Panel2 top 0 height 216",
                           "SB_Prev top 242 height 25",
                           "SB_Next top 242 height 25", "Label6 top 242 height 0",
                           "CB_Skill_Type2 disabled",
                           "CB_Skill2 disabled",
                           "Panel2 top 0 height 158",
                           "SB_Prev top 184 height 25",
                           "SB_Next top 184 height 25", "Label6 top 184 height 0",
                           "CB_Skill_Type1 disabled",
                           "CB_Skill1 disabled",
                       }));
}

// Opening takes the window from 214 to 275 and checking CB_Not1 takes it to 333. Closing unchecks
// that box first and lets its handler run fully, back to 275, and only then takes off the panel's
// own 61. The buttons move in a different order in the link's handler than in the box's, and the
// list fixes that too.
TEST_F(SlotPanels, CheckingAndOpeningAndClosingTakeTheirStepsInOrder) {
  ToStep2();
  StepLog log;
  form.SetObserver(&log);
  form.Label5.UserClick();
  form.CB_Not1.UserClick();
  form.Label5.UserClick();
  form.SetObserver(nullptr);
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           // open
                           "FMain top 0 height 275",
                           "SB_Next top 245 height 25",
                           "SB_Prev top 245 height 25", "Label6 top 245 height 0",
                           "Panel3 top 158 height 81",
                           "GroupBox2 shown",
                           "Label5 caption Никогда не выбирать следующие навыки <<",
                           // never slot 1 checked
                           "CB_Not1 checked",
                           "GroupBox3 shown",
                           "Panel3 top 158 height 139",
                           "FMain top 0 height 333",
                           "SB_Prev top 303 height 25",
                           "SB_Next top 303 height 25", "Label6 top 303 height 0",
                           "CB_Disable_Skill_Type1 enabled",
                           "CB_Disable_Skill1 enabled",
                           // close, unchecking never slot 1 at its second step
                           "GroupBox2 hidden",
                           "CB_Not1 unchecked",
                           "FMain top 0 height 275",
                           "GroupBox3 hidden",
                           "Panel3 top 158 height 81",
                           "SB_Prev top 245 height 25",
                           "SB_Next top 245 height 25", "Label6 top 245 height 0",
                           "CB_Disable_Skill_Type1 disabled",
                           "CB_Disable_Skill1 disabled",
                           "SB_Next top 184 height 25",
                           "SB_Prev top 184 height 25", "Label6 top 184 height 0",
                           "FMain top 0 height 214",
                           "Panel3 top 158 height 20",
                           "Label5 caption Никогда не выбирать следующие навыки >>",
                       }));
}

TEST_F(SlotPanels, HoverTurnsTheLinkRedAndLeavingBlueAndNothingElse) {
  ToStep2();
  StepLog log;
  form.SetObserver(&log);
  form.Label5.UserMouseMove();
  // The second move over the link must add no line: the colour is already red, and the expected
  // list has it once.
  form.Label5.UserMouseMove();
  form.Label5.UserMouseLeave();
  form.SetObserver(nullptr);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Label5 colour " + std::to_string(clRed),
                                                 "Label5 colour " + std::to_string(clBlue)}));
}

TEST_F(SlotPanels, CheckingBeforeAnyComboChangeCutsFromTheDefaultPicture) {
  ToStep2();
  // Worked out apart from the form, straight from the default picture, so the slots are compared
  // with an independent result.
  const skills::TSkillTemplate fromDefault = TemplateOf(DefaultPicture());
  form.CB_Stop1.UserClick();
  form.Label5.UserClick();
  form.CB_Not1.UserClick();
  // Checks the first slot of each kind, as both must be switched on with the template of the
  // picture they show.
  for (const skills::TConditionSlot* slot : {&form.slots().stop(1), &form.slots().never(1)}) {
    EXPECT_TRUE(slot->active);
    EXPECT_EQ(slot->skillTemplate, fromDefault);
  }
  EXPECT_FALSE(form.slots().stop(2).active) << "a row shown is not a slot switched on";
  form.CB_Stop1.UserClick();
  EXPECT_FALSE(form.slots().stop(1).active);
  EXPECT_EQ(form.slots().stop(1).skillTemplate, fromDefault) << "unchecking keeps the template";
}

TEST_F(SlotPanels, AComboChangeLoadsTheIconForThePairAsItStands) {
  WriteIcons();
  ToStep2();
  form.CB_Stop1.UserClick();
  form.CB_Stop2.UserClick();
  bool shownInPass = false;
  services.onProcessMessages = [&] {
    // Evaluated inside the event-loop pass that the combo's handler runs. Checking the picture
    // afterwards would not show whether it was set before the pass or after it.
    shownInPass = SameImage(form.I_Skill2.picture(), ImageOf(IconPicture(14, 0)));
  };
  // Combo indexes start at 0 and skill numbers at 1, so index 13 selects skill 14. The level index
  // is used as it is.
  form.CB_Skill2.UserSelect(13);
  EXPECT_TRUE(shownInPass) << "the pass repaints the image with the new picture";
  EXPECT_EQ(form.slots().stop(2).skillTemplate, TemplateOf(IconPicture(14, 0)));

  form.CB_Skill_Type2.UserSelect(2);  // only the level
  // Changing just the level keeps the skill, so the pair is read from both combos and the icon is
  // loaded for 14 and 2.
  EXPECT_EQ(form.slots().stop(2).selection, (skills::TSkillRef{.skill = 14, .level = 2}));
  EXPECT_EQ(form.slots().stop(2).skillTemplate, TemplateOf(IconPicture(14, 2)));
  EXPECT_TRUE(SameImage(form.I_Skill2.picture(), ImageOf(IconPicture(14, 2))));
  EXPECT_TRUE(SameImage(form.I_Skill1.picture(), ImageOf(DefaultPicture())))
      << "each slot its own picture";
  EXPECT_TRUE(services.boxes.empty());

  // A check after unchecking cuts again from the icon last loaded.
  form.CB_Stop2.UserClick();
  // The click before this one switched the slot off and this one switches it on again. The
  // template must come from the icon for 14 and 2, not from the default picture as on a first
  // check.
  form.CB_Stop2.UserClick();
  EXPECT_EQ(form.slots().stop(2).skillTemplate, TemplateOf(IconPicture(14, 2)));
}

TEST_F(SlotPanels, AFailedLoadShowsTheErrorAndKeepsPictureAndTemplate) {
  ToStep2();  // no icon files at all
  form.Label5.UserClick();
  form.CB_Not1.UserClick();
  int passes = 0;
  services.onProcessMessages = [&] { ++passes; };
  // Index 4 is skill 5, which is why the error is expected to name 005.bmp.
  form.CB_Disable_Skill1.UserSelect(4);
  ASSERT_EQ(services.boxes.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix; the rest of the message holds a path that differs from run to run.
  EXPECT_EQ(services.boxes[0].rfind("error: Cannot open file \"", 0), 0u) << services.boxes[0];
  EXPECT_NE(services.boxes[0].find("005.bmp"), std::string::npos) << services.boxes[0];
  // The pass belongs to a successful load: with no new picture to paint, the handler must not run
  // one.
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(form.CB_Disable_Skill1.itemIndex(), 4) << "the combo keeps the new choice";
  EXPECT_TRUE(SameImage(form.I_Disable_Skill1.picture(), ImageOf(DefaultPicture())));
  EXPECT_EQ(form.slots().never(1).skillTemplate, TemplateOf(DefaultPicture()));
  EXPECT_TRUE(form.slots().never(1).active);
}

TEST_F(SlotPanels, BackAndNextKeepEveryRow) {
  WriteIcons();
  ToStep2();
  form.CB_Stop1.UserClick();
  form.CB_Skill1.UserSelect(6);
  form.Label5.UserClick();
  form.CB_Not1.UserClick();
  form.CB_Not2.UserClick();
  const std::vector<Row> rows = Rows();
  // Flattens the height, button place, link text and each row's boxes, combos and slot into one
  // string, so two moments compare in a single check. The rows hold references, so each call reads
  // fresh values.
  auto state = [&] {
    std::ostringstream out;
    out << form.height() << " " << form.SB_Next.top() << " " << form.Label5.caption();
    for (const Row& row : rows) {
      out << " " << row.group.visible() << row.box.checked() << row.level.itemIndex() << "/"
          << row.skill.itemIndex() << row.slot.active;
    }
    return out.str();
  };
  const std::string before = state();
  form.SB_Prev.UserClick();
  // Going back must leave the rows, the slots and even the window's height as they are, not merely
  // restore them on the way forward.
  EXPECT_EQ(state(), before);
  form.SB_Next.UserClick();
  EXPECT_EQ(state(), before);
  EXPECT_EQ(Violations(), "");
}

// The cell that shows `skill` on the first hero's screen after these choices
// ('1' the first offer, '2' the second), 0 when none does.
int CellShowing(const std::string& choices, training::Skill skill) {
  // Builds a separate simulated screen for hero 0 with the choices applied, so the expected answer
  // does not depend on the form or its recognition. Cells count from 1, which leaves 0 free to
  // mean not found.
  testing::HeroScreen screen(0, choices);
  for (int cell = 1; cell <= static_cast<int>(screen.SkillCount()); ++cell) {
    const training::Skill shown = screen.Cell(cell);
    // Both parts must match, because the same skill at another level is a different condition.
    if (shown.number == skill.number && shown.level == skill.level) return cell;
  }
  return 0;
}

// A slot switched on in a run's event-loop pass counts from the next path on.
TEST_F(SlotPanels, SlotsChangedDuringARunCountForTheLaterPaths) {
  WriteIcons();
  ToStep2();
  // Taken from the screen at the end of path RR, so at least that path is certain to show the
  // skill and be left out.
  const training::Skill never = testing::HeroScreen(0, "22").Cell(1);
  // The hook clears itself before its clicks because a combo change runs an event-loop pass of its
  // own, which would otherwise call the hook again.
  services.onProcessMessages = [&] {
    services.onProcessMessages = nullptr;  // in the pass after LL only
    form.Label5.UserClick();
    form.CB_Not1.UserClick();
    form.CB_Disable_Skill_Type1.UserSelect(never.level);
    // Back from a number that starts at 1 to a combo index that starts at 0.
    form.CB_Disable_Skill1.UserSelect(never.number - 1);
  };
  form.SB_Next.UserClick();
  // LL is expected whatever it shows: it has been written by the time the slot is switched on.
  std::vector<std::string> kept = {"Res\\LL.bmp"};
  for (const auto& [letters, choices] :
       {std::pair{"LR", "12"}, std::pair{"RL", "21"}, std::pair{"RR", "22"}}) {
    // In the path names L is choice 1 and R is choice 2. A path is expected only if its final
    // screen does not show the never skill.
    if (CellShowing(choices, never) == 0) kept.push_back(std::string("Res\\") + letters + ".bmp");
  }
  EXPECT_EQ(written, kept);
  // The expected list above is computed, so this states one result outright: RR must be missing.
  EXPECT_EQ(std::count(written.begin(), written.end(), "Res\\RR.bmp"), 0)
      << "RR shows the never skill";
  EXPECT_TRUE(services.boxes.empty());

  // Stop slot 1 on a skill of path LR, switched on in the next run's first pass.
  const training::Skill stop = testing::HeroScreen(0, "12").Cell(2);
  // The same one-time hook for a second run. Closing the never panel unchecks CB_Not1, so the
  // earlier condition can't hide LR, where the stop skill is.
  services.onProcessMessages = [&] {
    services.onProcessMessages = nullptr;
    form.Label5.UserClick();  // the never slot off again
    form.CB_Stop1.UserClick();
    form.CB_Skill_Type1.UserSelect(stop.level);
    form.CB_Skill1.UserSelect(stop.number - 1);
  };
  written.clear();
  form.SB_Next.UserClick();
  // The run ends at LR, the first path that meets the stop condition after it was switched on, so
  // RL and RR are never written.
  EXPECT_EQ(written, (std::vector<std::string>{"Res\\LL.bmp", "Res\\LR.bmp"}));
  EXPECT_EQ(services.boxes, (std::vector<std::string>{"message: " + texts::StopMessage(1, 2)}));
}

// The user's possible actions at random, from the start of step 2: after each
// one every invariant holds, and taking every step back, in any order, comes
// back to the start's geometry.
TEST_F(SlotPanels, RandomClicksKeepTheInvariantsAndUndoingReturnsToTheStart) {
  WriteIcons();
  ToStep2();
  // A fixed seed makes a failing sequence come up again on the next run with the same standard
  // library.
  std::mt19937 random(20261215);
  // Gives an index from 0 to count - 1. The count must not be 0, as the subtraction would wrap;
  // the action list always holds the link, and the undo loop stops before it would pick from an
  // empty list.
  auto pick = [&](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  const std::vector<Row> rows = Rows();
  for (int sequence = 0; sequence < 200; ++sequence) {
    std::ostringstream trail;
    for (int step = 0; step < 50; ++step) {
      // Everything the user can do now: each box of a shown row, the link, and
      // each combo of a checked slot.
      std::vector<std::function<void()>> actions;
      std::vector<std::string> names;
      actions.push_back([&] { form.Label5.UserClick(); });
      names.push_back("Label5");
      for (const Row& row : rows) {
        if (!row.group.visible()) continue;
        actions.push_back([&row] { row.box.UserClick(); });
        names.push_back(row.box.name());
        if (!row.box.checked()) continue;
        // Drawn for each checked row whether or not the action is then chosen. The values are
        // captured by copy, since they are gone by the time the action runs, while the row is
        // captured by reference to the vector outside the loop.
        const int level = static_cast<int>(pick(3));
        const int skill = static_cast<int>(pick(28));
        actions.push_back([&row, level] { row.level.UserSelect(level); });
        names.push_back(row.level.name() + "=" + std::to_string(level));
        actions.push_back([&row, skill] { row.skill.UserSelect(skill); });
        names.push_back(row.skill.name() + "=" + std::to_string(skill));
      }
      const std::size_t chosen = pick(actions.size());
      // Written before the action runs, so a failure's trail ends with the action that caused it.
      trail << names[chosen] << " ";
      actions[chosen]();
      ASSERT_EQ(Violations(), "") << "sequence " << sequence << ": " << trail.str();
    }
    for (const Row& row : rows) {
      // Unchecked rows are skipped: a slot never switched on still has an empty template, which
      // would not match its picture.
      if (row.box.checked()) {
        ASSERT_EQ(row.slot.skillTemplate, TemplateOf(row.slot.picture)) << row.name;
        ASSERT_TRUE(SameImage(row.image.picture(), ImageOf(row.slot.picture))) << row.name;
      }
    }
    // Undo: uncheck a checked box of a shown row, or close the open panel,
    // in random order, until nothing is left to undo.
    for (;;) {
      std::vector<std::function<void()>> undo;
      for (const Row& row : rows) {
        // Unchecking can cascade, so a box may already be off when its turn would come. The list
        // is rebuilt on each pass for that reason.
        if (row.group.visible() && row.box.checked()) undo.push_back([&row] { row.box.UserClick(); });
      }
      // Offered only while the panel is open, because the same click on a closed panel would open
      // it and the loop might not end.
      if (form.GroupBox2.visible()) undo.push_back([&] { form.Label5.UserClick(); });
      if (undo.empty()) break;
      undo[pick(undo.size())]();
      ASSERT_EQ(Violations(), "") << "undoing sequence " << sequence << ": " << trail.str();
    }
    // The form is not rebuilt between the 200 sequences. Each must therefore end at exactly 214
    // and 184, or the next one would start from a shifted window.
    ASSERT_EQ(form.height(), 214) << trail.str();
    ASSERT_EQ(form.SB_Prev.top(), 184) << trail.str();
    ASSERT_EQ(form.SB_Next.top(), 184) << trail.str();
  }
  // The text after the check is evaluated only on failure, when the list has at least one entry,
  // so front() is never called on an empty list.
  EXPECT_TRUE(services.boxes.empty()) << services.boxes.front();
}

}  // namespace
}  // namespace vetlomar::ui
