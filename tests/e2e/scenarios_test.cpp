// The whole program as a user runs it: the release build of vetlomar.exe in a
// run directory of its own, the training game beside it, and the test driver
// doing what a person does. Each scenario checks what the user sees (every
// box, word for word), the files left in Res, what the game was sent, and that
// the window is idle and answering afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "driver/win32_test_driver.h"
#include "driver/win32_training_game.h"
#include "tests/support/win32_files.h"
#include "ui/control_ids.h"
#include "win32/text.h"

namespace vetlomar::driver {

// For the failure messages of the boxes seen: "caption": "text".
void PrintTo(const MessageBoxSeen& box, std::ostream* out) {
  *out << '"' << win32::WideToUtf8(box.caption) << "\": \"" << win32::WideToUtf8(box.text) << '"';
}

namespace {

namespace ids = ui::ids;
using Boxes = std::vector<MessageBoxSeen>;
using Names = std::vector<std::string>;

const std::wstring kStopped = L"Работа программы остановлена!";
const std::wstring kPauseQuestion = L"Приостановить работу программы?";

MessageBoxSeen Info(const std::wstring& text) { return {L"Vetlomar", text}; }
MessageBoxSeen Question(const std::wstring& text) { return {L"Confirm", text}; }

// Icon files that are not the training game's are first met by the offer of
// the game's own icons from its archive; the tests of what comes after it
// answer No and keep their files.
bool IsIconQuestion(const MessageBoxSeen& box) {
  return box.caption == L"Confirm" && box.text.rfind(L"Значки навыков", 0) == 0;
}

struct Condition {
  int row;                 // 1 to 3
  const wchar_t* level;    // the level combo's text
  const wchar_t* skill;    // the skill combo's text
};

class Scenario : public ::testing::Test {
 protected:
  // The training game under `title` ("russian" or "english"), then the
  // utility, walked to step 2 with the smallest map.
  void Start(const char* title = "russian", RunDirectory layout = {}) {
    TrainingGameOptions options;
    options.title = title;
    options.logPath = logFolder_ / L"game.log";
    game_.emplace(options);
    gameWindow_ = game_->WaitForWindow(std::string(title) == "english" ? EnglishTitle() : RussianTitle());
    utility_.emplace(win32::ProgramFolder(), layout);
    utility_->WaitForMainWindow();
    utility_->ClickControl(ids::kSB_Next);
    driver::WaitUntil([&] { return TextOf(utility_->main()) == step2Caption_; }, 5s, "step 2");
    utility_->ClickControl(ids::RadioButton(ids::kRG_Size, 0));  // " Малая  "
    ASSERT_TRUE(utility_->IsChecked(ids::RadioButton(ids::kRG_Size, 0)));
  }

  // The same with vetlomar.ini choosing English.
  void StartInEnglish(const char* title = "russian") {
    RunDirectory layout;
    layout.languageSetting = "[Vetlomar]\r\nLanguage=en\r\n";
    step2Caption_ = L"Vetlomar: Step 2";
    Start(title, layout);
  }

  void StopCondition(const Condition& c) {
    static constexpr int kBox[] = {ids::kCB_Stop1, ids::kCB_Stop2, ids::kCB_Stop3};
    static constexpr int kLevel[] = {ids::kCB_Skill_Type1, ids::kCB_Skill_Type2, ids::kCB_Skill_Type3};
    static constexpr int kSkill[] = {ids::kCB_Skill1, ids::kCB_Skill2, ids::kCB_Skill3};
    Choose(kBox[c.row - 1], kLevel[c.row - 1], kSkill[c.row - 1], c);
  }

  void NeverCondition(const Condition& c) {
    static constexpr int kBox[] = {ids::kCB_Not1, ids::kCB_Not2, ids::kCB_Not3};
    static constexpr int kLevel[] = {ids::kCB_Disable_Skill_Type1, ids::kCB_Disable_Skill_Type2,
                                     ids::kCB_Disable_Skill_Type3};
    static constexpr int kSkill[] = {ids::kCB_Disable_Skill1, ids::kCB_Disable_Skill2,
                                     ids::kCB_Disable_Skill3};
    if (c.row == 1 && !::IsWindowVisible(utility_->Control(ids::kGroupBox2))) {
      utility_->ClickControl(ids::kLabel5);  // the link that opens the never rows
    }
    Choose(kBox[c.row - 1], kLevel[c.row - 1], kSkill[c.row - 1], c);
  }

