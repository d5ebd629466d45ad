// Long runs through the main window on the simulated desktop, with real
// files on disk: a run cut short goes on where it was and leaves what an
// uninterrupted run leaves, in either mode; a changed setting or slot, or No
// to the question, starts afresh; and every end of a run reaches the journal.
// The window, the journal and the run driver together.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "results/run_journal.h"
#include "run/run_driver.h"
#include "tests/support/utility_folder.h"
#include "training/simulated_desktop.h"
#include "ui/control_ids.h"
#include "ui/main_form.h"

namespace vetlomar::ui {
namespace {

using testing::Driven;
using testing::FileTexts;
using testing::PathsFrom;
using testing::ReadText;
using testing::RunFolder;
using testing::Utility;

// The event in a whole run's log at which path `j`'s first level-up key goes.
std::size_t FirstLevelUpOf(std::uint32_t j) {
  RunFolder folder("reference");
  Utility reference(folder.path());
  reference.Run();
  const auto& log = reference.desktop.log();
  std::uint32_t released = 0;
  for (std::size_t at = 0; at < log.size(); ++at) {
    released += log[at].op == training::SimOp::ReleaseCapture;
    if (released == j && log[at].op == training::SimOp::Key && log[at].a == 9) return at;
  }
  ADD_FAILURE() << "no path " << j;
  return 0;
}

TEST(LongRun, ARunCutShortGoesOnWhereItWasAndLeavesWhatAWholeRunLeaves) {
  RunFolder whole("whole");
  Utility uninterrupted(whole.path());
  uninterrupted.Run();
  ASSERT_EQ(Driven(uninterrupted.gameLog), PathsFrom(0, 15));

  training::SimOptions cut;
  cut.loseForegroundAtEvent = FirstLevelUpOf(6);
  RunFolder folder("resumed");
  Utility utility(folder.path(), cut);
  utility.Run();
  EXPECT_EQ(utility.services.boxes, std::vector<std::string>{"message: Работа программы остановлена!"});
  EXPECT_EQ(Driven(utility.gameLog), PathsFrom(0, 5));
  const auto journal = results::ParseJournal(ReadText(folder.path() / "Res/run.ini"));
  ASSERT_TRUE(journal.has_value());
  EXPECT_EQ(journal->lastFinished, 5u);
  EXPECT_EQ(journal->end, run::RunEnd::ForegroundLost);

  const std::size_t logged = utility.gameLog.size();
  utility.services.boxes.clear();
  utility.Run();
  EXPECT_EQ(utility.services.boxes,
            std::vector<std::string>{"confirm: Продолжить прерванный прогон с пути LRRL (7 из 16)?"});
  const std::vector<std::string> second(utility.gameLog.begin() + static_cast<std::ptrdiff_t>(logged),
                                        utility.gameLog.end());
  EXPECT_EQ(Driven(second), PathsFrom(6, 15));
  EXPECT_EQ(folder.Res(), whole.Res());
}

// Fast mode drives the L path of each last pair; a fast run cut short goes
// on fast though the menu's mode is off by then, and its index is a full
// run's, the derived paths' results aside.
TEST(LongRun, AFastRunCutShortGoesOnFastWhateverTheMenuSaysNow) {
  RunFolder whole("whole");
  Utility uninterrupted(whole.path());
  uninterrupted.Run();

  training::SimOptions cut;
  cut.loseForegroundAtEvent = FirstLevelUpOf(3);  // the fourth path driven, LRRL
  RunFolder folder("fast");
  Utility utility(folder.path(), cut);
  utility.form.MainMenu1.UserCommand(ids::kFastMode1);
  utility.Run();
  EXPECT_EQ(Driven(utility.gameLog), (std::vector<std::string>{"LLLL", "LLRL", "LRLL"}));
  const auto journal = results::ParseJournal(ReadText(folder.path() / "Res/run.ini"));
  ASSERT_TRUE(journal.has_value());
  EXPECT_EQ(journal->lastFinished, 5u) << "LRLR, derived";
  EXPECT_TRUE(journal->fast);

  utility.form.MainMenu1.UserCommand(ids::kFastMode1);
  ASSERT_FALSE(utility.form.FastMode1.checked);
  const std::size_t logged = utility.gameLog.size();
  utility.services.boxes.clear();
  utility.Run();
  EXPECT_EQ(utility.services.boxes,
            std::vector<std::string>{"confirm: Продолжить прерванный прогон с пути LRRL (4 из 8)?"})
      << "counted in paths driven";
  const std::vector<std::string> second(utility.gameLog.begin() + static_cast<std::ptrdiff_t>(logged),
                                        utility.gameLog.end());
  EXPECT_EQ(Driven(second), (std::vector<std::string>{"LRRL", "RLLL", "RLRL", "RRLL", "RRRL"}));
  std::string index = ReadText(folder.path() / "Res/index.csv");
  for (std::size_t at; (at = index.find(",derived,")) != std::string::npos;) index.replace(at, 9, ",kept,");
  EXPECT_EQ(index, whole.Res()["index.csv"]);
  EXPECT_EQ(folder.Res()["tree.csv"], whole.Res()["tree.csv"]);
}

// A journal of other settings or other slots is of another run: the next
// run starts at the first path, and asks nothing.
TEST(LongRun, AChangedSettingOrSlotStartsFromTheFirstPathWithoutAsking) {
  const std::size_t cutAt = FirstLevelUpOf(2);
  struct Case {
    const char* what;
    std::function<void(TFMain&)> change;
  };
  const Case cases[] = {
      {"the hero", [](TFMain& f) { f.CB_hero.UserSelect(1); }},
      {"N", [](TFMain& f) { f.CB_urov.UserSelect(2); }},
      {"the map size", [](TFMain& f) { f.RG_Size.UserSelect(1); }},
      {"the title", [](TFMain& f) { f.CB_HV.UserSelect(1); }},
      {"a stop slot", [](TFMain& f) { f.CB_Stop1.UserClick(); }},
  };
  for (const Case& c : cases) {
    training::SimOptions cut;
    cut.loseForegroundAtEvent = cutAt;
    cut.gameTitle = game::kRussianGameTitle;
    RunFolder folder("changed");
    Utility utility(folder.path(), cut);
    utility.Run();
    ASSERT_EQ(Driven(utility.gameLog).size(), 2u) << c.what;
    c.change(utility.form);
    utility.services.boxes.clear();
    const std::size_t logged = utility.gameLog.size();
    utility.Run();
    for (const std::string& box : utility.services.boxes)
      EXPECT_EQ(box.rfind("confirm:", 0), std::string::npos) << c.what << ": " << box;
    const std::vector<std::string> second(utility.gameLog.begin() + static_cast<std::ptrdiff_t>(logged),
                                          utility.gameLog.end());
    if (c.what != std::string("the title")) {
      ASSERT_FALSE(Driven(second).empty()) << c.what;
      EXPECT_EQ(Driven(second).front(), std::string(utility.form.LevelCount(), 'L')) << c.what;
    }
  }
}

// No answers Yes to nothing: the run starts afresh at the first path.
TEST(LongRun, NoToTheQuestionStartsAFreshRun) {
  training::SimOptions cut;
  cut.loseForegroundAtEvent = FirstLevelUpOf(3);
  RunFolder folder("fresh");
  Utility utility(folder.path(), cut);
  utility.Run();
  const std::size_t logged = utility.gameLog.size();
  utility.Run(false);
  const std::vector<std::string> second(utility.gameLog.begin() + static_cast<std::ptrdiff_t>(logged),
                                        utility.gameLog.end());
  EXPECT_EQ(Driven(second), PathsFrom(0, 15));
  const auto journal = results::ParseJournal(ReadText(folder.path() / "Res/run.ini"));
  ASSERT_TRUE(journal.has_value());
  EXPECT_EQ(journal->end, run::RunEnd::Completed);
}

// Icon files that are not the game's name no cell of the first path: the run
// asks, and No ends it as a cancel does, with that path's file and line. The
// run that goes on from there asks again at the first path it decides, and
// Yes drives the rest.
TEST(LongRun, AFirstPathShowingNoSkillAsksOnceInEachRun) {
  RunFolder folder("foreign");
  testing::WriteIconFilesInOtherColours(folder);
  Utility utility(folder.path());
  const std::string question = std::string("confirm: ") + run::kNoSkillQuestion;
  utility.Run(false);
  EXPECT_EQ(utility.services.boxes,
            (std::vector<std::string>{question, "message: Program was cancelled!"}));
  EXPECT_EQ(Driven(utility.gameLog), PathsFrom(0, 0));
  const FileTexts cut = folder.Res();
  std::vector<std::string> names;
  for (const auto& [name, text] : cut) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"LLLL.bmp", "index.csv", "index.html", "run.ini", "tree.csv"}));
  EXPECT_NE(cut.at("index.csv").find("\r\nLLLL,0,kept,,,,,,,,,\r\n"), std::string::npos)
      << cut.at("index.csv");

  utility.services.boxes.clear();
  const std::size_t logged = utility.gameLog.size();
  utility.Run(true);
  EXPECT_EQ(utility.services.boxes,
            (std::vector<std::string>{"confirm: Продолжить прерванный прогон с пути LLLR (2 из 16)?",
                                      question}));
  const std::vector<std::string> second(utility.gameLog.begin() + static_cast<std::ptrdiff_t>(logged),
                                        utility.gameLog.end());
  EXPECT_EQ(Driven(second), PathsFrom(1, 15));
  EXPECT_EQ(folder.Files("Res").size(), 16u + 4u);
}

