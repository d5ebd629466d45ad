// Long runs through the main window on the simulated desktop, with real
// files on disk: a run cut short goes on where it was and leaves what an
// uninterrupted run leaves; the journal that makes it so; ranges of paths;
// and what the caption and the task bar button tell meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "results/run_journal.h"
#include "results/run_records.h"
#include "run/choice_path.h"
#include "run/file_capture_store.h"
#include "run/run_driver.h"
#include "tests/support/form_fakes.h"
#include "tests/support/skill_fixtures.h"
#include "training/simulated_desktop.h"
#include "ui/command_line.h"
#include "ui/control_ids.h"
#include "ui/main_form.h"
#include "ui/progress_caption.h"

namespace vetlomar::ui {
namespace {

namespace fs = std::filesystem;
using FileTexts = std::map<std::string, std::string>;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window of the utility in a run directory of its own (Res and our
// icon files), its runs recorded, over one simulated game that lives across
// its runs as the real game would.
struct Utility {
  explicit Utility(const fs::path& folder, training::SimOptions options = {})
      : desktop(std::move(options)), files(folder), store(files),
        form(services, sound, desktop, store, files, testing::DefaultPicture()),
        records(files, [this] { return desktop.Milliseconds(); }, form.slots(),
                [] { return std::string("2026-12-17 05:12"); }) {
    form.SetRecords(records);
    desktop.model().log = [this](const std::string& line) { gameLog.push_back(line); };
    form.SB_Next.UserClick();  // to step 2
    form.CB_urov.UserSelect(3);  // N = 4
    form.RG_Size.UserSelect(0);
  }
  // Next at step 2, the question of a resume answered `yes`.
  void Run(bool yes = true) {
    services.answerYes = yes;
    form.SB_Next.UserClick();
  }

  testing::FakeFormServices services;
  testing::FakeSound sound;
  training::SimulatedDesktop desktop;
  files::NativeFilePort files;
  run::FileCaptureStore store;
  TFMain form;
  results::RunRecords records;
  std::vector<std::string> gameLog;
};

struct RunFolder : testing::TempDirectory {
  explicit RunFolder(const std::string& tag) : TempDirectory(tag) {
    fs::create_directories(path() / "Res");
    testing::WriteOurIconFiles(*this);
  }
  FileTexts Res() const {
    FileTexts files;
    for (const auto& entry : fs::directory_iterator(path() / "Res"))
      files[entry.path().filename().string()] = ReadText(entry.path());
    return files;
  }
};

std::vector<std::string> Driven(const std::vector<std::string>& log) {
  std::vector<std::string> paths;
  std::string path;
  for (const std::string& line : log) {
    if (line == "key 49 ctrl=1") path += 'L';
    if (line == "key 50 ctrl=1") path += 'R';
    if (line.rfind("skills ", 0) == 0) {
      if (!path.empty()) paths.push_back(path);
      path.clear();
    }
  }
  return paths;
}

std::vector<std::string> PathsFrom(int first, int last) {
  std::vector<std::string> paths;
  for (int j = first; j <= last; ++j) paths.push_back(run::LetterForm(run::BitForm(j, 4)));
  return paths;
}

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

results::Journal SomeJournal() {
  results::Journal journal;
  journal.settings = {10, 3, "Герои Меча и Магии III", 2};
  journal.range = {512, 1023};
  journal.started = "2026-12-17 05:12";
  journal.lastFinished = 700;
  journal.end = run::RunEnd::ForegroundLost;
  journal.slots[0] = {true, {.skill = 8, .level = 2}};
  journal.slots[4] = {true, {.skill = 13, .level = 0}};
  return journal;
}

TEST(RunJournal, ReadsBackWhatItWritesAndNothingElse) {
  const results::Journal journal = SomeJournal();
  const std::string text = results::JournalText(journal);
  EXPECT_EQ(results::ParseJournal(text), journal);
  for (const auto end : {std::optional<run::RunEnd>{}, std::optional(run::RunEnd::Completed),
                         std::optional(run::RunEnd::Stopped)}) {
    results::Journal other = journal;
    other.end = end;
    EXPECT_EQ(results::ParseJournal(results::JournalText(other)), other);
  }
  results::Journal fast = journal;
  fast.fast = true;
  EXPECT_EQ(results::ParseJournal(results::JournalText(fast)), fast);
  EXPECT_EQ(text.find("mode="), std::string::npos) << "a full run's journal as it always was";

  // Every part of a journal cut short, and text that is no journal.
  for (std::size_t length = 0; length < text.size(); ++length)
    EXPECT_EQ(results::ParseJournal(text.substr(0, length)), std::nullopt) << length;
  const std::string damaged[] = {
      "garbage", std::string(300, '\0'), "[run]\r\nlevels=x\r\n[end]\r\n",
      [&] { std::string t = text; t.replace(t.find("levels=10"), 9, "levels=21"); return t; }(),
      [&] { std::string t = text; t.replace(t.find("finished=700"), 12, "finished=1024"); return t; }(),
      [&] { std::string t = text; t.replace(t.find("ended=foreground-lost"), 21, "ended=whatever"); return t; }(),
      [&] { std::string t = text; t.replace(t.find("stop1=on,8,2"), 12, "stop1=on,29,2"); return t; }(),
      [&] { std::string t = text; t.insert(t.find("[slots]"), "levels=10\r\n"); return t; }(),
      [&] { std::string t = text; t.insert(t.find("[slots]"), "mode=slow\r\n"); return t; }(),
  };
  for (const std::string& bad : damaged) EXPECT_EQ(results::ParseJournal(bad), std::nullopt) << bad;
}

// A damaged journal on disk is ignored: the run starts at its first path and
// writes a whole journal of its own.
TEST(RunJournal, ADamagedJournalIsIgnoredAndReplaced) {
  RunFolder folder("damaged");
  Utility utility(folder.path());
  utility.Run();
  const std::string valid = ReadText(folder.path() / "Res/run.ini");
  std::string cut = valid;
  cut.replace(cut.find("finished=15"), 11, "finished=5");
  cut.replace(cut.find("ended=all-done"), 14, "ended=foreground-lost");
  ASSERT_TRUE(results::ParseJournal(cut).has_value());
  for (const std::string& damaged : {cut.substr(0, cut.size() / 2), std::string("garbage")}) {
    folder.Write("Res/run.ini", {damaged.begin(), damaged.end()});
    utility.services.boxes.clear();
    const std::size_t logged = utility.gameLog.size();
    utility.Run();
    EXPECT_TRUE(utility.services.boxes.empty());
    const std::vector<std::string> second(utility.gameLog.begin() + static_cast<std::ptrdiff_t>(logged),
                                          utility.gameLog.end());
    EXPECT_EQ(Driven(second), PathsFrom(0, 15));
    EXPECT_EQ(ReadText(folder.path() / "Res/run.ini"), valid);
  }
}

TEST(PathRanges, ARangeDrivesExactlyItsPaths) {
  for (const char* text : {"5-9", "LRLR-RLLR", "5-RLLR"}) {
    RunFolder folder("range");
    Utility utility(folder.path());
    utility.form.SetPathRange(std::get<run::PathRangeText>(run::ParsePathRange(text)));
    utility.Run();
    EXPECT_TRUE(utility.services.boxes.empty()) << text;
    EXPECT_EQ(Driven(utility.gameLog), PathsFrom(5, 9)) << text;
    const auto journal = results::ParseJournal(ReadText(folder.path() / "Res/run.ini"));
    ASSERT_TRUE(journal.has_value()) << text;
    EXPECT_EQ(journal->range, (run::PathRange{5, 9}));
  }
}

TEST(PathRanges, EachBadRangeHasItsBox) {
  struct Case {
    const char* text;
    std::string box;  // "" when the command line refuses it already
  };
  const Case cases[] = {
      {"9-5", "error: The paths to run, \"9-5\", start after they end: path 9 comes after path 5."},
      {"RLLR-LRLR",
       "error: The paths to run, \"RLLR-LRLR\", start after they end: path 9 comes after path 5."},
      {"LRL-RRRR", "error: The path \"LRL\" has 3 letters, but a path of this run has 4, one for "
                   "each level-up."},
      {"0-16", "error: There is no path 16: a run of 4 level-ups has the paths 0 to 15."},
      {"LRXL-RRRR", ""},
      {"5", ""},
      {"1-2-3", ""},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseCommandLine({"--paths", c.text});
    if (c.box.empty()) {
      ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
      EXPECT_NE(std::get<std::string>(parsed).find("FROM-TO"), std::string::npos)
          << std::get<std::string>(parsed);
      continue;
    }
    RunFolder folder("badrange");
    Utility utility(folder.path());
    ASSERT_TRUE(std::holds_alternative<StartOptions>(parsed)) << c.text;
    utility.form.SetPathRange(*std::get<StartOptions>(parsed).paths);
    utility.Run();
    EXPECT_EQ(utility.services.boxes, std::vector<std::string>{c.box});
    EXPECT_TRUE(utility.gameLog.empty()) << c.text;
    EXPECT_TRUE(utility.form.SB_Next.enabled());
  }
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--paths"}, {"--other"}, {"--paths", "1-2", "--paths=3-4"}})
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseCommandLine(arguments)))
        << arguments.back();
  EXPECT_EQ(ParseCommandLine({"--paths=512-1023"}),
            (std::variant<StartOptions, std::string>{StartOptions{run::PathRangeText{"512", "1023"}}}));
}

TEST(Progress, TheTimeLeftReadsInMinutesBelowAnHourAndInHoursAbove) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "1 мин"},        {20'000, "1 мин"},      {89'000, "1 мин"},
      {91'000, "2 мин"},   {59 * 60'000, "59 мин"}, {3'569'000, "59 мин"},
      {3'571'000, "1 ч"},  {7'800'000, "2 ч 10 мин"}, {50 * 3'600'000ull + 60'000, "50 ч 1 мин"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(TimeLeftText(ms), text) << ms;
  EXPECT_EQ(ProgressCaption(kStep2Caption, {1, 1024, std::nullopt}),
            "Vetlomar: Шаг 2 — путь 1 из 1024");
  EXPECT_EQ(ProgressCaption(kStep2Caption, {37, 1024, 7'800'000}),
            "Vetlomar: Шаг 2 — путь 37 из 1024, осталось ≈ 2 ч 10 мин");
}

