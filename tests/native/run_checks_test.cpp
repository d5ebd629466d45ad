// The run's checks of the condition slots at their fixed points of every
// path: the never slots' discard check and the stop slots' stop check, the
// foreground guards between the slots, and the message that a stop slot
// shows. Whole runs on the simulated desktop, their files on disk: the run
// driver, the cell checks and the condition slots together.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "run/choice_path.h"
#include "run/file_capture_store.h"
#include "run/run_driver.h"
#include "skills/cell_checks.h"
#include "tests/support/escape_hold.h"
#include "tests/support/skill_fixtures.h"

namespace vetlomar::run {
namespace {

using skills::ConditionSlots;
using skills::TConditionSlot;
using testing::Activate;
using testing::HeroScreen;
using testing::IconPicture;
using testing::TemplateOf;
using training::SimEvent;
using training::SimOp;
using training::Skill;

struct PathSkills {
  std::string letters;
  std::vector<Skill> skills;  // in cell order
};

// A run directory with Res, the training game on a simulated desktop, and
// six slots that start off. The hero's skills of each written path are kept
// as the window showed them.
class SlotRun {
 public:
  explicit SlotRun(TRunSettings settings, training::SimOptions options = {})
      : folder_("run"), desktop_(std::move(options)), settings_(std::move(settings)),
        port_(folder_.path()), files_(port_), store_(*this), slots_(testing::DefaultPicture()) {
    std::filesystem::create_directories(folder_.path() / "Res");
  }

  RunResult Run(std::optional<RunPlan> plan = std::nullopt) {
    return ExecuteRun(desktop_, {settings_, user_, store_, slots_}, plan);
  }

  // From each path's capture to its end, every foreground guard, Escape
  // check and capture file among the user's calls, so that the order of
  // guards, scans' outcomes, boxes and passes shows. With `loseAtGuard`, the
  // game loses the foreground just before that guard (counted from 1 within
  // a path, from 2 on).
  void TraceChecks(int loseAtGuard = 0) {
    desktop_.onEvent = [this, loseAtGuard](const SimEvent& event) {
      if (event.op == SimOp::CopyToCapture) {
        guardsInPath_ = 0;
        tracing_ = true;
      }
      if (event.op == SimOp::ReleaseCapture) tracing_ = false;
      if (!tracing_) return;
      if (event.op == SimOp::GetForeground) {
        user_.calls.push_back("guard");
        if (++guardsInPath_ + 1 == loseAtGuard) desktop_.BringOtherWindowToFront();
      }
      if (event.op == SimOp::EscapeState) user_.calls.push_back("escape");
    };
    traceFiles_ = true;
  }

  std::vector<std::string> Files() const { return folder_.Files("Res"); }
  std::vector<char> Bytes(const std::string& file) const {
    std::ifstream in(folder_.path() / "Res" / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  const std::vector<PathSkills>& written() const { return written_; }
  ConditionSlots& slots() { return slots_; }
  testing::RecordingUser& user() { return user_; }
  training::SimulatedDesktop& desktop() { return desktop_; }
  std::uint64_t Reads() const { return desktop_.pixelReads(); }

  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const auto& call : user_.calls)
      if (call.rfind("message: ", 0) == 0 || call == "sound") messages.push_back(call);
    return messages;
  }

 private:
  class RecordingStore final : public CaptureStore {
   public:
    explicit RecordingStore(SlotRun& run) : run_(run) {}
    std::optional<std::string> Write(const std::string& name,
                                     const game::CaptureImage& image) override {
      const training::GameModel& model = run_.desktop_.model();
      const std::string letters = name.substr(4, name.size() - 8);  // Res\<letters>.bmp
      run_.written_.push_back(
          {letters, model.heroes()[static_cast<std::size_t>(model.selectedHero())].skills});
      if (run_.traceFiles_) run_.user_.calls.push_back("file " + letters);
      return run_.files_.Write(name, image);
    }

   private:
    SlotRun& run_;
  };

