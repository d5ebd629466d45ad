// The main window's handlers over fake platform services and the simulated
// desktop: start-up, the two steps, the settings a run reads, quit requests
// and the Escape timer, with runs that really drive the simulated game.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "run/run_driver.h"
#include "tests/support/run_fakes.h"
#include "tests/support/form_fakes.h"
#include "tests/support/skill_fixtures.h"
#include "training/simulated_desktop.h"
#include "ui/control_ids.h"
#include "ui/main_form.h"

namespace vetlomar::ui {
namespace {

using testing::FakeFormServices;
using testing::FakeSound;

class MainFormTest : public ::testing::Test {
 protected:
  MainFormTest() {
    store.onWrite = [this](const std::string& name, const game::CaptureImage&) {
      written.push_back(name);
    };
  }

  void ToStep2() {
    ASSERT_TRUE(form.Panel1.visible());
    form.SB_Next.UserClick();
    ASSERT_TRUE(form.Panel2.visible());
  }

  // Every property of every control, one line each, in tab order.
  std::string Snapshot() const {
    std::ostringstream out;
    out << "form " << form.caption() << " " << form.width() << "x" << form.height() << "\n";
    Describe(form, out);
    return out.str();
  }

  static void Describe(const Container& container, std::ostringstream& out) {
    for (const Control* c : container.children()) {
      out << c->name() << " v" << c->visible() << " e" << c->enabled() << " " << c->left() << ","
          << c->top() << " " << c->width() << "x" << c->height() << " '" << c->caption() << "' "
          << c->font().height << (c->font().bold ? "b" : "") << " " << c->font().color;
      if (const auto* list = dynamic_cast<const ItemList*>(c)) out << " #" << list->itemIndex();
      if (const auto* box = dynamic_cast<const CheckBox*>(c)) out << " c" << box->checked();
      out << "\n";
      if (const auto* inner = dynamic_cast<const Container*>(c)) Describe(*inner, out);
    }
  }