// During a run the caption counts the paths and, from the third on, tells
// the time left; the task bar button follows, paused while a box waits; and
// both are plain again at the end.
TEST(Progress, TheCaptionAndTheTaskBarFollowTheRun) {
  RunFolder folder("progress");
  Utility utility(folder.path());
  utility.form.SetPathRange(run::PathRangeText{"4", "7"});
  std::vector<std::string> captions;
  utility.services.onProcessMessages = [&] { captions.push_back(utility.form.caption()); };
  utility.desktop.escapeHeld = [](std::uint64_t) { return true; };  // asked after every path
  utility.Run(false);
  // One path takes 4550 + 4 x 500 ms of fixed waits and clicks on the small map.
  EXPECT_EQ(captions, (std::vector<std::string>{
                          "Vetlomar: Шаг 2 — путь 1 из 4", "Vetlomar: Шаг 2 — путь 2 из 4",
                          "Vetlomar: Шаг 2 — путь 3 из 4, осталось ≈ 1 мин",
                          "Vetlomar: Шаг 2 — путь 4 из 4, осталось ≈ 1 мин"}));
  EXPECT_EQ(utility.form.caption(), "Vetlomar: Шаг 2");
  EXPECT_EQ(utility.services.taskbar,
            (std::vector<std::string>{"normal 0/4", "paused 0/4", "normal 0/4", "normal 1/4",
                                      "paused 1/4", "normal 1/4", "normal 2/4", "paused 2/4",
                                      "normal 2/4", "normal 3/4", "paused 3/4", "normal 3/4",
                                      "none 0/0"}));
}

// Back in a pass of the run: the caption goes on counting on the step shown,
// and is that step's own at the end.
TEST(Progress, TheCaptionKeepsTheStepThatIsShown) {
  RunFolder folder("back");
  Utility utility(folder.path());
  utility.form.SetPathRange(run::PathRangeText{"0", "2"});
  std::vector<std::string> captions;
  utility.services.onProcessMessages = [&] {
    if (captions.empty()) utility.form.SB_Prev.UserClick();
    captions.push_back(utility.form.caption());
  };
  utility.Run();
  EXPECT_EQ(captions, (std::vector<std::string>{"Vetlomar: Шаг 1", "Vetlomar: Шаг 1 — путь 2 из 3",
                                                "Vetlomar: Шаг 1 — путь 3 из 3, осталось ≈ 1 мин"}));
  EXPECT_EQ(utility.form.caption(), "Vetlomar: Шаг 1");
}

}  // namespace
}  // namespace vetlomar::ui