// Whatever fails inside a run, of whatever type, ends it through its one end:
// here memory runs out at the third path's capture. The error box says so,
// the journal records the end after the two paths finished, the caption and
// the task bar are plain again, and Next is enabled.
TEST(LongRun, AFailureOfAnyKindInsideARunEndsItThroughItsOneEnd) {
  training::SimOptions failing;
  failing.failingOperation = training::SimOp::CreateCapture;
  failing.failWithBadAlloc = true;
  failing.failingAfter = 2;
  RunFolder folder("failing");
  Utility utility(folder.path(), failing);
  EXPECT_NO_THROW(utility.Run());
  EXPECT_EQ(utility.services.boxes, std::vector<std::string>{"error: std::bad_alloc"});
  const auto journal = results::ParseJournal(ReadText(folder.path() / "Res/run.ini"));
  ASSERT_TRUE(journal.has_value());
  EXPECT_EQ(journal->lastFinished, 1u);
  EXPECT_EQ(journal->end, run::RunEnd::Failed);
  EXPECT_EQ(utility.form.caption(), "Vetlomar: Шаг 2");
  ASSERT_FALSE(utility.services.taskbar.empty());
  EXPECT_EQ(utility.services.taskbar.back(), "none 0/0");
  EXPECT_TRUE(utility.form.SB_Next.enabled());
  EXPECT_FALSE(utility.form.runInProgress());
  EXPECT_EQ(utility.desktop.heldDcs(), 0u);
  EXPECT_EQ(utility.desktop.heldCaptures(), 0u);
}

}  // namespace
}  // namespace vetlomar::ui