  FakeFormServices services;
  FakeSound sound;
  training::SimulatedDesktop desktop;
  testing::CountingStore store;
  std::vector<std::string> written;
  // No icon folder: these tests change no slot's combo.
  files::NativeFilePort files{std::filesystem::temp_directory_path() / "vetlomar-no-icons"};
  skills::Picture defaultPicture = testing::DefaultPicture();
  TFMain form{services, sound, desktop, store, files, defaultPicture};
};

const std::vector<std::string> kAllFourPaths = {"Res\\LL.bmp", "Res\\LR.bmp", "Res\\RL.bmp",
                                                "Res\\RR.bmp"};

struct StartCase {
  const char* what;
  std::optional<std::string> soundError;
  bool hotKeyFree;
  bool started;
  std::vector<std::string> calls;
};

class StartUp : public MainFormTest, public ::testing::WithParamInterface<StartCase> {};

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

TEST_F(MainFormTest, StartsAtStep1AsTheLayoutSays) {
  EXPECT_EQ(form.caption(), "Vetlomar: Шаг 1");
  EXPECT_EQ(form.width(), 582);
  EXPECT_EQ(form.height(), 214);
  EXPECT_TRUE(form.Panel1.visible());
  EXPECT_FALSE(form.Panel2.visible());
  EXPECT_FALSE(form.Panel3.visible());
  EXPECT_FALSE(form.Label5.visible());
  EXPECT_FALSE(form.SB_Prev.enabled());
  EXPECT_TRUE(form.SB_Next.enabled());
  EXPECT_EQ(form.Panel1.top(), 0);
  EXPECT_EQ(form.Panel1.width(), 582);
  EXPECT_EQ(form.Memo1.lines(),
            (std::vector<std::string>{
                "", " 1. Запустите Герои III (Heroes III).", "",
                " 2. Загрузите сэйв той игры, в которой нужно получить дерево прокачки героя.", "",
                " 3. Нажмите кнопку \"Далее\"."}));
  EXPECT_TRUE(form.Timer1.enabled());
  EXPECT_EQ(form.Timer1.interval(), 1000u);
}

TEST_F(MainFormTest, NextAtStep1OnlySwitchesToStep2) {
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

TEST_F(MainFormTest, BackReturnsToStep1AndDoesNothingThere) {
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

TEST_F(MainFormTest, BackThenNextChangesNothingElse) {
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

TEST_F(MainFormTest, UntouchedControlsGiveTheDefaultSettings) {
  EXPECT_EQ(form.LevelCount(), 2);
  EXPECT_EQ(form.HeroIndex(), 0);
  EXPECT_EQ(form.WindowTitle(), "Герои Меча и Магии III");
  EXPECT_EQ(form.MapSizeIndex(), 3);
}

TEST_F(MainFormTest, SettingsFollowTheUsersChoices) {
  form.CB_hero.UserSelect(7);
  form.CB_urov.UserSelect(19);
  form.CB_HV.UserSelect(1);
  form.RG_Size.UserSelect(0);
  EXPECT_EQ(form.LevelCount(), 20);
  EXPECT_EQ(form.HeroIndex(), 7);
  EXPECT_EQ(form.WindowTitle(), "Heroes of Might and Magic III");
  EXPECT_EQ(form.MapSizeIndex(), 0);
}

TEST_F(MainFormTest, NextAtStep2RunsWithTheControlsAndEndsWithTheSound) {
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

TEST_F(MainFormTest, AChoiceChangedDuringARunCountsForTheLaterPaths) {
  ToStep2();
  form.CB_urov.UserSelect(0);  // N = 1
  form.SB_Next.UserClick();
  EXPECT_EQ(written, (std::vector<std::string>{"Res\\L.bmp", "Res\\R.bmp"}));
}

TEST_F(MainFormTest, NoGameWindowIsReportedAndNextComesBack) {
  form.CB_HV.UserSelect(1);  // the simulated game has the Russian title
  ToStep2();
  form.SB_Next.UserClick();
  EXPECT_EQ(services.calls, (std::vector<std::string>{"message: Не найдено окно Героев 3!"}));
  EXPECT_TRUE(form.SB_Next.enabled());
  EXPECT_TRUE(written.empty());
}

struct QuitCase {
  const char* what;
  std::function<void(TFMain&)> request;
  std::vector<std::string> callsAtRequest;
};

const std::vector<QuitCase> kQuitRequests = {
    {"hot key", [](TFMain& f) { f.WMHotKey(1); }, {"unregister 1", "close boxes"}},
    {"Exit", [](TFMain& f) { f.MainMenu1.UserCommand(ids::kExit1); }, {"close boxes"}},
    {"close box", [](TFMain& f) { f.CloseBoxClick(); }, {"close boxes"}},
};

TEST_F(MainFormTest, AQuitRequestWhenIdleEndsTheEventLoopAtOnce) {
  for (const QuitCase& c : kQuitRequests) {
    FakeFormServices fresh;
    TFMain idle(fresh, sound, desktop, store, files, defaultPicture);
    c.request(idle);
    std::vector<std::string> expected = c.callsAtRequest;
    expected.push_back("quit");
    EXPECT_EQ(fresh.calls, expected) << c.what;
  }
}

TEST_F(MainFormTest, AQuitRequestDuringARunWaitsForItsEndAndSilencesItsBoxes) {
  for (const QuitCase& c : kQuitRequests) {
    SCOPED_TRACE(c.what);
    FakeFormServices fresh;
    training::SimulatedDesktop game;
    TFMain running(fresh, sound, game, store, files, defaultPicture);
    running.SB_Next.UserClick();
    written.clear();
    int pass = 0;
    fresh.onProcessMessages = [&] {
      if (++pass != 2) return;
      c.request(running);
      EXPECT_EQ(fresh.calls, c.callsAtRequest) << "nothing posted while the run goes on";
      // The run's next guard fails; its box would open after the request.
      game.BringOtherWindowToFront();
    };
    running.SB_Next.UserClick();
    EXPECT_EQ(written, (std::vector<std::string>{"Res\\LL.bmp", "Res\\LR.bmp"}));
    std::vector<std::string> expected = c.callsAtRequest;
    expected.push_back("quit");
    EXPECT_EQ(fresh.calls, expected) << "no box of the run shows; the quit follows its end";
    EXPECT_TRUE(running.SB_Next.enabled());
  }
}

TEST_F(MainFormTest, AfterAQuitRequestTheRunsEscapeQuestionCountsAsNo) {
  ToStep2();
  desktop.escapeHeld = [](std::uint64_t) { return true; };
  bool requested = false;
  services.onProcessMessages = [&] {
    if (!requested) form.Exit1Click();
    requested = true;
  };
  form.SB_Next.UserClick();
  EXPECT_EQ(written, kAllFourPaths) << "the run went on to its normal end";
  EXPECT_EQ(services.calls, (std::vector<std::string>{"close boxes", "quit"}));
  EXPECT_EQ(sound.plays, 1);
}

TEST_F(MainFormTest, AnotherHotKeyIsIgnored) {
  form.WMHotKey(2);
  EXPECT_TRUE(services.calls.empty());
  EXPECT_FALSE(form.quitRequested());
}

TEST_F(MainFormTest, TimerAsksOnlyWhileEscapeIsDownAndYesWhenIdleOnlyTells) {
  form.Timer1.Tick();
  EXPECT_TRUE(services.calls.empty());

  services.escapeDown = true;
  form.Timer1.Tick();
  EXPECT_EQ(services.calls, (std::vector<std::string>{"confirm: Приостановить работу программы?"}));

  services.calls.clear();
  services.answerYes = true;
  const std::string before = Snapshot();
  form.Timer1.Tick();
  EXPECT_EQ(services.calls, (std::vector<std::string>{"confirm: Приостановить работу программы?",
                                                      "message: Program was cancelled!"}));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(form.quitRequested());
}

TEST_F(MainFormTest, TimerTicksInsideItsOwnQuestionAskNothingMore) {
  services.escapeDown = true;
  int nestedTicks = 0;
  services.onConfirm = [&] {
    if (nestedTicks++ < 3) form.Timer1.Tick();
  };
  form.Timer1.Tick();
  EXPECT_EQ(services.calls.size(), 1u);
  form.Timer1.Tick();
  EXPECT_EQ(services.calls.size(), 2u) << "the next tick after the answer asks again";
}

TEST_F(MainFormTest, TimerYesDuringARunEndsItWhenTheRunHasControlAgain) {
  ToStep2();
  services.onProcessMessages = [&] {
    services.escapeDown = true;
    services.answerYes = true;
    form.Timer1.Tick();
    services.escapeDown = false;
  };
  form.SB_Next.UserClick();
  EXPECT_EQ(written, (std::vector<std::string>{"Res\\LL.bmp"}));
  EXPECT_EQ(services.calls, (std::vector<std::string>{"confirm: Приостановить работу программы?",
                                                      "message: Program was cancelled!"}))
      << "asked once, by the timer; the run ends right after that pass";
  EXPECT_EQ(sound.plays, 0);
  EXPECT_TRUE(form.SB_Next.enabled());

  // The answer belonged to that run only.
  services.calls.clear();
  services.onProcessMessages = nullptr;
  written.clear();
  form.SB_Next.UserClick();
  EXPECT_EQ(written, kAllFourPaths);
  EXPECT_TRUE(services.calls.empty());
}

// A box takes the foreground from the game, as on a real desktop. The timer's
// question answered No hands it back: the user has not switched away. A box
// the user opened on purpose (the about box), or one that an action of theirs
// on the window brought up (a slot's icon that cannot be read), is a switch
// away, also beside the timer's question in the same pass.
TEST_F(MainFormTest, OnlyTheTimersQuestionInARunsPassHandsTheForegroundBack) {
  const auto timerQuestion = [&] {
    services.escapeDown = true;
    form.Timer1.Tick();
    services.escapeDown = false;
  };
  const auto aboutBox = [&] { form.MainMenu1.UserCommand(ids::kN1); };
  const auto iconError = [&] { form.CB_Skill_Type1.UserSelect(2); };  // no icon files here
  struct Case {
    const char* what;
    std::vector<std::function<void()>> inPass;
    std::vector<std::string> written;
    std::size_t boxes;  // the last one is the guard's when the run stops
  };
  const std::vector<Case> cases = {
      {"question", {timerQuestion}, kAllFourPaths, 4},
      {"about box", {aboutBox}, {"Res\\LL.bmp"}, 2},
      {"question and about box", {timerQuestion, aboutBox}, {"Res\\LL.bmp"}, 3},
      {"question and icon error", {timerQuestion, iconError}, {"Res\\LL.bmp"}, 3},
      {"the user's own switch", {[&] { desktop.BringOtherWindowToFront(); }}, {"Res\\LL.bmp"}, 1},
  };
  ToStep2();
  form.CB_Stop1.UserClick();  // its combos take the icon error's change
  services.onConfirm = [&] { desktop.BringOtherWindowToFront(); };
  services.onShowMessage = [&] { desktop.BringOtherWindowToFront(); };
  services.onShowError = [&] { desktop.BringOtherWindowToFront(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    written.clear();
    services.calls.clear();
    services.boxes.clear();
    services.onProcessMessages = [&] {
      for (const auto& action : c.inPass) action();
    };
    form.SB_Next.UserClick();
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(services.boxes.size(), c.boxes);
    if (c.written.size() == 1) {
      EXPECT_EQ(services.boxes.back(), "message: Работа программы остановлена!");
    }
    EXPECT_TRUE(form.SB_Next.enabled());
  }
  EXPECT_EQ(sound.plays, 1);
}

// The window's Escape question, asked while the run's own was open, answered
// Yes; the run's own then answered No.
TEST_F(MainFormTest, TimerYesDuringTheRunsOwnQuestionEndsTheRunRightAfterItsNo) {
  ToStep2();
  desktop.escapeHeld = [](std::uint64_t) { return true; };
  int asked = 0;
  services.onConfirm = [&] {
    if (++asked != 1) return;
    services.escapeDown = true;
    services.answerYes = true;
    form.Timer1.Tick();
    services.answerYes = false;
    services.escapeDown = false;
  };
  form.SB_Next.UserClick();
  EXPECT_EQ(written, (std::vector<std::string>{"Res\\LL.bmp"}));
  EXPECT_EQ(services.calls, (std::vector<std::string>{"confirm: Приостановить работу программы?",
                                                      "confirm: Приостановить работу программы?",
                                                      "message: Program was cancelled!"}));
  EXPECT_EQ(sound.plays, 0);
  EXPECT_TRUE(form.SB_Next.enabled());
}

// Idle, Escape is the utility's only while its own window is in front; during
// a run the game is in front, and the key held there asks all the same.
TEST_F(MainFormTest, TimerAsksWhenIdleOnlyWithItsOwnWindowInFront) {
  services.escapeDown = true;
  services.ownWindowInFront = false;
  form.Timer1.Tick();
  EXPECT_TRUE(services.calls.empty()) << "Escape pressed in another program";
  services.ownWindowInFront = true;
  form.Timer1.Tick();
  EXPECT_EQ(services.calls, (std::vector<std::string>{"confirm: Приостановить работу программы?"}));

  services.calls.clear();
  services.escapeDown = false;
  services.ownWindowInFront = false;
  ToStep2();
  services.onProcessMessages = [&] {
    services.escapeDown = true;
    form.Timer1.Tick();
    services.escapeDown = false;
  };
  form.SB_Next.UserClick();
  EXPECT_EQ(services.calls,
            std::vector<std::string>(4, "confirm: Приостановить работу программы?"));
  EXPECT_EQ(written, kAllFourPaths);
}

// Back in a pass of a run enables Next, and Next at step 1 shows step 2
// again; Next there starts nothing while the run goes on.
TEST_F(MainFormTest, NoRunStartsInsideARun) {
  ToStep2();
  int pass = 0;
  services.onProcessMessages = [&] {
    if (++pass != 1) return;
    form.SB_Prev.UserClick();
    EXPECT_TRUE(form.SB_Next.enabled());
    form.SB_Next.UserClick();
    ASSERT_TRUE(form.Panel2.visible());
    form.SB_Next.UserClick();
  };
  form.SB_Next.UserClick();
  EXPECT_EQ(written, kAllFourPaths) << "one run, not one inside another";
  EXPECT_EQ(services.passes, 4);
  EXPECT_EQ(sound.plays, 1);
  EXPECT_EQ(form.caption(), "Vetlomar: Шаг 2");
}

TEST_F(MainFormTest, TheFineTimerIsHeldOnlyDuringARun) {
  EXPECT_EQ(desktop.fineWaitsHeld(), 0);
  ASSERT_TRUE(form.Start());
  EXPECT_EQ(desktop.fineWaitsHeld(), 0) << "not for the program's whole life";
  ToStep2();
  std::vector<int> held;
  services.onProcessMessages = [&] { held.push_back(desktop.fineWaitsHeld()); };
  form.SB_Next.UserClick();
  EXPECT_EQ(held, std::vector<int>(4, 1));
  EXPECT_EQ(desktop.fineWaitsHeld(), 0);
}

// Whatever fails in a run ends it through the run's one end: the window is
// idle again and a quit request taken in the run takes effect (its error box
// closes at once, unread).
TEST_F(MainFormTest, AFailureInARunStillHonoursTheQuitRequest) {
  ToStep2();
  int writes = 0;
  store.onWrite = [&](const std::string&, const game::CaptureImage&) {
    if (++writes == 2) throw std::bad_alloc();
  };
  services.onProcessMessages = [&] { form.Exit1Click(); };
  EXPECT_NO_THROW(form.SB_Next.UserClick());
  EXPECT_EQ(services.calls, (std::vector<std::string>{"close boxes", "quit"}));
  EXPECT_FALSE(form.runInProgress());
  EXPECT_TRUE(form.SB_Next.enabled());
  EXPECT_EQ(desktop.heldDcs(), 0u);
  EXPECT_EQ(desktop.heldCaptures(), 0u);
  EXPECT_EQ(desktop.fineWaitsHeld(), 0);
}

// The icon-load error box is the window's own: counted, and closed at once
// (here: never shown) once the program is to end.
TEST_F(MainFormTest, TheIconLoadErrorBoxIsTheWindowsOwn) {
  ToStep2();
  form.CB_Stop1.UserClick();
  form.CB_Skill1.UserSelect(3);
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].rfind("error: Cannot open file \"", 0), 0u) << services.boxes[0];

  services.boxes.clear();
  form.WMHotKey(ids::kHotKey);
  form.CB_Skill1.UserSelect(4);
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(MainFormTest, AboutBoxTellsTheVersionInLinesSeparatedByCarriageReturns) {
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
  EXPECT_EQ(lines[4].rfind("https://", 0), 0u);
}

TEST_F(MainFormTest, MenuBarHasTheThreeCommandsInOrder) {
  ASSERT_EQ(form.MainMenu1.items.size(), 3u);
  EXPECT_EQ(form.MainMenu1.items[0]->caption, "?");
  EXPECT_FALSE(form.MainMenu1.items[0]->ctrlShortCut);
  EXPECT_EQ(form.MainMenu1.items[1]->caption, "Exit - <Ctrl+Q>");
  EXPECT_TRUE(form.MainMenu1.items[1]->ctrlShortCut);
  EXPECT_EQ(form.MainMenu1.items[1]->shortCutKey, 'Q');
  EXPECT_EQ(form.MainMenu1.items[2]->caption, "Результаты");
  EXPECT_EQ(form.MainMenu1.items[2]->shortCutKey, 0);
}

// The results command opens the page where it is, says so where it is not,
// and shows the error box when the system cannot open it.
TEST_F(MainFormTest, ResultsOpensThePageOrSaysThereIsNoneYet) {
  form.MainMenu1.UserCommand(ids::kResults1);
  EXPECT_EQ(services.boxes, std::vector<std::string>{std::string("message: ") + kNoResultsText});

  services.existing.insert("Res\\index.html");
  services.boxes.clear();
  form.MainMenu1.UserCommand(ids::kResults1);
  EXPECT_EQ(services.calls.back(), "open Res\\index.html");
  EXPECT_TRUE(services.boxes.empty());

  services.openError = "Cannot open file \"C:\\Res\\index.html\". No application.";
  form.MainMenu1.UserCommand(ids::kResults1);
  EXPECT_EQ(services.boxes, std::vector<std::string>{"error: " + *services.openError});
}

}  // namespace
}  // namespace vetlomar::ui
