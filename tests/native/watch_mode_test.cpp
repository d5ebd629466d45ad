// Watching the game, as the window offers it: the menu command that says its
// state, the choice kept in vetlomar.ini across starts, the estimate's words,
// and the mode a run keeps in its journal and names on its page, taken back
// by a run that goes on where a watched one was cut short.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "results/run_journal.h"
#include "tests/support/utility_folder.h"
#include "texts/language_setting.h"
#include "training/simulated_desktop.h"
#include "ui/control_ids.h"
#include "ui/main_form.h"

namespace vetlomar::ui {
namespace {

using testing::ReadText;
using testing::RunFolder;
using testing::Utility;

std::string Setting(const RunFolder& folder) {
  return ReadText(folder.path() / texts::kLanguageSettingFile);
}

void Watch(Utility& utility) { utility.form.MainMenu1.UserCommand(ids::kWatchMode1); }

// Off at the first start; each click turns it over in the command's text and
// the estimate's, shows the menu anew and keeps the choice, beside the
// language's, for the next start.
TEST(WatchMode, TheCommandSaysItsStateAndTheNextStartRestoresIt) {
  RunFolder folder("watch-command");
  {
    Utility utility(folder.path());  // N = 4, the small map
    TFMain& form = utility.form;
    int shown = 0;
    form.MainMenu1.onCaptionsChanged = [&] { ++shown; };
    EXPECT_FALSE(form.WatchMode1.checked);
    EXPECT_EQ(form.WatchMode1.caption, "Следить за игрой: ждать не дольше, чем нужно: выкл");
    EXPECT_EQ(form.Label8.caption(), "16 путей, около 1 мин 50 с");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / texts::kLanguageSettingFile))
        << "nothing written before a choice";

    Watch(utility);
    EXPECT_TRUE(form.WatchMode1.checked);
    EXPECT_EQ(form.WatchMode1.caption, "Следить за игрой: ждать не дольше, чем нужно: вкл");
    EXPECT_EQ(form.Label8.caption(), "16 путей, около 1 мин 50 с без слежения");
    EXPECT_EQ(Setting(folder), "[Vetlomar]\r\nWatch=1\r\n");
    form.MainMenu1.UserCommand(ids::kLanguage1);
    EXPECT_EQ(form.WatchMode1.caption, "Watch the game: wait no longer than needed: on");
    EXPECT_EQ(form.Label8.caption(), "16 paths, about 1 min 50 s without watching");
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(utility.services.boxes.empty());
  }
  EXPECT_EQ(Setting(folder), "[Vetlomar]\r\nLanguage=en\r\nWatch=1\r\n");
  Utility restarted(folder.path());
  EXPECT_TRUE(restarted.form.WatchMode1.checked);
  EXPECT_EQ(restarted.form.WatchMode1.caption, "Watch the game: wait no longer than needed: on");
  EXPECT_EQ(restarted.form.Label8.caption(), "16 paths, about 1 min 50 s without watching");
  Watch(restarted);
  EXPECT_EQ(restarted.form.WatchMode1.caption, "Watch the game: wait no longer than needed: off");
  EXPECT_EQ(restarted.form.Label8.caption(), "16 paths, about 1 min 50 s");
  EXPECT_EQ(Setting(folder), "[Vetlomar]\r\nLanguage=en\r\nWatch=0\r\n");
  EXPECT_FALSE(Utility(folder.path()).form.WatchMode1.checked);
}

// A file that cannot be replaced: the error box says why, and the window
// watches all the same until the program ends.
TEST(WatchMode, AChoiceThatCannotBeKeptIsToldAndStillMade) {
  RunFolder folder("watch-unkept");
  std::filesystem::create_directories(folder.path() / texts::kLanguageSettingFile);
  Utility utility(folder.path());
  EXPECT_FALSE(utility.form.WatchMode1.checked);
  Watch(utility);
  EXPECT_TRUE(utility.form.WatchMode1.checked);
  ASSERT_EQ(utility.services.boxes.size(), 1u);
  EXPECT_TRUE(utility.services.boxes[0].starts_with("error: Cannot create file \""))
      << utility.services.boxes[0];
}

// The run takes the mode the menu shows at its start: its journal keeps it
// and its page's header names it.
TEST(WatchMode, ARunKeepsTheModeInItsJournalAndNamesItOnItsPage) {
  for (const bool watch : {false, true}) {
    SCOPED_TRACE(watch);
    RunFolder folder("watch-run");
    Utility utility(folder.path());
    utility.form.CB_urov.UserSelect(1);  // N = 2
    if (watch) Watch(utility);
    utility.Run();
    const auto journal = results::ParseJournal(ReadText(folder.path() / "Res/run.ini"));
    ASSERT_TRUE(journal.has_value());
    EXPECT_EQ(journal->end, run::RunEnd::Completed);
    EXPECT_EQ(journal->watch, watch);
    const std::string page = ReadText(folder.path() / "Res/index.html");
    EXPECT_EQ(page.find("<dd>полный: пройден каждый путь; следя за игрой</dd>") != std::string::npos,
              watch);
  }
}

// A run cut short goes on in the mode it started in, whatever the menu
// says by then.
TEST(WatchMode, ARunThatGoesOnTakesTheModeOfTheRunCutShort) {
  for (const bool watch : {false, true}) {
    SCOPED_TRACE(watch);
    training::SimOptions cut;
    // A few paths in: watching reads the window more often, so its paths
    // take more events.
    cut.loseForegroundAtEvent = watch ? 2500 : 400;
    RunFolder folder("watch-resumed");
    Utility utility(folder.path(), cut);
    if (watch) Watch(utility);
    utility.Run();
    const auto first = results::ParseJournal(ReadText(folder.path() / "Res/run.ini"));
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->end, run::RunEnd::ForegroundLost);
    ASSERT_TRUE(first->lastFinished.has_value());
    EXPECT_EQ(first->watch, watch);

    Watch(utility);
    ASSERT_NE(utility.form.WatchMode1.checked, watch);
    utility.services.boxes.clear();
    utility.Run();
    ASSERT_EQ(utility.services.boxes.size(), 1u);
    EXPECT_TRUE(utility.services.boxes[0].starts_with("confirm: Продолжить прерванный прогон"))
        << utility.services.boxes[0];
    const auto resumed = results::ParseJournal(ReadText(folder.path() / "Res/run.ini"));
    ASSERT_TRUE(resumed.has_value());
    EXPECT_EQ(resumed->end, run::RunEnd::Completed);
    EXPECT_EQ(resumed->watch, watch);
    EXPECT_EQ(ReadText(folder.path() / "Res/index.html").find("следя за игрой") != std::string::npos,
              watch);
  }
}

}  // namespace
}  // namespace vetlomar::ui
