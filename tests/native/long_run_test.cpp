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
#include "tests/support/results_run.h"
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

// The event in a whole run's log at which the first level-up key of the
// `j`-th path driven (from 0) goes; of a run with `options`, as when it
// loses a key.
std::size_t FirstLevelUpOf(std::uint32_t j, const training::SimOptions& options = {}) {
  RunFolder folder("reference");
  Utility reference(folder.path(), options);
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

// The event in a whole run's log at which path `j`'s choice key of level-up
// `level` goes.
std::size_t ChoiceKeyOf(std::uint32_t j, int level) {
  RunFolder folder("reference");
  Utility reference(folder.path());
  reference.Run();
  const auto& log = reference.desktop.log();
  std::uint32_t released = 0;
  int levels = 0;
  for (std::size_t at = 0; at < log.size(); ++at) {
    if (log[at].op == training::SimOp::ReleaseCapture) {
      ++released;
      levels = 0;
    }
    if (released != j || log[at].op != training::SimOp::Key) continue;
    levels += log[at].a == 9;
    if (levels == level && (log[at].a == '1' || log[at].a == '2')) return at;
  }
  ADD_FAILURE() << "no path " << j;
  return 0;
}

// Key 2 of LRLR's second level-up never reaches the game, which takes the
// first offer (the game's log shows LLR driven); the run is cut short at
// LRRL, and goes on. At its end it drives LRLR again, and leaves what a whole
// run leaves: the index, the tree and the captures; its page says so, and
// its journal has no run to go on with.
TEST(LongRun, APathThatLostAKeyIsDrivenAgainAtTheEndOfTheRunThatGoesOn) {
  RunFolder whole("whole");
  Utility uninterrupted(whole.path());
  uninterrupted.Run();

  training::SimOptions lossy;
  lossy.loseKeyAtEvent = ChoiceKeyOf(5, 2);
  lossy.loseForegroundAtEvent = FirstLevelUpOf(6);
  RunFolder folder("mended");
  Utility utility(folder.path(), lossy);
  utility.Run();
  std::vector<std::string> first = PathsFrom(0, 4);
  first.push_back("LLR");
  EXPECT_EQ(Driven(utility.gameLog), first);

  const std::size_t logged = utility.gameLog.size();
  utility.services.boxes.clear();
  utility.Run();
  EXPECT_EQ(utility.services.boxes,
            std::vector<std::string>{"confirm: Продолжить прерванный прогон с пути LRRL (7 из 16)?"});
  std::vector<std::string> second = PathsFrom(6, 15);
  second.push_back("LRLR");
  EXPECT_EQ(Driven({utility.gameLog.begin() + static_cast<std::ptrdiff_t>(logged), utility.gameLog.end()}),
            second);

  FileTexts mended = folder.Res();
  FileTexts expected = whole.Res();
  const std::string page = mended["index.html"];
  EXPECT_NE(page.find("<li data-path=\"LRLR\">"), std::string::npos);
  EXPECT_NE(page.find("и теперь укладывается."), std::string::npos);
  for (const char* name : {"index.html", "run.ini"}) {
    mended.erase(name);
    expected.erase(name);
  }
  EXPECT_EQ(mended, expected);
  const auto journal = results::ParseJournal(ReadText(folder.path() / "Res/run.ini"));
  ASSERT_TRUE(journal.has_value());
  EXPECT_EQ(journal->lastFinished, 15u);
  EXPECT_EQ(journal->end, run::RunEnd::Completed);
}

// Key 2 of LRLR's second level-up never reaches the game, and the run is
// cut short (another window in front) as it drives LRLR again after its last
// path. The run that goes on asks so, drives LRLR again and nothing else,
// and leaves what a whole run leaves; its journal keeps the dialogs of the
// drive that took its key, not those of the first, which followed LLR.
TEST(LongRun, ARunCutShortWhileItDrivesAPathAgainGoesOnWithThatPath) {
  RunFolder whole("whole");
  Utility uninterrupted(whole.path());
  uninterrupted.Run();
  const auto wholeJournal = results::ParseJournal(ReadText(whole.path() / "Res/run.ini"));
  ASSERT_TRUE(wholeJournal.has_value());

  training::SimOptions lossy;
  lossy.loseKeyAtEvent = ChoiceKeyOf(5, 2);
  training::SimOptions cut = lossy;
  cut.loseForegroundAtEvent = FirstLevelUpOf(16, lossy);  // the 17th path driven: LRLR again
  RunFolder folder("cut");
  Utility utility(folder.path(), cut);
  utility.Run();
  EXPECT_EQ(utility.services.boxes, std::vector<std::string>{"message: Работа программы остановлена!"});
  const auto cutJournal = results::ParseJournal(ReadText(folder.path() / "Res/run.ini"));
  ASSERT_TRUE(cutJournal.has_value());
  EXPECT_EQ(cutJournal->lastFinished, 15u);
  EXPECT_EQ(cutJournal->end, run::RunEnd::ForegroundLost);
  EXPECT_NE(cutJournal->offers, wholeJournal->offers) << "LRLR read LL's dialogs";

  // At the next start the window offers to go on with it.
  Utility restarted(folder.path());
  restarted.form.CB_urov.UserSelect(0);
  restarted.form.RestoreCutShortRun();
  EXPECT_EQ(restarted.form.LevelCount(), 4);
  restarted.Run();
  EXPECT_EQ(restarted.services.boxes,
            std::vector<std::string>{"confirm: Продолжить прерванный прогон повторным проходом "
                                     "путей, которые не сошлись с остальными?"});
  EXPECT_EQ(Driven(restarted.gameLog), std::vector<std::string>{"LRLR"});
  const auto journal = results::ParseJournal(ReadText(folder.path() / "Res/run.ini"));
  ASSERT_TRUE(journal.has_value());
  EXPECT_EQ(journal->lastFinished, 15u);
  EXPECT_EQ(journal->end, run::RunEnd::Completed);
  EXPECT_EQ(journal->offers, wholeJournal->offers);

  FileTexts mended = folder.Res();
  FileTexts expected = whole.Res();
  EXPECT_NE(mended["index.html"].find("<li data-path=\"LRLR\">"), std::string::npos);
  for (const char* name : {"index.html", "run.ini"}) {
    mended.erase(name);
    expected.erase(name);
  }
  EXPECT_EQ(mended, expected);

  // Whole now: a further Next starts afresh, without the question.
  restarted.services.boxes.clear();
  restarted.Run();
  EXPECT_TRUE(restarted.services.boxes.empty());
  EXPECT_EQ(Driven(restarted.gameLog).size(), 17u);
}

// A run cut short after its last path, its check naming no path (Escape
// answered Yes there, say): there is nothing left to go on with, and Next
// starts a new run without asking.
TEST(LongRun, ARunCutShortAfterItsLastPathWithEveryPathFittingIsNotGoneOn) {
  RunFolder folder("fitting");
  Utility utility(folder.path());
  utility.Run();
  std::string journal = ReadText(folder.path() / "Res/run.ini");
  journal.replace(journal.find("ended=all-done"), 14, "ended=cancelled");
  folder.Write("Res/run.ini", {journal.begin(), journal.end()});
  ASSERT_EQ(results::ParseJournal(journal)->end, run::RunEnd::Cancelled);

  const std::size_t logged = utility.gameLog.size();
  utility.Run();
  EXPECT_TRUE(utility.services.boxes.empty());
  EXPECT_EQ(Driven({utility.gameLog.begin() + static_cast<std::ptrdiff_t>(logged), utility.gameLog.end()}),
            PathsFrom(0, 15));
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

// The index of a run cut short after six paths, damaged before the run goes
// on as a crash, a spreadsheet or the player would: each good line is kept,
// the damaged file kept beside it, and the paths without a good line are
// driven again; the journal is held to the index. Whatever the damage, the
// run ends with a whole run's index, tree and captures.
TEST(LongRun, ARunGoesOnFromWhatCanBeReadOfADamagedIndex) {
  RunFolder whole("whole");
  Utility uninterrupted(whole.path());
  uninterrupted.Run();
  const FileTexts wholeRes = whole.Res();
  const std::size_t cutAt = FirstLevelUpOf(6);

  // The index's lines: [0] the header, [1 + j] path j's, each with its CR LF.
  using Lines = std::vector<std::string>;
  const auto join = [](const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
  };
  const auto replaced = [](std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
      text.replace(at, what.size(), with);
    return text;
  };
  struct Case {
    const char* what;
    std::function<std::string(Lines)> damage;  // nothing comes back: the file is deleted
    std::uint32_t start;  // where the run goes on; 0: it starts afresh, asking nothing
    bool mended;          // the damaged file is kept beside it and the page says so
    const char* journalFinished = nullptr;  // the journal's finished= instead of 5
    // A folder held the index's name while the first run went, as a
    // spreadsheet holds the file: the journal kept the lines instead.
    bool heldDuringTheRun = false;
  };
  const Case cases[] = {
      {"the final CR LF taken off",
       [&](Lines l) { std::string t = join(l); return t.substr(0, t.size() - 2); }, 6, true},
      {"the last line cut short",
       [&](Lines l) { std::string t = join(l); return t.substr(0, t.size() - 12); }, 5, true},
      {"NULs over a line", [&](Lines l) { l[3] = std::string(l[3].size(), '\0'); return join(l); }, 2, true},
      {"a line of 1 MB", [&](Lines l) { l[2] += std::string(1 << 20, 'x') + "\r\n"; return join(l); }, 6, true},
      {"no byte-order mark", [&](Lines l) { return join(l).substr(3); }, 6, true},
      {"LF line ends", [&](Lines l) { return replaced(join(l), "\r\n", "\n"); }, 6, true},
      {"semicolons", [&](Lines l) { return replaced(join(l), ",", ";"); }, 6, true},
      {"a negative path number", [&](Lines l) { l[4] = replaced(l[4], ",3,", ",-3,"); return join(l); }, 3, true},
      {"the file deleted", [&](Lines) { return std::string(); }, 0, false},
      {"a line twice", [&](Lines l) { l.insert(l.begin() + 3, l[3]); return join(l); }, 6, true},
      {"lines out of order", [&](Lines l) { std::swap(l[2], l[5]); return join(l); }, 6, true},
      {"the journal past the index", [&](Lines l) { return join(l); }, 6, false, "finished=10"},
      {"the index held while the run went", [&](Lines) { return std::string(); }, 6, false, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    training::SimOptions cut;
    cut.loseForegroundAtEvent = cutAt;
    RunFolder folder("damaged");
    Utility utility(folder.path(), cut);
    if (c.heldDuringTheRun) std::filesystem::create_directories(folder.path() / "Res/index.csv");
    utility.Run();
    ASSERT_EQ(Driven(utility.gameLog), PathsFrom(0, 5));
    if (c.heldDuringTheRun) {
      std::filesystem::remove(folder.path() / "Res/index.csv");
      EXPECT_EQ(results::ParseJournal(ReadText(folder.path() / "Res/run.ini"))->lines.size(), 6u);
      folder.Write("Res/index.csv", {});
    }
    Lines lines;
    for (const std::string& line : testing::LinesOf(ReadText(folder.path() / "Res/index.csv")))
      lines.push_back(line + "\n");
    ASSERT_EQ(lines.size(), c.heldDuringTheRun ? 0u : 7u);
    const std::string damaged = c.damage(lines);
    if (damaged.empty()) {
      std::filesystem::remove(folder.path() / "Res/index.csv");
    } else {
      folder.Write("Res/index.csv", {damaged.begin(), damaged.end()});
    }
    if (c.journalFinished) {
      const std::string journal =
          replaced(ReadText(folder.path() / "Res/run.ini"), "finished=5", c.journalFinished);
      folder.Write("Res/run.ini", {journal.begin(), journal.end()});
    }

    utility.services.boxes.clear();
    const std::size_t logged = utility.gameLog.size();
    utility.Run();
    const std::vector<std::string> second(utility.gameLog.begin() + static_cast<std::ptrdiff_t>(logged),
                                          utility.gameLog.end());
    EXPECT_EQ(Driven(second), PathsFrom(static_cast<int>(c.start), 15));
    const std::string question = "confirm: Продолжить прерванный прогон с пути " +
                                 run::LetterForm(run::BitForm(c.start, 4)) + " (" +
                                 std::to_string(c.start + 1) + " из 16)?";
    EXPECT_EQ(utility.services.boxes,
              c.start == 0 ? std::vector<std::string>{} : std::vector<std::string>{question});
    FileTexts res = folder.Res();
    EXPECT_EQ(res["index.csv"], wholeRes.at("index.csv"));
    EXPECT_EQ(res["tree.csv"], wholeRes.at("tree.csv"));
    for (const auto& [name, text] : wholeRes)
      if (name.ends_with(".bmp")) {
        EXPECT_EQ(res[name], text) << name;
      }
    EXPECT_EQ(res.count("index.csv.damaged-1"), c.mended ? 1u : 0u);
    if (c.mended) {
      EXPECT_EQ(res["index.csv.damaged-1"], damaged);
    }
    EXPECT_EQ(res["index.html"].find("id=\"index-mended\"") != std::string::npos, c.mended);
  }
}

// At the start, a journal of a run cut short sets step 2 to that run's
// settings and slots, so that Next asks to go on with it: after a restart
// the player enters nothing again. A whole run's journal changes nothing.
TEST(LongRun, TheSettingsOfARunCutShortAreRestoredAtTheStart) {
  training::SimOptions cut;
  cut.loseForegroundAtEvent = 400;
  RunFolder folder("restored");
  {
    Utility utility(folder.path(), cut);
    utility.form.CB_urov.UserSelect(2);  // N = 3
    utility.form.CB_hero.UserSelect(2);
    utility.form.RG_Size.UserSelect(1);
    utility.form.CB_Stop1.UserClick();
    utility.form.CB_Skill_Type1.UserSelect(2);
    utility.form.CB_Skill1.UserSelect(27);  // First Aid Expert
    utility.form.Label5Click();
    utility.form.CB_Not1.UserClick();
    utility.form.CB_Disable_Skill1.UserSelect(26);
    utility.Run();
  }
  const auto journal = results::ParseJournal(ReadText(folder.path() / "Res/run.ini"));
  ASSERT_TRUE(journal.has_value());
  ASSERT_EQ(journal->end, run::RunEnd::ForegroundLost);
  ASSERT_TRUE(journal->lastFinished.has_value());
  const std::uint32_t next = *journal->lastFinished + 1;
  ASSERT_LT(next, 8u);

  Utility restarted(folder.path());
  restarted.form.RestoreCutShortRun();
  EXPECT_EQ(restarted.form.LevelCount(), 3);
  EXPECT_EQ(restarted.form.HeroIndex(), 2);
  EXPECT_EQ(restarted.form.MapSizeIndex(), 1);
  EXPECT_TRUE(restarted.form.CB_Stop1.checked());
  EXPECT_TRUE(restarted.form.CB_Not1.checked());
  EXPECT_TRUE(restarted.form.GroupBox2.visible());
  EXPECT_EQ(results::SlotStatesOf(restarted.form.slots()), journal->slots);
  restarted.Run();
  ASSERT_FALSE(restarted.services.boxes.empty());
  EXPECT_EQ(restarted.services.boxes.front(),
            "confirm: Продолжить прерванный прогон с пути " +
                run::LetterForm(run::BitForm(next, 3)) + " (" + std::to_string(next + 1) + " из 8)?");
  ASSERT_FALSE(Driven(restarted.gameLog).empty());
  EXPECT_EQ(Driven(restarted.gameLog).front(), run::LetterForm(run::BitForm(next, 3)));

  Utility afterAWholeRun(folder.path());
  afterAWholeRun.form.RestoreCutShortRun();
  EXPECT_EQ(afterAWholeRun.form.LevelCount(), 4) << "as the window was";
  EXPECT_EQ(afterAWholeRun.form.HeroIndex(), 0);
}

}  // namespace
}  // namespace vetlomar::ui