  // Idle at step 2 again, Next enabled, the window answering.
  void ExpectIdleAndResponsive() {
    EXPECT_TRUE(IsResponsive(utility_->main()));
    EXPECT_TRUE(utility_->NextEnabled());
    EXPECT_EQ(utility_->OpenBox(), nullptr);
    EXPECT_EQ(TextOf(utility_->main()), step2Caption_);
  }

  std::vector<std::string> GameLog() const { return game_->AllLogLines(); }
  std::vector<std::string> Driven() const { return DrivenPaths(GameLog()); }

  // Calls `action` once, as soon as `ready` holds, from a run's watch loop.
  static std::function<void()> Once(std::function<bool()> ready, std::function<void()> action) {
    auto done = std::make_shared<bool>(false);
    return [=] {
      if (*done || !ready()) return;
      *done = true;
      action();
    };
  }

  std::function<bool()> CapturesReach(std::size_t count) {
    return [this, count] { return utility_->Captures().size() >= count; };
  }

  // A run from Next, with another window brought to the front once
  // `captures` files are written; the window's captions meanwhile go to
  // `captions` when given.
  Boxes RunUntilAnotherWindowAfter(std::size_t captures,
                                   std::vector<std::wstring>* captions = nullptr) {
    OtherWindow other;
    return utility_->RunFromNext(AnswerOkOrNo, [&, bring = Once(CapturesReach(captures), [&] {
                                                     other.BringToFront();
                                                   })] {
      other.Pump();
      if (captions != nullptr) captions->push_back(TextOf(utility_->main()));
      bring();
    });
  }

  win32::TemporaryFolder logFolder_;
  std::optional<TrainingGame> game_;
  HWND gameWindow_ = nullptr;
  std::optional<Utility> utility_;
  std::wstring step2Caption_ = L"Vetlomar: Шаг 2";