  testing::TempDirectory folder_;
  training::SimulatedDesktop desktop_;
  FixedSettings settings_;
  files::NativeFilePort port_;
  FileCaptureStore files_;
  RecordingStore store_;
  testing::RecordingUser user_;
  ConditionSlots slots_;
  std::vector<PathSkills> written_;
  bool tracing_ = false;
  bool traceFiles_ = false;
  int guardsInPath_ = 0;
};

TRunSettings Settings(int levels, int hero) {
  return TRunSettings{levels, hero, "Герои Меча и Магии III", 0};
}

bool Shows(const PathSkills& path, const Skill& skill) {
  return std::find(path.skills.begin(), path.skills.end(), skill) != path.skills.end();
}

// What each path shows, from a run with every slot off.
std::vector<PathSkills> ReferencePaths(int levels, int hero) {
  SlotRun reference(Settings(levels, hero));
  reference.Run();
  return reference.written();
}

// A skill of some hero over N level-ups, and the paths that show it.
struct SkillOfPaths {
  int hero = 0;
  Skill skill;
  std::set<std::string> letters;
};
// The first such skill whose paths `wanted` accepts.
template <typename Wanted>
std::optional<SkillOfPaths> SkillShownOn(int levels, Wanted wanted) {
  for (int hero = 0; hero < 8; ++hero) {
    std::map<Skill, std::set<std::string>> showing;
    for (const PathSkills& path : ReferencePaths(levels, hero))
      for (const Skill& skill : path.skills) showing[skill].insert(path.letters);
    for (const auto& [skill, paths] : showing)
      if (wanted(paths)) return SkillOfPaths{hero, skill, paths};
  }
  return std::nullopt;
}

// The guards of one kept path, from its capture on, with no slot finding
// anything; the numbers of the guards within the path are those that
// TraceChecks counts.
const std::vector<std::string> kGuardsOfACapture = {"guard", "guard"};   // 1, 2: the capture's, the letter form's
const std::vector<std::string> kDiscardGuards = {"guard", "guard"};      // 3, 4: before never slots 2 and 3
const std::vector<std::string> kStopGuards = {"guard", "guard", "guard"};  // 6, 7, 8: before stop slots 2 and 3, after 3

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// One path of a run whose hero screen fills all eight cells: Brisa, the
// second hero, learns a new skill at each of seven second choices (path
// RRRRRRR, j = 127).
class Checks : public ::testing::Test {
 protected:
  Checks() : screen_(1, "2222222"), run_(Settings(7, 1)) { run_.TraceChecks(); }

  Skill Cell(int n) { return screen_.Cell(n); }
  Skill NotShown() { return Skill{Cell(1).number, Cell(1).level == 2 ? 1 : Cell(1).level + 1}; }
  // The reads of one scan of the same hero screen.
  std::uint64_t ReadsOfOneScan(const Skill& skill) {
    const std::uint64_t before = screen_.desktop.pixelReads();
    skills::ScanSkillCells(screen_.desktop, screen_.dc, TemplateOf(skill));
    return screen_.desktop.pixelReads() - before;
  }
  RunEnd RunThePath() { return run_.Run(RunPlan{{127, 127}, 127}).end; }
  const std::vector<std::string>& Calls() { return run_.user().calls; }

