// The run's user of the main window: quit requests during and outside a
// run, the Escape timer's question and what it does to a run, the boxes a
// run's event-loop pass showed, and a failure that ends a run; through the
// window's handlers, over fake platform services and the simulated desktop.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/main_form_fixture.h"
#include "ui/control_ids.h"

namespace vetlomar::ui {
namespace {

using testing::FakeFormServices;
using testing::kAllFourPaths;

class MainFormRunUser : public testing::MainFormFixture {};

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

TEST_F(MainFormRunUser, AQuitRequestWhenIdleEndsTheEventLoopAtOnce) {
  for (const QuitCase& c : kQuitRequests) {
    FakeFormServices fresh;
    TFMain idle(fresh, sound, desktop, store, files, defaultPicture);
    c.request(idle);
    std::vector<std::string> expected = c.callsAtRequest;
    expected.push_back("quit");
    EXPECT_EQ(fresh.calls, expected) << c.what;
  }
}

TEST_F(MainFormRunUser, AQuitRequestDuringARunWaitsForItsEndAndSilencesItsBoxes) {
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

TEST_F(MainFormRunUser, AfterAQuitRequestTheRunsEscapeQuestionCountsAsNo) {
  ToStep2();
  // Held at the first path's Escape check, let go right after it.
  bool held = true;
  desktop.escapeHeld = [&](std::uint64_t) { return held; };
  desktop.onEvent = [&](const training::SimEvent& event) {
    if (event.op == training::SimOp::EscapeState) held = false;
  };
  bool requested = false;
  services.onProcessMessages = [&] {
    if (!requested) form.Exit1Click();
    requested = true;
  };
  form.SB_Next.UserClick();
  std::vector<std::string> drivenAgain = kAllFourPaths;
  drivenAgain.insert(drivenAgain.begin(), "Res\\LL.bmp");
  EXPECT_EQ(written, drivenAgain) << "No drove the path again; the run went on to its normal end";
  EXPECT_EQ(services.calls, (std::vector<std::string>{"close boxes", "quit"}));
  EXPECT_EQ(sound.plays, 1);
}

TEST_F(MainFormRunUser, AnotherHotKeyIsIgnored) {
  form.WMHotKey(2);
  EXPECT_TRUE(services.calls.empty());
  EXPECT_FALSE(form.quitRequested());
}

TEST_F(MainFormRunUser, TimerAsksOnlyWhileEscapeIsDownAndYesWhenIdleOnlyTells) {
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

TEST_F(MainFormRunUser, TimerTicksInsideItsOwnQuestionAskNothingMore) {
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

TEST_F(MainFormRunUser, TimerYesDuringARunEndsItWhenTheRunHasControlAgain) {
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
TEST_F(MainFormRunUser, OnlyTheTimersQuestionInARunsPassHandsTheForegroundBack) {
  // Asked in the first path's pass only: No drives that path again.
  int questions = 0;
  const auto timerQuestion = [&] {
    if (questions++ > 0) return;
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
      {"question",
       {timerQuestion},
       {"Res\\LL.bmp", "Res\\LL.bmp", "Res\\LR.bmp", "Res\\RL.bmp", "Res\\RR.bmp"},
       1},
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
    questions = 0;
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
TEST_F(MainFormRunUser, TimerYesDuringTheRunsOwnQuestionEndsTheRunRightAfterItsNo) {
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
TEST_F(MainFormRunUser, TimerAsksWhenIdleOnlyWithItsOwnWindowInFront) {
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
  bool asked = false;
  services.onProcessMessages = [&] {
    if (std::exchange(asked, true)) return;
    services.escapeDown = true;
    form.Timer1.Tick();
    services.escapeDown = false;
  };
  form.SB_Next.UserClick();
  EXPECT_EQ(services.calls,
            std::vector<std::string>(1, "confirm: Приостановить работу программы?"));
  std::vector<std::string> drivenAgain = kAllFourPaths;
  drivenAgain.insert(drivenAgain.begin(), "Res\\LL.bmp");
  EXPECT_EQ(written, drivenAgain) << "the key was held during the path, No drove it again";
}

// Back in a pass of a run enables Next, and Next at step 1 shows step 2
// again; Next there starts nothing while the run goes on.
TEST_F(MainFormRunUser, NoRunStartsInsideARun) {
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

TEST_F(MainFormRunUser, TheFineTimerIsHeldOnlyDuringARun) {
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
TEST_F(MainFormRunUser, AFailureInARunStillHonoursTheQuitRequest) {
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
TEST_F(MainFormRunUser, TheIconLoadErrorBoxIsTheWindowsOwn) {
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

}  // namespace
}  // namespace vetlomar::ui