 private:
  void Choose(int box, int level, int skill, const Condition& c) {
    utility_->ClickControl(box);
    ASSERT_TRUE(utility_->IsChecked(box));
    utility_->PickComboItem(level, c.level);
    utility_->PickComboItem(skill, c.skill);
  }
};

const Names kAllFour = {"LL.bmp", "LR.bmp", "RL.bmp", "RR.bmp"};

// Hero 1 of the training game, over two level-ups, ends each path with
// (skill:level, in cell order): LL 23:2 8:1; LR 23:2 8:0 21:0;
// RL 23:2 8:0 13:0; RR 23:1 8:0 13:0 3:0. Hero 3 keeps 13:2 on every path.

TEST_F(Scenario, DefaultsOnTheSmallMapWriteFourCapturesAndShowNoBox) {
  Start();
  EXPECT_EQ(utility_->RunFromNext(), Boxes{});
  EXPECT_EQ(utility_->Captures(), kAllFour);
  for (const std::string& name : kAllFour) {
    const auto bytes = testing::FileBytes(utility_->folder() + L"\\Res\\" + win32::Utf8ToWide(name));
    ASSERT_GE(bytes.size(), 54u) << name;
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    std::int32_t width = 0, height = 0;
    std::memcpy(&width, &bytes[18], 4);
    std::memcpy(&height, &bytes[22], 4);
    EXPECT_EQ(width, 285) << name;
    EXPECT_EQ(std::abs(height), 190) << name;
  }
  EXPECT_EQ(Driven(), (Names{"LL", "LR", "RL", "RR"}));
  EXPECT_EQ(utility_->IndexLines(),
            (Names{"\xEF\xBB\xBFpath,number,result,cell1,cell2,cell3,cell4,cell5,cell6,cell7,cell8,check",
                   "LL,0,kept,Атака Эксперт,Мудрость Продвинутый,,,,,,,",
                   "LR,1,kept,Атака Эксперт,Мудрость Базовый,Боевая машина Базовый,,,,,,",
                   "RL,2,kept,Атака Эксперт,Мудрость Базовый,Некромантия Базовый,,,,,,",
                   "RR,3,kept,Атака Продвинутый,Мудрость Базовый,Некромантия Базовый,"
                   "Логистика Базовый,,,,,"}));
  ExpectIdleAndResponsive();
}

TEST_F(Scenario, NeverConditionOnEveryPathLeavesNoFileAndEndsNormally) {
  Start();
  utility_->PickComboItem(ids::kCB_hero, L"3");
  NeverCondition({1, L"Эксперт", L"Некромантия"});  // 13:2
  EXPECT_EQ(utility_->RunFromNext(), Boxes{});
  EXPECT_EQ(utility_->Captures(), Names{});
  // The index still names what each dropped path showed.
  const Names lines = utility_->IndexLines();
  ASSERT_EQ(lines.size(), 5u);
  const char* paths[] = {"LL", "LR", "RL", "RR"};
  for (std::size_t j = 0; j < 4; ++j) {
    const std::string start =
        paths[j] + ("," + std::to_string(j)) + ",dropped,Некромантия Эксперт,";
    EXPECT_EQ(lines[j + 1].rfind(start, 0), 0u) << lines[j + 1];
  }
  EXPECT_EQ(Driven(), (Names{"LL", "LR", "RL", "RR"}));
  ExpectIdleAndResponsive();
}

TEST_F(Scenario, StopConditionNamesItsSlotAndCellAndKeepsFilesUpToThatPath) {
  Start();
  StopCondition({1, L"Эксперт", L"Логистика"});     // 3:2, on no path
  StopCondition({2, L"Базовый", L"Некромантия"});   // 13:0, first on RL in cell 3
  EXPECT_EQ(utility_->RunFromNext(), Boxes{Info(L"2-nd required skill is found in the 3-th cell!")});
  EXPECT_EQ(utility_->Captures(), (Names{"LL.bmp", "LR.bmp", "RL.bmp"}));
  EXPECT_EQ(Driven(), (Names{"LL", "LR", "RL"}));
  ExpectIdleAndResponsive();
}

TEST_F(Scenario, NoGameWindowSaysSoAndSendsNothing) {
  Start("english");  // the utility looks for the Russian title
  EXPECT_EQ(utility_->RunFromNext(), Boxes{Info(L"Не найдено окно Героев 3!")});
  EXPECT_EQ(utility_->Captures(), Names{});
  EXPECT_EQ(GameLog(), Names{});
  ExpectIdleAndResponsive();
}

TEST_F(Scenario, AnotherWindowInFrontStopsTheRun) {
  Start();
  EXPECT_EQ(RunUntilAnotherWindowAfter(1), Boxes{Info(kStopped)});
  EXPECT_EQ(utility_->Captures(), Names{"LL.bmp"});
  EXPECT_EQ(Driven(), Names{"LL"});
  ExpectIdleAndResponsive();
}

// Another window after the second capture stops the run; Next offers to go
// on where it was, and Yes drives the paths it had not finished, so that
// every capture is there once. Meanwhile the caption counts the paths.
TEST_F(Scenario, ARunStoppedByAnotherWindowGoesOnWhereItWasAfterYes) {
  Start();
  std::vector<std::wstring> captions;
  EXPECT_EQ(RunUntilAnotherWindowAfter(2, &captions), Boxes{Info(kStopped)});
  EXPECT_EQ(TextOf(utility_->main()), L"Vetlomar: Шаг 2");
  EXPECT_NE(std::find(captions.begin(), captions.end(), L"Vetlomar: Шаг 2 — путь 1 из 4"),
            captions.end());
  EXPECT_NE(std::find(captions.begin(), captions.end(), L"Vetlomar: Шаг 2 — путь 2 из 4"),
            captions.end());
  const Names before = Driven();
  ASSERT_GE(before.size(), 2u);

  // The journal says which path the run finished last: LL, or LR too.
  const Boxes second = utility_->RunFromNext(
      [](const MessageBoxSeen& box) { return box.caption == L"Confirm" ? IDYES : IDOK; });
  const Names all = Driven();
  const Names resumed(all.begin() + static_cast<std::ptrdiff_t>(before.size()), all.end());
  ASSERT_FALSE(resumed.empty()) << ::testing::PrintToString(second.size()) << " boxes: "
                                << (second.empty() ? "" : win32::WideToUtf8(second[0].text));
  const std::map<std::string, std::wstring> questions = {
      {"LR", L"Продолжить прерванный прогон с пути LR (2 из 4)?"},
      {"RL", L"Продолжить прерванный прогон с пути RL (3 из 4)?"}};
  ASSERT_EQ(questions.count(resumed.front()), 1u) << resumed.front();
  EXPECT_EQ(second, Boxes{Question(questions.at(resumed.front()))});
  const Names expected = resumed.front() == "LR" ? Names{"LR", "RL", "RR"} : Names{"RL", "RR"};
  EXPECT_EQ(resumed, expected);
  EXPECT_EQ(utility_->Captures(), kAllFour);
  EXPECT_EQ(utility_->IndexLines().size(), 5u);
  ExpectIdleAndResponsive();
}

// A range on the command line: the run drives those paths only.
TEST_F(Scenario, ARangeFromTheCommandLineDrivesItsPathsOnly) {
  RunDirectory ranged;
  ranged.arguments = L"--paths LR-2";
  Start("russian", ranged);
  EXPECT_EQ(utility_->RunFromNext(), Boxes{});
  EXPECT_EQ(Driven(), (Names{"LR", "RL"}));
  EXPECT_EQ(utility_->Captures(), (Names{"LR.bmp", "RL.bmp"}));
  ExpectIdleAndResponsive();
}

TEST_F(Scenario, GameClosedDuringARunEndsItWithoutAMessage) {
  Start();
  // Closed while the next path reloads: the run finds no game window before
  // its first level-up.
  const Boxes boxes = utility_->RunFromNext(AnswerOkOrNo, Once(CapturesReach(1), [&] {
    std::this_thread::sleep_for(400ms);
    ::PostMessageW(gameWindow_, WM_CLOSE, 0, 0);
    driver::WaitUntil([&] { return game_->HasExited(); }, 10s, "the game to close");
  }));
  EXPECT_EQ(boxes, Boxes{});
  EXPECT_EQ(utility_->Captures(), Names{"LL.bmp"});
  EXPECT_EQ(Driven(), Names{"LL"});
  ExpectIdleAndResponsive();
}

TEST_F(Scenario, NoResFolderGivesTheErrorBoxAtTheFirstKeptPathAndNoFile) {
  RunDirectory withoutRes;
  withoutRes.withRes = false;
  Start("russian", withoutRes);
  const std::wstring file = utility_->folder() + L"\\Res\\LL.bmp";
  std::string reason = win32::SystemErrorText(ERROR_PATH_NOT_FOUND);
  if (reason.back() != '.') reason += '.';
  const std::wstring expected = L"Cannot create file \"" + file + L"\". " + win32::Utf8ToWide(reason);
  EXPECT_EQ(utility_->RunFromNext(), Boxes{Info(expected)});
  EXPECT_EQ(::GetFileAttributesW((utility_->folder() + L"\\Res").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(Driven(), Names{"LL"});
  ExpectIdleAndResponsive();
}

TEST_F(Scenario, EscapeHeldAsksNoDrivesThePathAgainAndYesCancels) {
  Start();
  int questions = 0;
  bool holding = false;
  auto answer = [&](const MessageBoxSeen& box) {
    if (holding) {
      KeyUp(VK_ESCAPE);
      holding = false;
    }
    if (box.caption != L"Confirm") return IDOK;
    return ++questions == 1 ? IDNO : IDYES;
  };
  // Held just before the second path's file is written, asked there, and
  // the path driven again; held again before the third's, once the game has
  // its foreground back (Wine lets go of keys that X does not see held when
  // the focus moves).
  auto hold = [&] {
    KeyDown(VK_ESCAPE);
    holding = true;
  };
  auto holdFirst = Once([&] { return Driven().size() >= 2; }, hold);
  auto holdAgain = Once([&] { return questions == 1 && Driven().size() >= 4; }, hold);
  Boxes boxes;
  try {
    boxes = utility_->RunFromNext(answer, [&] {
      holdFirst();
      holdAgain();
    });
  } catch (...) {
    if (holding) KeyUp(VK_ESCAPE);
    throw;
  }
  EXPECT_EQ(boxes, (Boxes{Question(kPauseQuestion), Question(kPauseQuestion),
                          Info(L"Program was cancelled!")}));
  EXPECT_EQ(utility_->Captures(), (Names{"LL.bmp", "LR.bmp", "RL.bmp"}));
  EXPECT_EQ(Driven(), (Names{"LL", "LR", "LR", "RL"}));
  ExpectIdleAndResponsive();
}

// Icon files that are not the game's name no cell of the first path: the run
// asks over the game, once. No ends the run after that path, its capture
// and index line kept; Yes drives every path.
TEST_F(Scenario, AFirstPathShowingNoSkillAsksOnceAndNoCancels) {
  const MessageBoxSeen question =
      Question(L"На первом пути не узнан ни один навык: значки не из этой игры, у окна игры "
               L"другой размер или не открыт экран героя. Продолжить прогон?");
  Start();
  testing::InvertIconFiles(utility_->folder());
  const Boxes first = utility_->RunFromNext();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_TRUE(IsIconQuestion(first[0])) << win32::WideToUtf8(first[0].text);
  EXPECT_EQ(Boxes(first.begin() + 1, first.end()), (Boxes{question, Info(L"Program was cancelled!")}));
  EXPECT_EQ(utility_->Captures(), Names{"LL.bmp"});
  EXPECT_EQ(Driven(), Names{"LL"});
  EXPECT_EQ(utility_->IndexLines(),
            (Names{"\xEF\xBB\xBFpath,number,result,cell1,cell2,cell3,cell4,cell5,cell6,cell7,cell8,check",
                   "LL,0,kept,,,,,,,,,"}));
  ExpectIdleAndResponsive();

  // The run is asked again in a new run, and Yes goes on to the end. The
  // journal's question of going on from LR comes first: No starts afresh.
  const Boxes boxes = utility_->RunFromNext([](const MessageBoxSeen& box) {
    return box.text == L"Продолжить прерванный прогон с пути LR (2 из 4)?" || IsIconQuestion(box)
               ? IDNO
               : IDYES;
  });
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_TRUE(IsIconQuestion(boxes[1])) << win32::WideToUtf8(boxes[1].text);
  EXPECT_EQ(boxes[0], Question(L"Продолжить прерванный прогон с пути LR (2 из 4)?"));
  EXPECT_EQ(boxes[2], question);
  EXPECT_EQ(utility_->Captures(), kAllFour);
  ExpectIdleAndResponsive();
}

// Ctrl+Q while the first path's question is open closes it as No: the run
// ends after that path, with no further box, and the program with it.
TEST_F(Scenario, CtrlQClosesTheFirstPathsQuestionAsNo) {
  Start();
  testing::InvertIconFiles(utility_->folder());
  utility_->ClickControl(ids::kSB_Next);
  HWND box = utility_->WaitForBox();
  ASSERT_TRUE(IsIconQuestion(Utility::Read(box)));
  utility_->Answer(box, IDNO);
  driver::WaitUntil([&] { return (box = utility_->OpenBox()) != nullptr; }, 60s,
                    "the first path's question");
  EXPECT_EQ(Utility::Read(box).text.rfind(L"На первом пути не узнан ни один навык", 0), 0u);
  PressWithControl('Q');
  driver::WaitUntil([&] { return utility_->HasExited(); }, 20s, "the program to end");
  EXPECT_EQ(utility_->WaitForExit(1s), 0u);
  EXPECT_EQ(utility_->Captures(), Names{"LL.bmp"});
  EXPECT_EQ(Driven(), Names{"LL"});
  EXPECT_EQ(utility_->IndexLines().size(), 2u);
}

TEST_F(Scenario, CtrlQDuringARunEndsTheProgramAfterTheRunAndItsBoxesCloseThemselves) {
  Start();
  StopCondition({1, L"Базовый", L"Некромантия"});  // 13:0, first on RL
  utility_->ClickControl(ids::kSB_Next);
  driver::WaitUntil([&] { return !utility_->NextEnabled(); }, 10s, "the run to start");
  driver::WaitUntil(CapturesReach(1), 60s, "the first capture");
  PressWithControl('Q');  // the game has the focus; the hot key is the utility's

  // The stop message would come at RL; it must close unread, and the program
  // end by itself once the run is over.
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  auto openSince = std::chrono::steady_clock::time_point{};
  while (!utility_->HasExited() && std::chrono::steady_clock::now() < deadline) {
    if (utility_->OpenBox() == nullptr) {
      openSince = {};
    } else if (openSince == decltype(openSince){}) {
      openSince = std::chrono::steady_clock::now();
    } else {
      ASSERT_LT(std::chrono::steady_clock::now() - openSince, 1s)
          << "a box stayed open: " << win32::WideToUtf8(Utility::Read(utility_->OpenBox()).text);
    }
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(utility_->WaitForExit(1s), 0u);
  EXPECT_EQ(utility_->Captures(), (Names{"LL.bmp", "LR.bmp", "RL.bmp"}));
  EXPECT_EQ(Driven(), (Names{"LL", "LR", "RL"}));
}

TEST_F(Scenario, SlotSwitchedOnBetweenTwoPathsCountsForTheLaterOnes) {
  Start();
  NeverCondition({1, L"Эксперт", L"Атака"});  // 23:2: on LL, LR and RL
  utility_->ClickControl(ids::kCB_Not1);      // off again, its picture kept
  ASSERT_FALSE(utility_->IsChecked(ids::kCB_Not1));
  // Switched on while the first path is driven: the window takes the click in
  // the pass after LL's file, so LL is kept and the slot counts from LR on.
  const Boxes boxes = utility_->RunFromNext(AnswerOkOrNo, Once([] { return true; }, [&] {
    utility_->PostClickNotification(ids::kCB_Not1);
  }));
  EXPECT_EQ(boxes, Boxes{});
  EXPECT_TRUE(utility_->IsChecked(ids::kCB_Not1));
  EXPECT_EQ(utility_->Captures(), (Names{"LL.bmp", "RR.bmp"}));
  EXPECT_EQ(Driven(), (Names{"LL", "LR", "RL", "RR"}));
  ExpectIdleAndResponsive();
}

TEST_F(Scenario, EnglishTitleFindsTheGameUnderThatTitle) {
  Start("english");
  utility_->PickComboItem(ids::kCB_HV, EnglishTitle());
  utility_->PickComboItem(ids::kCB_urov, L"1");
  EXPECT_EQ(utility_->RunFromNext(), Boxes{});
  EXPECT_EQ(utility_->Captures(), (Names{"L.bmp", "R.bmp"}));
  EXPECT_EQ(Driven(), (Names{"L", "R"}));
  ExpectIdleAndResponsive();
}

// The window in English (vetlomar.ini says so): its conditions are picked by
// their English names, and every box of the run speaks English.
TEST_F(Scenario, InEnglishNoGameWindowSaysSoInEnglish) {
  StartInEnglish("english");  // the utility looks for the Russian title
  EXPECT_EQ(utility_->RunFromNext(), Boxes{Info(L"The Heroes 3 window is not found!")});
  EXPECT_EQ(utility_->Captures(), Names{});
  EXPECT_EQ(GameLog(), Names{});
  ExpectIdleAndResponsive();
}

TEST_F(Scenario, InEnglishANeverAndAStopConditionWork) {
  StartInEnglish();
  NeverCondition({1, L"Basic", L"Necromancy"});  // 13:0, on RL and RR
  StopCondition({1, L"Basic", L"Artillery"});    // 21:0, on LR in cell 3
  EXPECT_EQ(utility_->RunFromNext(), Boxes{Info(L"1-st required skill is found in the 3-th cell!")});
  EXPECT_EQ(utility_->Captures(), (Names{"LL.bmp", "LR.bmp"}));
  EXPECT_EQ(Driven(), (Names{"LL", "LR"}));
  // The run's results speak the window's language.
  const Names lines = utility_->IndexLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "LL,0,kept,Offense Expert,Wisdom Advanced,,,,,,,");
  EXPECT_EQ(lines[2].rfind("LR,1,", 0), 0u) << lines[2];
  EXPECT_NE(lines[2].find(",Offense Expert,Wisdom Basic,Artillery Basic,"), std::string::npos)
      << lines[2];
  ExpectIdleAndResponsive();
}

TEST_F(Scenario, InEnglishAnotherWindowInFrontStopsTheRunInEnglish) {
  StartInEnglish();
  std::vector<std::wstring> captions;
  EXPECT_EQ(RunUntilAnotherWindowAfter(1, &captions), Boxes{Info(L"The run has been stopped!")});
  EXPECT_NE(std::find(captions.begin(), captions.end(), L"Vetlomar: Step 2 — path 1 of 4"),
            captions.end());
  EXPECT_EQ(utility_->Captures(), Names{"LL.bmp"});
  ExpectIdleAndResponsive();
}

}  // namespace
}  // namespace vetlomar::driver