  HeroScreen screen_;
  SlotRun run_;
};

TEST_F(Checks, NoSlotActiveReadsNothingButStillGuards) {
  EXPECT_EQ(RunThePath(), RunEnd::Completed);
  EXPECT_EQ(Calls(), Joined({kGuardsOfACapture, kDiscardGuards, {"file RRRRRRR", "process", "guard"},
                             kStopGuards, {"escape", "guard", "sound"}}));
  EXPECT_EQ(run_.Reads(), 0u);
}

TEST_F(Checks, NeverSlotThreeFindingCellEightDropsThePath) {
  const Skill notShown = NotShown(), eighth = Cell(8);
  Activate(run_.slots().never(1), &notShown);
  Activate(run_.slots().never(2), &notShown);
  Activate(run_.slots().never(3), &eighth);
  EXPECT_EQ(RunThePath(), RunEnd::Completed);
  EXPECT_EQ(run_.Reads(), 2 * ReadsOfOneScan(notShown) + ReadsOfOneScan(eighth));
  EXPECT_EQ(Calls(), Joined({kGuardsOfACapture, kDiscardGuards, {"escape", "sound"}}));
  EXPECT_TRUE(run_.Files().empty());
}

TEST_F(Checks, NeverSlotOneMatchingLeavesSlotTwoUnread) {
  const Skill first = Cell(1), second = Cell(2);
  Activate(run_.slots().never(1), &first);
  const std::uint64_t alone = ReadsOfOneScan(first);
  Activate(run_.slots().never(2), &second);
  Activate(run_.slots().never(3), &second);
  EXPECT_EQ(RunThePath(), RunEnd::Completed);
  EXPECT_EQ(run_.Reads(), alone);
  EXPECT_EQ(Calls(), Joined({kGuardsOfACapture, {"escape", "sound"}}))
      << "no guard once slot 1 has decided";
}

TEST_F(Checks, StopSlotTwoInCellFiveShowsItsMessage) {
  const Skill fifth = Cell(5);
  Activate(run_.slots().stop(2), &fifth);
  Activate(run_.slots().stop(3), &fifth);
  const std::uint64_t alone = ReadsOfOneScan(fifth);
  EXPECT_EQ(RunThePath(), RunEnd::Stopped);
  EXPECT_EQ(run_.Reads(), alone) << "stop slot 3 is not scanned";
  EXPECT_EQ(Calls(), Joined({kGuardsOfACapture, kDiscardGuards, {"file RRRRRRR", "process", "guard"},
                             {"guard", "escape", "minimize", "restore", "process",
                              "message: 2-nd required skill is found in the 5-th cell!"}}));
}

TEST_F(Checks, OnlyTheFirstFindingStopSlotSpeaks) {
  const Skill third = Cell(3), seventh = Cell(7), notShown = NotShown();
  Activate(run_.slots().stop(1), &seventh);
  Activate(run_.slots().stop(2), &notShown);
  Activate(run_.slots().stop(3), &third);
  EXPECT_EQ(RunThePath(), RunEnd::Stopped);
  EXPECT_EQ(Calls(), Joined({kGuardsOfACapture, kDiscardGuards, {"file RRRRRRR", "process", "guard"},
                             {"escape", "minimize", "restore", "process",
                              "message: 1-st required skill is found in the 7-th cell!"}}));
}

TEST_F(Checks, ForegroundLostBetweenSlotsEndsTheCheckThere) {
  const Skill notShown = NotShown(), shown = Cell(4);
  struct Case {
    bool discard;
    int failingGuard;  // 1: before slot 2, 2: before slot 3, 3: after slot 3
  };
  for (const Case c : {Case{true, 1}, Case{true, 2}, Case{false, 1}, Case{false, 2},
                       Case{false, 3}}) {
    SCOPED_TRACE(std::string(c.discard ? "discard" : "stop") + " check, guard " +
                 std::to_string(c.failingGuard));
    SlotRun run(Settings(7, 1));
    // Guards 3 and 4 of a path are the discard check's, 6 to 8 the stop check's.
    run.TraceChecks((c.discard ? 2 : 5) + c.failingGuard);
    for (int k = 1; k <= 3; ++k) {
      TConditionSlot& slot = c.discard ? run.slots().never(k) : run.slots().stop(k);
      // The slots before the failing guard find nothing, the one after it would.
      Activate(slot, k <= c.failingGuard ? &notShown : &shown);
    }
    EXPECT_EQ(run.Run(RunPlan{{127, 127}, 127}).end, RunEnd::ForegroundLost);
    EXPECT_EQ(run.Reads(), static_cast<std::uint64_t>(c.failingGuard) * ReadsOfOneScan(notShown));
    const std::vector<std::string>& calls = run.user().calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "guard");
    EXPECT_EQ(calls.back(), std::string("message: ") + kForegroundLostText);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "guard"),
              (c.discard ? 2 : 5) + c.failingGuard);
    EXPECT_EQ(run.Files().size(), c.discard ? 0u : 1u);
  }
}

