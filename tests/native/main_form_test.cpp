// The main window's handlers over fake platform services and the simulated
// desktop: start-up, the two steps, the settings a run reads, the menu's
// commands, with runs that really drive the simulated game.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_driver.h"
#include "tests/support/main_form_fixture.h"
#include "ui/control_ids.h"

namespace vetlomar::ui {
namespace {

using testing::FakeFormServices;
using testing::FakeSound;
using testing::kAllFourPaths;

class MainForm : public testing::MainFormFixture {};

struct StartCase {
  const char* what;
  std::optional<std::string> soundError;
  bool hotKeyFree;
  bool started;
  std::vector<std::string> calls;
};

class StartUp : public MainForm, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUp, OpensTheSoundThenRegistersTheHotKey) {
  const StartCase& c = GetParam();
  sound.openError = c.soundError;
  services.hotKeyFree = c.hotKeyFree;
  EXPECT_EQ(form.Start(), c.started);
  EXPECT_EQ(sound.opened, "Blip.wav");
  EXPECT_EQ(services.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartUp,
    ::testing::Values(
        StartCase{"all_well", std::nullopt, true, true, {"register 1"}},
        StartCase{"hot_key_taken",
                  std::nullopt,
                  false,
                  true,
                  {"register 1", "message: Unable to assign <Ctrl>+Q as hotkey."}},
        // No hot key is asked for when the program cannot start.
        StartCase{"no_sound", "Cannot open \"Blip.wav\".", true, false,
                  {"error: Cannot open \"Blip.wav\"."}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MainForm, NextAtStep1OnlySwitchesToStep2) {
  const std::string before = Snapshot();
  form.SB_Next.UserClick();
  EXPECT_EQ(form.caption(), "Vetlomar: Шаг 2");
  EXPECT_FALSE(form.Panel1.visible());
  EXPECT_TRUE(form.SB_Prev.enabled());
  EXPECT_TRUE(form.SB_Next.enabled());
  EXPECT_TRUE(form.Panel2.visible());
  EXPECT_TRUE(form.Panel3.visible());
  EXPECT_TRUE(form.Label5.visible());
  EXPECT_EQ(form.Panel2.top(), 0);
  EXPECT_EQ(form.Panel3.top(), 158) << "Panel3 comes directly below Panel2";
  EXPECT_EQ(form.Panel3.height(), 20);
  EXPECT_EQ(form.height(), 214);
  EXPECT_EQ(form.SB_Next.top(), 184);
  EXPECT_TRUE(desktop.log().empty()) << "no run starts";
  EXPECT_TRUE(services.calls.empty());
  EXPECT_TRUE(written.empty());
  EXPECT_NE(Snapshot(), before);
}

TEST_F(MainForm, BackReturnsToStep1AndDoesNothingThere) {
  const std::string step1 = Snapshot();
  form.SB_PrevClick();  // an event at step 1, although the button is disabled there
  EXPECT_EQ(Snapshot(), step1);

  ToStep2();
  form.SB_Prev.UserClick();
  EXPECT_EQ(form.caption(), "Vetlomar: Шаг 1");
  EXPECT_FALSE(form.SB_Prev.enabled());
  EXPECT_TRUE(form.Panel1.visible());
  EXPECT_FALSE(form.Panel2.visible());
  EXPECT_FALSE(form.Panel3.visible());
  EXPECT_TRUE(form.Label5.visible()) << "Label5 stays shown once the first Next showed it";
}

TEST_F(MainForm, BackThenNextChangesNothingElse) {
  ToStep2();
  form.CB_hero.UserSelect(4);
  form.CB_urov.UserSelect(9);
  form.CB_HV.UserSelect(1);
  form.RG_Size.UserSelect(0);
  // What a grown stop row does to the window.
  form.Panel2.SetHeight(216);
  form.SetClientSize(582, 272);
  form.SB_Prev.SetTop(242);
  form.SB_Next.SetTop(242);
  const std::string step2 = Snapshot();

  form.SB_Prev.UserClick();
  EXPECT_EQ(form.height(), 272) << "step 1 at the height step 2 had";
  EXPECT_EQ(form.Panel1.top(), 0);
  EXPECT_EQ(form.SB_Next.top(), 242);
  form.SB_Next.UserClick();
  EXPECT_EQ(Snapshot(), step2);
  EXPECT_EQ(form.Panel3.top(), 216);
  EXPECT_TRUE(desktop.log().empty());
}

TEST_F(MainForm, UntouchedControlsGiveTheDefaultSettings) {
  EXPECT_EQ(form.LevelCount(), 2);
  EXPECT_EQ(form.HeroIndex(), 0);
  EXPECT_EQ(form.WindowTitle(), "Герои Меча и Магии III");
  EXPECT_EQ(form.MapSizeIndex(), 3);
}

TEST_F(MainForm, SettingsFollowTheUsersChoices) {
  form.CB_hero.UserSelect(7);
  form.CB_urov.UserSelect(19);
  form.CB_HV.UserSelect(1);
  form.RG_Size.UserSelect(0);
  EXPECT_EQ(form.LevelCount(), 20);
  EXPECT_EQ(form.HeroIndex(), 7);
  EXPECT_EQ(form.WindowTitle(), "Heroes of Might and Magic III");
  EXPECT_EQ(form.MapSizeIndex(), 0);
}

TEST_F(MainForm, NextAtStep2RunsWithTheControlsAndEndsWithTheSound) {
  ASSERT_TRUE(form.Start());
  services.calls.clear();
  ToStep2();
  std::vector<bool> nextEnabledInPasses;
  services.onProcessMessages = [&] {
    nextEnabledInPasses.push_back(form.SB_Next.enabled());
    EXPECT_TRUE(form.runInProgress());
  };
  form.SB_Next.UserClick();
  EXPECT_EQ(written, kAllFourPaths);
  EXPECT_EQ(services.passes, 4) << "one event-loop pass per written file";
  EXPECT_EQ(nextEnabledInPasses, std::vector<bool>(4, false));
  EXPECT_TRUE(form.SB_Next.enabled());
  EXPECT_FALSE(form.runInProgress());
  EXPECT_EQ(sound.plays, 1);
  EXPECT_TRUE(services.calls.empty()) << services.calls.front();
  EXPECT_EQ(form.caption(), "Vetlomar: Шаг 2");
}

TEST_F(MainForm, AChoiceChangedDuringARunCountsForTheLaterPaths) {
  ToStep2();
  form.CB_urov.UserSelect(0);  // N = 1
  form.SB_Next.UserClick();
  EXPECT_EQ(written, (std::vector<std::string>{"Res\\L.bmp", "Res\\R.bmp"}));
}

TEST_F(MainForm, NoGameWindowIsReportedAndNextComesBack) {
  form.CB_HV.UserSelect(1);  // the simulated game has the Russian title
  ToStep2();
  form.SB_Next.UserClick();
  EXPECT_EQ(services.calls, (std::vector<std::string>{"message: Не найдено окно Героев 3!"}));
  EXPECT_TRUE(form.SB_Next.enabled());
  EXPECT_TRUE(written.empty());
}

TEST_F(MainForm, AboutBoxTellsTheVersionInLinesSeparatedByCarriageReturns) {
  form.MainMenu1.UserCommand(ids::kN1);
  ASSERT_EQ(services.calls.size(), 1u);
  const std::string text = services.calls[0].substr(std::string("message: ").size());
  std::vector<std::string> lines;
  std::string line;
  for (const char ch : text) {
    ASSERT_NE(ch, '\n');
    if (ch == '\r') {
      lines.push_back(line);
      line.clear();
    } else {
      line += ch;
    }
  }
  lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Vetlomar. Version 1.3.1.0");
  EXPECT_EQ(lines[1], "");
  EXPECT_FALSE(lines[2].empty());
  EXPECT_EQ(lines[3], "");
  // No address that leads nowhere: the guide beside the program.
  EXPECT_EQ(lines[4], "Руководство: ПРОЧТИ.txt рядом с vetlomar.exe.");
}

// Fast mode is off at the start; its command turns it on and off, and says
// which in its own text (a menu bar shows no check mark), shown anew each
// time, in the window's language.
TEST_F(MainForm, TheFastModeCommandSaysItsState) {
  int shown = 0;
  form.MainMenu1.onCaptionsChanged = [&] { ++shown; };
  EXPECT_FALSE(form.FastMode1.checked);
  EXPECT_EQ(form.FastMode1.caption, "Быстрый прогон: выкл");
  form.MainMenu1.UserCommand(ids::kFastMode1);
  EXPECT_TRUE(form.FastMode1.checked);
  EXPECT_EQ(form.FastMode1.caption, "Быстрый прогон: вкл");
  form.MainMenu1.UserCommand(ids::kLanguage1);
  EXPECT_EQ(form.FastMode1.caption, "Fast run: on");
  form.MainMenu1.UserCommand(ids::kFastMode1);
  EXPECT_FALSE(form.FastMode1.checked);
  EXPECT_EQ(form.FastMode1.caption, "Fast run: off");
  EXPECT_EQ(shown, 3);
}

// The results command opens the page where it is, says so where it is not,
// and when the system cannot open it says so with the page's full path, for
// the player to open it himself.
TEST_F(MainForm, ResultsOpensThePageOrSaysThereIsNoneYet) {
  form.MainMenu1.UserCommand(ids::kResults1);
  EXPECT_EQ(services.boxes, std::vector<std::string>{std::string("message: ") + kNoResultsText});

  services.existing.insert("Res\\index.html");
  services.boxes.clear();
  form.MainMenu1.UserCommand(ids::kResults1);
  EXPECT_EQ(services.calls.back(), "open Res\\index.html");
  EXPECT_TRUE(services.boxes.empty());

  services.openError = "Z:\\games\\Vetlomar\\Res\\index.html";
  form.MainMenu1.UserCommand(ids::kResults1);
  EXPECT_EQ(services.boxes, std::vector<std::string>{
                                "error: Не удалось открыть страницу результатов в браузере. "
                                "Откройте её в браузере сами:\n\nZ:\\games\\Vetlomar\\Res\\index.html"});
}

}  // namespace
}  // namespace vetlomar::ui
