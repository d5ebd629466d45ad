// Runs that watch the game, on the simulated desktop with the training game
// keeping time: what they drive is what the fixed-wait run drives, or what
// the game itself took where the fixed waits lose keys.
#include <gtest/gtest.h>

#include <string>

#include "run/input.h"
#include "run/slower_game.h"
#include "run/watching_game.h"
#include "tests/support/lossy_game_port.h"
#include "tests/support/results_run.h"
#include "tools/watch_runs.h"

namespace vetlomar::run {
namespace {

using testing::ResultsRun;

training::SimOptions Paced(unsigned pace, training::Rules rules = training::Rules::Plain) {
  training::SimOptions options;
  options.model.pace = pace;
  options.model.rules = rules;
  return options;
}

std::filesystem::path Folder(const std::string& tag) {
  return std::filesystem::temp_directory_path() /
         ("vetlomar-watch-" + tag + "-" + std::to_string(::getpid()));
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// What a game that keeps time does to a fixed-wait run and a watching one.
struct PacedCase {
  training::SimOptions options;
  int levels;
  int hero;
  bool fixedLosesKeys;
  bool sameIndexAsFixed;
  bool learningTaken;
};

// Watching, with fast mode and without, drives every path as the game takes
// it: the choices its dialogs took and the skills it showed are each path's
// line.
void ExpectEveryPathAsTheGameTakesIt(const PacedCase& c) {
  const TRunSettings settings{c.levels, c.hero, game::kRussianGameTitle, 0};
  const auto fixed = tools::RunInMode(c.options, settings, tools::kFixedWaits, Folder("fixed"));
  EXPECT_EQ(fixed.keysLost > 0, c.fixedLosesKeys) << fixed.keysLost;
  for (const tools::RunMode& mode : {tools::kWatching, tools::kWatchingFast}) {
    SCOPED_TRACE(mode.name);
    const auto watched = tools::RunInMode(c.options, settings, mode, Folder("watched"));
    EXPECT_TRUE(watched.completed);
    EXPECT_EQ(Joined(watched.offLog), "");
    EXPECT_EQ(watched.outOfStep, 0u);
    EXPECT_EQ(watched.dialogsAgain > 0, c.learningTaken) << watched.dialogsAgain;
    if (c.sameIndexAsFixed && !mode.fast) {
      EXPECT_EQ(watched.index, fixed.index);
    }
  }
  std::filesystem::remove_all(Folder("fixed"));
  std::filesystem::remove_all(Folder("watched"));
}

// At pace 30 the fixed waits keep in step, and watching drives the same
// paths to the same skills.
TEST(WatchingRun, AtPace30DrivesTheFixedRunsPaths) {
  ExpectEveryPathAsTheGameTakesIt({Paced(30), 6, 0, false, true, false});
}

// At pace 150 the fixed waits lose keys; watching loses none that matter.
TEST(WatchingRun, AtPace150DrivesEveryPathAsTheGameTakesIt) {
  ExpectEveryPathAsTheGameTakesIt({Paced(150), 4, 0, true, false, false});
}

// Under HotA's rules a path that takes Learning answers the dialog that
// follows with its next letter; the last hero is offered Learning at the
// second level-up of LL.
TEST(WatchingRun, UnderHotaRulesAnswersTheDialogThatShowsAgain) {
  ExpectEveryPathAsTheGameTakesIt({Paced(30, training::Rules::Hota), 4, 7, false, false, true});
}

// What the first path learned holds on the later ones, whatever the display
// keeps of the colours and wherever the game's screen lies in its window,
// with the map's water moving meanwhile.
TEST(WatchingRun, LearnedScreensHoldOnEveryDisplay) {
  struct Case {
    const char* what;
    training::SimDisplay display;
    game::WindowSize client;
  };
  const Case cases[] = {
      {"16 bits", training::kSim565, {800, 600}},
      {"1180x664", training::kSimTrueColor, {1180, 664}},
      {"800x600", training::kSimTrueColor, {800, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    training::SimOptions options = Paced(30);
    options.display = c.display;
    options.clientSize = c.client;
    const TRunSettings settings{3, 4, game::kRussianGameTitle, 1};
    const auto fixed = tools::RunInMode(options, settings, tools::kFixedWaits, Folder("fixed"));
    const auto watched = tools::RunInMode(options, settings, tools::kWatching, Folder("watched"));
    EXPECT_EQ(watched.index, fixed.index);
    EXPECT_EQ(Joined(watched.offLog), "");
  }
  std::filesystem::remove_all(Folder("fixed"));
  std::filesystem::remove_all(Folder("watched"));
}

// Tells of each path as it finishes whether it was out of step.
class OutOfStepTold final : public PathRecorder {
 public:
  explicit OutOfStepTold(PathRecorder& records) : records_(records) {}
  void RunStarted(const TRunSettings& settings, const RunPlan& plan,
                  const skills::IconFiles& icons) override {
    records_.RunStarted(settings, plan, icons);
  }
  std::optional<std::string> PathFinished(const FinishedPath& path) override {
    told.push_back(path.letters + (path.outOfStep ? " out of step" : ""));
    return records_.PathFinished(path);
  }
  RecordEnd RunEnded(RunEnd end) override { return records_.RunEnded(end); }
  std::vector<std::string> told;

 private:
  PathRecorder& records_;
};

// A key the game loses makes its screen not come: the path is driven again
// at once, from its reload. Lost on every drive, the last at the fixed
// waits, the path is told out of step, and its index line says so.
// A letter of the cheat code shows nothing, so its wait ends at once; the
// letter lost, the level-up dialog that does not come tells it.
TEST(WatchingRun, AScreenThatDoesNotComeDrivesThePathAgain) {
  struct Case {
    const char* what;
    unsigned key;
    int drivesLosingTheKey;
    bool outOfStep;
  };
  for (const Case c : {Case{"Tab once", 9, 1, false}, Case{"a letter of the code once", 'W', 1, false},
                       Case{"Tab on every drive", 9, 3, true}}) {
    SCOPED_TRACE(c.what);
    ResultsRun clean({}, {2, 0, game::kRussianGameTitle, 0}, "clean");
    ASSERT_EQ(clean.Run().end, RunEnd::Completed);

    ResultsRun watched({}, {2, 0, game::kRussianGameTitle, 0}, "lossy");
    testing::LossyGamePort lossy(watched.desktop);
    // Path LR (the second driven): its first level-up's Tab, which the
    // counter of Tabs sees again on each drive of the path.
    for (int level = 1; level <= c.drivesLosingTheKey; ++level) lossy.Lose(1, level * 2 - 1, c.key);
    OutOfStepTold told(watched.recorder);
    FixedSettings settings(watched.settings);
    RunPlan plan{AllPaths(2), 0, false};
    plan.watch = true;
    const RunResult result =
        ExecuteRun(lossy,
                   {.settings = settings, .user = watched.user, .store = watched.store,
                    .slots = watched.slots, .iconFiles = &watched.files, .recorder = &told},
                   plan);
    ASSERT_EQ(result.end, RunEnd::Completed);
    EXPECT_EQ(told.told.at(1), c.outOfStep ? "LR out of step" : "LR");
    if (!c.outOfStep) {
      EXPECT_EQ(watched.Index(), clean.Index());
      EXPECT_EQ(told.told.size(), 4u);
    } else {
      EXPECT_NE(watched.Index().find(std::string("LR,1,kept,")), std::string::npos);
    }
  }
}

// The load's notice differs from the load dialog before it in a few points,
// fewer than the map's water beneath them changes: the wait sees the notice
// as soon as it is drawn, whatever the water's phase, and the next key (the
// Control of Control+S) follows within two looks.
TEST(WatchingRun, TheLoadsNoticeShowsAsSoonAsItIsDrawn) {
  testing::ResultsRun watched(Paced(30), {3, 0, game::kRussianGameTitle, 0}, "notice");
  std::vector<std::uint64_t> notices;
  watched.desktop.model().log = [&](const std::string& line) {
    if (line.rfind("screen TurnNotice t=", 0) == 0) notices.push_back(std::stoull(line.substr(20)));
  };
  std::vector<std::uint64_t> late;
  std::size_t seen = 0;
  watched.desktop.onEvent = [&](const training::SimEvent& event) {
    if (event.op != training::SimOp::Control || seen == notices.size()) return;
    seen = notices.size();
    late.push_back(event.time - notices.back());
  };
  RunPlan plan{AllPaths(3), 0, false};
  plan.watch = true;
  ASSERT_EQ(watched.Run(nullptr, plan).end, RunEnd::Completed);
  ASSERT_EQ(late.size(), 8u);
  // The first two paths learn the load at its fixed waits.
  for (std::size_t j = 2; j < late.size(); ++j) EXPECT_LE(late[j], 2 * kPollStep) << "path " << j;
}

// A wait's limit is three times its fixed wait, on the run's stretched
// clock: the pass that drives paths again at twice every wait gives the
// screens twice as long to come.
TEST(WatchingGame, AWaitsLimitStretchesWithTheGame) {
  for (const unsigned factor : {1u, 2u}) {
    SCOPED_TRACE(factor);
    training::SimulatedDesktop desktop;
    SlowerGame slower(desktop);
    WatchingGame watching(slower);
    desktop.SetForeground(training::kSimGameWindow);
    watching.Watch(training::kSimGameWindow, game::kGameClientSize, {}, nullptr);
    // The first path learns that Tab opens the cheat line.
    watching.BeginPath(PathWatch::Watched);
    watching.Step(PathStep::LevelUpCode);
    PressKey(watching, 9, 0);
    Wait(watching, 100);
    watching.EndPath();
    PressKey(watching, 13, 0);  // the line closes: back at the map

    slower.SetFactor(factor);
    watching.BeginPath(PathWatch::Watched);
    watching.Step(PathStep::LevelUpCode);
    const std::uint64_t from = desktop.now();
    // No Tab: the cheat line never comes.
    EXPECT_THROW(Wait(watching, 100), ScreenDidNotCome);
    EXPECT_EQ(desktop.now() - from, 300u * factor);
    watching.EndPath();
  }
}

}  // namespace
}  // namespace vetlomar::run