TEST(SkillRuns, NeverSlotDropsExactlyThePathsThatShowItsSkill) {
  const std::vector<PathSkills> paths = ReferencePaths(3, 0);
  ASSERT_EQ(paths.size(), 8u);
  // A skill that some paths show and others do not.
  std::map<Skill, int> count;
  for (const auto& path : paths)
    for (const Skill& skill : path.skills) ++count[skill];
  const auto some = std::find_if(count.begin(), count.end(),
                                 [](const auto& entry) { return entry.second > 1 && entry.second < 8; });
  ASSERT_NE(some, count.end());

  SlotRun run(Settings(3, 0));
  Activate(run.slots().never(2), &some->first);
  EXPECT_EQ(run.Run().end, RunEnd::Completed);
  std::vector<std::string> kept;
  for (const auto& path : paths)
    if (!Shows(path, some->first)) kept.push_back(path.letters + ".bmp");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(run.Files(), kept);
  EXPECT_EQ(run.Messages(), std::vector<std::string>{"sound"});
}

// The game in a larger window, its screens centred as the HD mod draws them:
// the run reads the capture and the cells where that window shows them, so
// a never condition drops the same paths, and every capture equals the one
// of an 800 by 600 window byte for byte.
TEST(SkillRuns, ALargerWindowIsReadWhereItsCentredScreenLies) {
  const auto dropped =
      SkillShownOn(2, [](const std::set<std::string>& paths) { return paths.size() == 2; });
  ASSERT_TRUE(dropped) << "some hero has a skill that two of its four paths show";
  const auto runIn = [&](game::WindowSize client) {
    training::SimOptions options;
    options.clientSize = client;
    auto run = std::make_unique<SlotRun>(Settings(2, dropped->hero), options);
    Activate(run->slots().never(1), &dropped->skill);
    EXPECT_EQ(run->Run().end, RunEnd::Completed);
    return run;
  };
  const auto reference = runIn(game::kGameClientSize);
  ASSERT_EQ(reference->Files().size(), 2u);
  for (const game::WindowSize client : {game::WindowSize{1024, 768}, game::WindowSize{1180, 664},
                                        game::WindowSize{1181, 665}}) {
    SCOPED_TRACE(std::to_string(client.width) + " by " + std::to_string(client.height));
    const auto run = runIn(client);
    EXPECT_EQ(run->Files(), reference->Files());
    for (const std::string& file : reference->Files())
      EXPECT_EQ(run->Bytes(file), reference->Bytes(file)) << file;
    const game::ScreenOffset offset = game::ScreenOffsetOf(client);
    for (const SimEvent& event : run->desktop().log()) {
      if (event.op != SimOp::CopyToCapture) continue;
      EXPECT_EQ(event.a, static_cast<std::uint64_t>(game::kCaptureLeft + offset.x));
      EXPECT_EQ(event.b, static_cast<std::uint64_t>(game::kCaptureTop + offset.y));
    }
  }
}

// A dropped path leaves no file and skips the stop check; its Escape check
// follows at once, with no guard after it. The kept ones have both checks.
TEST(SkillRuns, DiscardedPathsLeaveNoFileAndSkipTheStopCheck) {
  const auto dropped =
      SkillShownOn(2, [](const std::set<std::string>& paths) { return paths.size() == 2; });
  ASSERT_TRUE(dropped) << "some hero has a skill that two of its four paths show";
  SlotRun run(Settings(2, dropped->hero));
  Activate(run.slots().never(1), &dropped->skill);
  run.TraceChecks();
  EXPECT_EQ(run.Run().end, RunEnd::Completed);

  std::vector<std::string> files;
  std::vector<std::string> calls;
  for (const char* letters : {"LL", "LR", "RL", "RR"}) {
    // Never slot 1 finds its skill right after the letter form's guard.
    const bool drop = dropped->letters.count(letters) != 0;
    const std::vector<std::string> path =
        drop ? Joined({kGuardsOfACapture, {"escape"}})
             : Joined({kGuardsOfACapture, kDiscardGuards,
                       {std::string("file ") + letters, "process", "guard"}, kStopGuards,
                       {"escape", "guard"}});
    calls.insert(calls.end(), path.begin(), path.end());
    if (!drop) files.push_back(std::string(letters) + ".bmp");
  }
  calls.push_back("sound");
  EXPECT_EQ(run.Files(), files);
  EXPECT_EQ(run.user().calls, calls);
}

// Escape down at the end of a drive whose never or stop condition showed:
// that drive decides nothing. The question comes first, before any stop
// message; No drives the path again and the drive after it decides, Yes
// ends the run with neither the drop nor the stop acted on. The key goes
// down once the checks have read the game's window, so both drives show the
// same.
TEST(SkillRuns, ANeverOrStopConditionMetWithEscapeDownIsDecidedByTheNextDrive) {
  const auto shown =
      SkillShownOn(2, [](const std::set<std::string>& paths) { return paths.count("LL") != 0; });
  ASSERT_TRUE(shown) << "some hero's path LL shows a skill";
  const std::string pause = "confirm: Приостановить работу программы?";
  const std::string stopMessage =
      "message: " + texts::StopMessage(1, [&] {
        const std::vector<PathSkills> paths = ReferencePaths(2, shown->hero);
        const auto& skills = paths[0].skills;
        return static_cast<int>(std::find(skills.begin(), skills.end(), shown->skill) -
                                skills.begin()) + 1;
      }());
  struct Case {
    bool stop;  // else a never condition
    bool yes;
    RunEnd end;
    std::uint32_t drives;
    std::vector<std::string> files;
    std::vector<std::string> shown;
  };
  std::vector<std::string> keptAfterLl;
  for (const char* letters : {"LR", "RL", "RR"})
    if (shown->letters.count(letters) == 0) keptAfterLl.push_back(std::string(letters) + ".bmp");
  const Case cases[] = {
      {false, false, RunEnd::Completed, 5, keptAfterLl, {pause, "sound"}},
      {false, true, RunEnd::Cancelled, 1, {}, {pause, "message: Program was cancelled!"}},
      {true, false, RunEnd::Stopped, 2, {"LL.bmp"},
       {pause, "minimize", "restore", stopMessage}},
      {true, true, RunEnd::Cancelled, 1, {"LL.bmp"}, {pause, "message: Program was cancelled!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stop ? "stop" : "never") + (c.yes ? ", Yes" : ", No"));
    SlotRun run(Settings(2, shown->hero));
    Activate(c.stop ? run.slots().stop(1) : run.slots().never(1), &shown->skill);
    run.user().confirmAnswer = c.yes;
    const testing::EscapeHold hold(run.desktop(), run.user(), 0,
                                   testing::EscapeHold::From::Checked);
    const RunResult result = run.Run();
    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(result.pathsStarted, c.drives);
    EXPECT_EQ(run.Files(), c.files);
    EXPECT_EQ(run.user().Visible(), c.shown);
  }
}

TEST(SkillRuns, StopAtTheFirstPathLeavesExactlyItsFile) {
  const std::vector<PathSkills> paths = ReferencePaths(2, 3);
  const Skill last = paths[0].skills.back();
  SlotRun run(Settings(2, 3));
  Activate(run.slots().stop(1), &last);
  EXPECT_EQ(run.Run().end, RunEnd::Stopped);
  EXPECT_EQ(run.Files(), std::vector<std::string>{"LL.bmp"});
  EXPECT_EQ(run.Messages(), std::vector<std::string>{"message: " + texts::StopMessage(1, static_cast<int>(
                                                                         paths[0].skills.size()))});
  EXPECT_EQ(run.desktop().heldDcs(), 0u);
}

// A stop condition that the second path shows first ends the run after that
// path's file, with its message and no sound.
TEST(SkillRuns, StopEndsTheRunAfterItsFile) {
  const auto stop = SkillShownOn(2, [](const std::set<std::string>& paths) {
    return paths.count("LL") == 0 && paths.count("LR") != 0;
  });
  ASSERT_TRUE(stop) << "some hero's path LR shows a skill that LL does not";
  const std::vector<PathSkills> paths = ReferencePaths(2, stop->hero);
  const auto cell = std::find(paths[1].skills.begin(), paths[1].skills.end(), stop->skill);
  SlotRun run(Settings(2, stop->hero));
  Activate(run.slots().stop(1), &stop->skill);
  EXPECT_EQ(run.Run().end, RunEnd::Stopped);
  EXPECT_EQ(run.Files(), (std::vector<std::string>{"LL.bmp", "LR.bmp"}));
  EXPECT_EQ(run.user().Visible(),
            (std::vector<std::string>{
                "minimize", "restore",
                "message: " + texts::StopMessage(1, static_cast<int>(cell - paths[1].skills.begin()) + 1)}));
  EXPECT_EQ(run.desktop().heldDcs(), 0u);
  EXPECT_EQ(run.desktop().heldCaptures(), 0u);
}

// Fenna's expert healing cannot change: every path shows it in cell 1.
TEST(SkillRuns, NeverSlotMatchingEveryPathLeavesNoFileAndEndsWithTheSound) {
  const Skill healing{28, 2};
  for (const bool alsoStop : {false, true}) {
    SCOPED_TRACE(alsoStop ? "also a stop slot" : "never slot only");
    SlotRun run(Settings(2, 5));
    Activate(run.slots().never(1), &healing);
    if (alsoStop) Activate(run.slots().stop(1), &healing);
    const RunResult result = run.Run();
    EXPECT_EQ(result.end, RunEnd::Completed);
    EXPECT_EQ(result.pathsStarted, 4u);
    EXPECT_TRUE(run.Files().empty());
    EXPECT_EQ(run.Messages(), std::vector<std::string>{"sound"});
    EXPECT_EQ(run.user().calls, std::vector<std::string>{"sound"})
        << "no pass, no box: nothing after a dropped path's discard";
    int escapeChecks = 0;
    for (const training::SimEvent& event : run.desktop().log())
      escapeChecks += event.op == training::SimOp::EscapeState;
    EXPECT_EQ(escapeChecks, 4) << "each dropped path's Escape check";
  }
}

// A slot switched on in the event-loop pass after a file counts for the
// paths after it.
TEST(SkillRuns, SlotSwitchedOnDuringTheRunCountsForTheLaterPaths) {
  const Skill healing{28, 2};
  SlotRun run(Settings(2, 5));
  run.slots().never(3).picture = IconPicture(healing.number, healing.level);
  run.user().onProcessMessages = [&] {
    CutSkillTemplate(run.slots().never(3));
    run.slots().never(3).active = true;
  };
  EXPECT_EQ(run.Run().end, RunEnd::Completed);
  EXPECT_EQ(run.Files(), std::vector<std::string>{"LL.bmp"});
}

TEST(SkillRuns, ForegroundLostBetweenNeverSlotsEndsTheRunThere) {
  // Where the guard before never slot 2 of the first path falls, from a run
  // that keeps the foreground.
  std::size_t at = 0;
  {
    SlotRun probe(Settings(1, 0));
    probe.Run();
    const auto& log = probe.desktop().log();
    const auto copy = std::find_if(log.begin(), log.end(), [](const training::SimEvent& event) {
      return event.op == training::SimOp::CopyToCapture;
    });
    int foregroundReads = 0;
    for (auto event = copy; event != log.end(); ++event) {
      if (event->op == training::SimOp::GetForeground && ++foregroundReads == 3) {
        at = static_cast<std::size_t>(event - log.begin());
        break;
      }
    }
    ASSERT_NE(at, 0u);
  }
  training::SimOptions options;
  options.loseForegroundAtEvent = at;
  SlotRun run(Settings(1, 0), options);
  const Skill notShown{27, 2};
  Activate(run.slots().never(1), &notShown);
  Activate(run.slots().never(2), &notShown);
  const RunResult result = run.Run();
  EXPECT_EQ(result.end, RunEnd::ForegroundLost);
  EXPECT_EQ(result.pathsStarted, 1u);
  EXPECT_TRUE(run.Files().empty());
  EXPECT_EQ(run.Messages(), std::vector<std::string>{std::string("message: ") + kForegroundLostText});
  EXPECT_EQ(run.desktop().heldDcs(), 0u);
  EXPECT_EQ(run.desktop().heldCaptures(), 0u);
}

}  // namespace
}  // namespace vetlomar::run
