#include "run/run_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <optional>

#include "files/native_file_port.h"
#include "run/choice_path.h"
#include "run/file_capture_store.h"
#include "run/path_range.h"
#include "results/run_records.h"
#include "tests/support/escape_hold.h"
#include "tests/support/lossy_game_port.h"
#include "tests/support/results_run.h"
#include "tests/support/run_fakes.h"
#include "tests/support/skill_fixtures.h"
#include "tests/support/temp_directory.h"
#include "training/simulated_desktop.h"

namespace vetlomar::run {
namespace {

namespace fs = std::filesystem;
using training::SimEvent;
using training::SimOp;
using training::SimOptions;
using training::SimulatedDesktop;
using testing::CountingStore;
using testing::RecordingUser;

// A run directory of its own on disk, with its Res folder unless told not to.
struct RunDirectory : testing::TempDirectory {
  explicit RunDirectory(bool withRes) : TempDirectory("run") {
    if (withRes) fs::create_directories(path() / "Res");
  }
  std::vector<std::string> Files() const { return TempDirectory::Files("Res"); }
};

struct RunFixture {
  explicit RunFixture(TRunSettings runSettings = {}, SimOptions options = {},
                      bool withRes = true)
      : directory(withRes), desktop(std::move(options)), settings(std::move(runSettings)),
        files(directory.path()), store(files) {}

  RunResult Run() { return ExecuteRun(desktop, {settings, user, store, slots}); }

  RunDirectory directory;
  SimulatedDesktop desktop;
  FixedSettings settings;
  RecordingUser user;
  files::NativeFilePort files;
  FileCaptureStore store;
  const skills::ConditionSlots slots{skills::Picture{}};  // every slot off
};

TRunSettings Settings(int levels, int hero, int mapSize) {
  return TRunSettings{levels, hero, "Герои Меча и Магии III", mapSize};
}

std::vector<std::string> Lines(const std::vector<SimEvent>& events, std::size_t from = 0,
                               std::size_t to = SIZE_MAX) {
  std::vector<std::string> lines;
  for (std::size_t i = from; i < events.size() && i < to; ++i) lines.push_back(Describe(events[i]));
  return lines;
}

std::vector<std::size_t> IndicesOf(const std::vector<SimEvent>& events, SimOp op) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].op == op) found.push_back(i);
  }
  return found;
}

void ExpectNothingHeld(const RunFixture& run) {
  EXPECT_EQ(run.desktop.heldDcs(), 0u);
  EXPECT_EQ(run.desktop.heldCaptures(), 0u);
  EXPECT_EQ(run.desktop.fineWaitsHeld(), 0);
}

// The cheat save and the first path of N = 2 for hero 3 on a medium map
// (s = 1), event by event with their virtual times.
TEST(RunDriver, CheatSaveAndOnePathFollowTheStepsAndWaits) {
  RunFixture run(Settings(2, 2, 1));
  run.Run();
  const std::vector<std::string> expected = {
      "t=0 find \"Герои Меча и Магии III\" -> 1",
      "t=0 client-size 1 -> 800x600",
      // Cheat save.
      "t=0 set-foreground 1",
      "t=0 key vk=83 scan=31 flags=0",
      "t=0 sleep 900",
      "t=900 control down", "t=900 key vk=67 scan=46 flags=0", "t=900 control up",
      "t=900 control down", "t=900 key vk=72 scan=35 flags=0", "t=900 control up",
      "t=900 control down", "t=900 key vk=73 scan=23 flags=0", "t=900 control up",
      "t=900 control down", "t=900 key vk=84 scan=20 flags=0", "t=900 control up",
      "t=900 key vk=13 scan=28 flags=0", "t=900 sleep 50", "t=950 message 1 lbuttondown 0 0",
      "t=950 sleep 50", "t=1000 message 1 lbuttonup 0 0",
      "t=1000 sleep 350",
      "t=1350 key vk=13 scan=28 flags=0", "t=1350 sleep 50", "t=1400 message 1 lbuttondown 0 0",
      "t=1400 sleep 50", "t=1450 message 1 lbuttonup 0 0",
      "t=1450 sleep 400",
      "t=1850 sleep 500",
      // Reload.
      "t=2350 sleep 250",
      "t=2600 key vk=13 scan=28 flags=0", "t=2600 sleep 50", "t=2650 message 1 lbuttondown 0 0",
      "t=2650 sleep 50", "t=2700 message 1 lbuttonup 0 0",
      "t=2700 sleep 250",
      "t=2950 key vk=76 scan=38 flags=0",
      "t=2950 sleep 250",
      "t=3200 key vk=13 scan=28 flags=0", "t=3200 sleep 50", "t=3250 message 1 lbuttondown 0 0",
      "t=3250 sleep 50", "t=3300 message 1 lbuttonup 0 0",
      "t=3300 sleep 700",
      "t=4000 control down", "t=4000 key vk=83 scan=31 flags=0", "t=4000 control up",
      "t=4000 sleep 50", "t=4050 message 1 lbuttondown 0 0",
      "t=4050 sleep 50", "t=4100 message 1 lbuttonup 0 0",
      "t=4100 sleep 900",
      "t=5000 key vk=13 scan=28 flags=0", "t=5000 sleep 50", "t=5050 message 1 lbuttondown 0 0",
      "t=5050 sleep 50", "t=5100 message 1 lbuttonup 0 0",
      "t=5100 sleep 1800",
      // Hero selection: hero 3 is two H away from the first.
      "t=6900 key vk=72 scan=35 flags=0", "t=6900 key vk=72 scan=35 flags=0",
      // Level-up 1 of path LL.
      "t=6900 find \"Герои Меча и Магии III\" -> 1",
      "t=6900 get-foreground -> 1",
      "t=6900 key vk=9 scan=15 flags=0", "t=6900 sleep 50", "t=6950 message 1 lbuttondown 0 0",
      "t=6950 sleep 50", "t=7000 message 1 lbuttonup 0 0",
      "t=7000 control down", "t=7000 key vk=78 scan=49 flags=0", "t=7000 control up", "t=7000 sleep 25",
      "t=7025 control down", "t=7025 key vk=87 scan=17 flags=0", "t=7025 control up", "t=7025 sleep 25",
      "t=7050 control down", "t=7050 key vk=67 scan=46 flags=0", "t=7050 control up", "t=7050 sleep 25",
      "t=7075 control down", "t=7075 key vk=78 scan=49 flags=0", "t=7075 control up", "t=7075 sleep 25",
      "t=7100 control down", "t=7100 key vk=69 scan=18 flags=0", "t=7100 control up", "t=7100 sleep 25",
      "t=7125 control down", "t=7125 key vk=79 scan=24 flags=0", "t=7125 control up", "t=7125 sleep 25",
      "t=7150 key vk=13 scan=28 flags=0", "t=7150 sleep 50", "t=7200 message 1 lbuttondown 0 0",
      "t=7200 sleep 50", "t=7250 message 1 lbuttonup 0 0",
      "t=7250 get-foreground -> 1",
      "t=7250 sleep 70",
      "t=7320 control down", "t=7320 key vk=49 scan=2 flags=0", "t=7320 control up",
      "t=7320 key vk=13 scan=28 flags=0", "t=7320 sleep 50", "t=7370 message 1 lbuttondown 0 0",
      "t=7370 sleep 50", "t=7420 message 1 lbuttonup 0 0",
      "t=7420 get-foreground -> 1",
  };
  const std::vector<std::string> actual = Lines(run.desktop.log(), 0, expected.size());
  EXPECT_EQ(actual, expected);

  // The second level-up takes 500 + 10 h ms like the first; then come the
  // closing Enter, the capture and the points of the checks.
  const std::vector<std::string> tail = {
      "t=7940 sleep 250",
      "t=8190 get-foreground -> 1",
      "t=8190 key vk=13 scan=28 flags=0", "t=8190 sleep 50", "t=8240 message 1 lbuttondown 0 0",
      "t=8240 sleep 50", "t=8290 message 1 lbuttonup 0 0",
      "t=8290 sleep 250",
      "t=8540 get-foreground -> 1",
      "t=8540 create-capture 285x190 -> 1000",
      "t=8540 get-dc 1 -> 100",
      "t=8540 copy from (80,282) 285x190",
      "t=8540 get-foreground -> 1",
      "t=8540 get-foreground -> 1",
      // The discard check's guards before never slots 2 and 3, with no slot on.
      "t=8540 get-foreground -> 1",
      "t=8540 get-foreground -> 1",
      "t=8540 read-capture 1000",
      "t=8540 get-foreground -> 1",
      // The stop check's guards before stop slots 2 and 3 and after 3.
      "t=8540 get-foreground -> 1",
      "t=8540 get-foreground -> 1",
      "t=8540 get-foreground -> 1",
      "t=8540 release-dc 1 100",
      "t=8540 escape up",
      "t=8540 get-foreground -> 1",
      "t=8540 release-capture 1000",
      // The next path's reload.
      "t=8540 sleep 250",
  };
  const auto& log = run.desktop.log();
  const auto closing = std::find_if(log.begin(), log.end(), [](const SimEvent& e) {
    return e.op == SimOp::Sleep && e.time == 7940;
  });
  ASSERT_NE(closing, log.end());
  const auto from = static_cast<std::size_t>(closing - log.begin());
  EXPECT_EQ(Lines(log, from, from + tail.size()), tail);
  EXPECT_EQ(run.user.Visible(), (std::vector<std::string>{"sound"}));
}

// Choice keys of each path: "0" picks the first offer with Ctrl+1, "1" the
// second with Ctrl+2, level by level.
TEST(RunDriver, EachPathPicksItsChoicesAndWritesItsFile) {
  RunFixture run(Settings(3, 0, 0));
  const RunResult result = run.Run();
  EXPECT_EQ(result.end, RunEnd::Completed);
  EXPECT_EQ(result.pathsStarted, 8u);
  EXPECT_EQ(result.filesWritten, 8u);

  std::string choices;
  const auto& log = run.desktop.log();
  for (std::size_t i = 1; i + 1 < log.size(); ++i) {
    if (log[i].op == SimOp::Key && (log[i].a == '1' || log[i].a == '2') &&
        log[i - 1].op == SimOp::Control && log[i - 1].a == 1) {
      choices += log[i].a == '1' ? 'L' : 'R';
    }
  }
  EXPECT_EQ(choices, "LLL" "LLR" "LRL" "LRR" "RLL" "RLR" "RRL" "RRR");
  EXPECT_EQ(run.directory.Files(), (std::vector<std::string>{"LLL.bmp", "LLR.bmp", "LRL.bmp",
                                                             "LRR.bmp", "RLL.bmp", "RLR.bmp",
                                                             "RRL.bmp", "RRR.bmp"}));
  // No hero selection for the first hero.
  for (const auto& event : log) EXPECT_FALSE(event.op == SimOp::Key && event.a == 'H' &&
                                             event.time > 3000);
  ExpectNothingHeld(run);
}

TEST(RunDriver, WaitsFollowTheMapSizeAndTheHero) {
  struct Case {
    int levels, hero, mapSize;
  };
  const Case cases[] = {{1, 0, 0}, {1, 7, 0}, {2, 0, 3}, {3, 5, 2}, {2, 7, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "N=" << c.levels << " h=" << c.hero << " s=" << c.mapSize);
    RunFixture run(Settings(c.levels, c.hero, c.mapSize));
    run.Run();
    const std::uint64_t cheatSave = (100 * c.mapSize + 800) + 100 + (100 * c.mapSize + 250) + 100 +
                                    (150 * c.mapSize + 250) + 500;
    const std::uint64_t perPath = 4550 + 600 * c.mapSize +
                                  static_cast<std::uint64_t>(c.levels) * (500 + 10 * c.hero);
    EXPECT_EQ(run.desktop.now(), cheatSave + PathCount(c.levels) * perPath);

    int heroKeys = 0;
    for (const auto& event : run.desktop.log()) heroKeys += event.op == SimOp::Key && event.a == 'H';
    // One H of the cheat save's suffix, then h for every path.
    EXPECT_EQ(heroKeys, 1 + c.hero * static_cast<int>(PathCount(c.levels)));
  }
}

TEST(RunDriver, CaptureFileIsTheWindowRectangleAsABitmap) {
  RunFixture run(Settings(1, 0, 0));
  run.Run();
  std::ifstream file(run.directory.path() / "Res" / "L.bmp", std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
  ASSERT_EQ(bytes.size(), 216654u);  // 32 bits per pixel on the simulated display
  auto u32 = [&](std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<unsigned>(bytes[at + 3]) << 24;
  };
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(u32(2), 216654u);
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(18), 285u);
  EXPECT_EQ(u32(22), 190u);
  EXPECT_EQ(bytes[28], 32);
  // The top left pixel of cell 1 is capture pixel (6, 5), stored in the row
  // 5 from the top, that is row 184 from the bottom.
  const std::size_t at = 54 + 184 * 285 * 4 + 6 * 4;
  const unsigned color = bytes[at + 2] | bytes[at + 1] << 8 | bytes[at] << 16;
  EXPECT_EQ(color, run.desktop.model().PixelAt(86, 287));
}

TEST(RunDriver, NoGameWindowMeansNothingIsSent) {
  SimOptions options;
  options.gamePresent = false;
  RunFixture run(Settings(2, 0, 0), options);
  EXPECT_EQ(run.Run().end, RunEnd::WindowMissingAtStart);
  EXPECT_EQ(Lines(run.desktop.log()),
            (std::vector<std::string>{"t=0 find \"Герои Меча и Магии III\" -> 0"}));
  EXPECT_EQ(run.user.Visible(), (std::vector<std::string>{"message: Не найдено окно Героев 3!"}));
  EXPECT_TRUE(run.directory.Files().empty());
}

TEST(RunDriver, GameGoneBeforeALevelUpEndsTheRunSilently) {
  struct Case {
    int lookUp;  // the look-up from which the window is gone
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {1, {}},                   // before the first level-up of the first path
      {2, {}},                   // before the second
      {3, {"LL.bmp"}},           // before the first level-up of path LR
      {8, {"LL.bmp", "LR.bmp", "RL.bmp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lookUp);
    SimOptions options;
    options.vanishAtLookUp = c.lookUp;
    RunFixture run(Settings(2, 0, 0), options);
    EXPECT_EQ(run.Run().end, RunEnd::WindowMissingBeforeLevelUp);
    EXPECT_EQ(run.user.Visible(), std::vector<std::string>{});
    EXPECT_EQ(run.directory.Files(), c.files);
    EXPECT_EQ(run.desktop.log().back().op, SimOp::FindWindow);
    ExpectNothingHeld(run);
  }
}

// Every foreground guard of a run, one after the other, is where the run
// ends when the game loses the foreground just then.
TEST(RunDriver, ForegroundLostAtEachGuardEndsTheRunThere) {
  RunFixture reference(Settings(1, 0, 0));
  reference.Run();
  const auto guards = IndicesOf(reference.desktop.log(), SimOp::GetForeground);
  // Per path: the level-up 3, the closing 2, the capture's, the letter form's,
  // the discard check's 2, after the file, the stop check's 3, the Escape check's.
  ASSERT_EQ(guards.size(), 2u * (3 + 2 + 1 + 1 + 2 + 1 + 3 + 1));

  const auto writes = IndicesOf(reference.desktop.log(), SimOp::ReadCapture);
  for (const std::size_t guard : guards) {
    SCOPED_TRACE(guard);
    SimOptions options;
    options.loseForegroundAtEvent = guard;
    RunFixture run(Settings(1, 0, 0), options);
    EXPECT_EQ(run.Run().end, RunEnd::ForegroundLost);
    const auto& log = run.desktop.log();
    ASSERT_GT(log.size(), guard);
    EXPECT_EQ(log[guard].op, SimOp::GetForeground);
    EXPECT_EQ(log[guard].a, training::kSimOtherWindow);
    // Nothing after the failed guard but the releases of what the path held.
    for (std::size_t i = guard + 1; i < log.size(); ++i) {
      EXPECT_TRUE(log[i].op == SimOp::ReleaseDc || log[i].op == SimOp::ReleaseCapture)
          << Describe(log[i]);
    }
    EXPECT_EQ(run.user.Visible(), (std::vector<std::string>{
                                      "message: Работа программы остановлена!"}));
    std::size_t written = 0;
    for (const std::size_t write : writes) written += write < guard;
    EXPECT_EQ(run.directory.Files().size(), written);
    ExpectNothingHeld(run);
  }
}

TEST(RunDriver, KeysBeforeTheFirstGuardAreNotGuarded) {
  SimOptions options;
  options.loseForegroundAtEvent = 4;  // right after the cheat save's first key
  RunFixture run(Settings(1, 0, 0), options);
  EXPECT_EQ(run.Run().end, RunEnd::ForegroundLost);
  // The cheat save, the reload and the hero selection went on regardless, to
  // the other window; the first guard of the level-ups noticed.
  const auto guards = IndicesOf(run.desktop.log(), SimOp::GetForeground);
  ASSERT_EQ(guards.size(), 1u);
  EXPECT_EQ(guards.front(), run.desktop.log().size() - 1);
  EXPECT_EQ(run.desktop.now(), 2000u + 3950u);
  // Only the S before the switch reached the game.
  EXPECT_EQ(run.desktop.model().screen(), training::Screen::SaveDialog);
}

TEST(RunDriver, MissingResFolderFailsAtTheFirstKeptPath) {
  RunFixture run(Settings(2, 0, 0), {}, /*withRes=*/false);
  EXPECT_EQ(run.Run().end, RunEnd::WriteFailed);
  const std::string path = fs::absolute(run.directory.path() / "Res/LL.bmp").string();
  EXPECT_EQ(run.user.Visible(),
            (std::vector<std::string>{
                "error: Cannot create file \"" + path + "\". No such file or directory."}));
  EXPECT_FALSE(fs::exists(run.directory.path() / "Res"));
  EXPECT_EQ(IndicesOf(run.desktop.log(), SimOp::ReadCapture).size(), 1u);
  ExpectNothingHeld(run);
}

// A call the window system refuses (a capture that cannot be made, copied or
// read, a key it will not take) ends the run with the standard error box, as
// a capture that cannot be written does: no file, and nothing left held.
TEST(RunDriver, ACallTheWindowSystemRefusesEndsTheRunWithTheErrorBoxAndNoFile) {
  struct Case {
    SimOp failing;
    const char* text;
  };
  const Case cases[] = {
      {SimOp::CreateCapture, "create-capture failed on the simulated desktop"},
      {SimOp::GetDc, "get-dc failed on the simulated desktop"},
      {SimOp::CopyToCapture, "copy failed on the simulated desktop"},
      {SimOp::ReadCapture, "read-capture failed on the simulated desktop"},
      {SimOp::Key, "key failed on the simulated desktop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SimOptions options;
    options.failingOperation = c.failing;
    RunFixture run(Settings(2, 0, 0), options);
    const RunResult result = run.Run();
    EXPECT_EQ(result.end, RunEnd::GameCallFailed);
    EXPECT_EQ(result.filesWritten, 0u);
    EXPECT_EQ(run.user.Visible(),
              (std::vector<std::string>{std::string("error: ") + c.text}));
    EXPECT_EQ(run.directory.Files(), std::vector<std::string>{});
    // After the failed call, only the releases of what the path held.
    const auto& log = run.desktop.log();
    const auto failed = std::find_if(log.begin(), log.end(), [&](const SimEvent& event) {
      return event.op == c.failing;
    });
    for (auto it = failed == log.end() ? log.end() : std::next(failed); it != log.end(); ++it) {
      EXPECT_TRUE(it->op == SimOp::ReleaseDc || it->op == SimOp::ReleaseCapture) << Describe(*it);
    }
    ExpectNothingHeld(run);
  }
}

TEST(RunDriver, EscapeConfirmedCancelsAfterTheCurrentFile) {
  RunFixture run(Settings(2, 0, 0));
  run.desktop.escapeHeld = [](std::uint64_t) { return true; };
  run.user.confirmAnswer = true;
  EXPECT_EQ(run.Run().end, RunEnd::Cancelled);
  EXPECT_EQ(run.user.Visible(), (std::vector<std::string>{
                                    "confirm: Приостановить работу программы?",
                                    "message: Program was cancelled!"}));
  EXPECT_EQ(run.directory.Files(), (std::vector<std::string>{"LL.bmp"}));
  ExpectNothingHeld(run);
}

TEST(RunDriver, EscapeAnsweredNoDrivesThePathAgainAndGoesOn) {
  // The game takes the foreground back a moment after it is asked to, as
  // under a real window system.
  SimOptions options;
  options.activationDelay = 25;
  RunFixture run(Settings(1, 0, 0), options);
  run.user.confirmAnswer = false;
  run.user.onConfirm = [&] { run.desktop.BringOtherWindowToFront(); };  // as a real box does
  const testing::EscapeHold hold(run.desktop, run.user, 0);
  const RunResult result = run.Run();
  EXPECT_EQ(result.end, RunEnd::Completed);
  EXPECT_EQ(result.pathsStarted, 3u);
  EXPECT_EQ(run.user.Visible(), (std::vector<std::string>{
                                    "confirm: Приостановить работу программы?", "sound"}));
  EXPECT_EQ(run.directory.Files(), (std::vector<std::string>{"L.bmp", "R.bmp"}));
}

// What a run keeps of itself on disk, and what it showed and sent.
struct KeptRun {
  RunResult result;
  std::string index, journal, tree, capture;  // the capture of the path held
  std::vector<std::string> shown;
  int escapesInGame = 0;  // Escape key-downs the game's log shows
};

// A run of the first hero on the small map, its results and journal on disk,
// every cell and offer named by our icons; with `held`, Escape held through
// that drive, and answered `yes`. With `lostKey`, key 2 of that path's
// second level-up never reaches the game: the path is driven again at the
// run's end.
KeptRun RunKept(int levels, bool fast, const char* lostKey, std::optional<std::uint32_t> held,
                const std::string& heldPath, const std::string& tag, bool yes = false) {
  const TRunSettings settings{levels, 0, "Герои Меча и Магии III", 0};
  testing::ResultsRun run({}, settings, tag);
  results::RunRecords records(run.files, [&run] { return run.desktop.Milliseconds(); }, run.slots,
                              [] { return std::string("2026-12-17 05:12"); });
  KeptRun kept;
  run.desktop.model().log = [&kept](const std::string& line) {
    kept.escapesInGame += line.rfind("key 27 ", 0) == 0;
  };
  std::optional<testing::EscapeHold> hold;
  if (held) hold.emplace(run.desktop, run.user, *held);
  run.user.confirmAnswer = yes;
  testing::LossyGamePort lossy(run.desktop);
  if (lostKey != nullptr) lossy.Lose(PathIndexOf(lostKey), 2, '2');
  FixedSettings fixed(settings);
  kept.result = ExecuteRun(lossy,
                           {.settings = fixed, .user = run.user, .store = run.store,
                            .slots = run.slots, .iconFiles = &run.files, .recorder = &records},
                           RunPlan{AllPaths(levels), 0, fast});
  const fs::path res = run.folder.path() / "Res";
  kept.index = testing::ReadText(res / "index.csv");
  kept.journal = testing::ReadText(res / "run.ini");
  if (fs::exists(res / "tree.csv")) kept.tree = testing::ReadText(res / "tree.csv");
  kept.capture = testing::ReadText(res / (heldPath + ".bmp"));
  kept.shown = run.user.Visible();
  return kept;
}

// Escape held through a drive reaches the game too, and every dialog of the
// game that it closes sends that drive astray. Asked, No drives the path
// again, and the run keeps exactly what the same run without the key keeps:
// its index, journal and tree, and that path's capture; the drive gone
// astray is recorded nowhere. So in a full run, its first path among them
// (which asks nothing more), in a fast run, whose sibling is derived from
// the second drive, and in the pass that drives again at the run's end a
// path that lost a key.
TEST(RunDriver, EscapeHeldThroughADriveAnsweredNoKeepsOnlyTheDriveAfterIt) {
  struct Case {
    const char* name;
    int levels;
    bool fast;
    const char* lostKey;
    std::uint32_t heldDrive;
    const char* heldPath;
  };
  const Case cases[] = {
      {"full run, first path", 3, false, nullptr, 0, "LLL"},
      {"full run", 3, false, nullptr, 2, "LRL"},
      {"fast run", 3, true, nullptr, 1, "LRL"},  // its sibling LRR is derived
      {"driven again at the end", 4, false, "LRLR", 16, "LRLR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KeptRun clean = RunKept(c.levels, c.fast, c.lostKey, std::nullopt, c.heldPath, "clean");
    const KeptRun held = RunKept(c.levels, c.fast, c.lostKey, c.heldDrive, c.heldPath, "held");
    ASSERT_EQ(clean.result.end, RunEnd::Completed);
    EXPECT_EQ(clean.escapesInGame, 0);
    EXPECT_GT(held.escapesInGame, 0) << "the key reached the game";
    EXPECT_EQ(held.result.end, RunEnd::Completed);
    EXPECT_EQ(held.result.pathsStarted, clean.result.pathsStarted + 1);
    EXPECT_EQ(held.shown, (std::vector<std::string>{"confirm: Приостановить работу программы?",
                                                   "sound"}));
    EXPECT_EQ(held.index, clean.index);
    EXPECT_EQ(held.journal, clean.journal);
    EXPECT_EQ(held.tree, clean.tree);
    EXPECT_FALSE(held.tree.empty());
    EXPECT_TRUE(held.capture == clean.capture) << "the second drive's capture replaced the first's";
  }
}

// Yes stops the run there, as it always has: the path's file and line are
// those of the drive that the key reached.
TEST(RunDriver, EscapeHeldThroughADriveAnsweredYesStopsTheRunThere) {
  const KeptRun held = RunKept(3, false, nullptr, 2, "LRL", "held", /*yes=*/true);
  EXPECT_EQ(held.result.end, RunEnd::Cancelled);
  EXPECT_EQ(held.result.pathsStarted, 3u);
  EXPECT_EQ(held.shown, (std::vector<std::string>{"confirm: Приостановить работу программы?",
                                                 "message: Program was cancelled!"}));
  const std::vector<std::string> lines = testing::LinesOf(held.index);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3].rfind("LRL,2,kept,", 0), 0u) << lines[3];
  EXPECT_NE(held.journal.find("finished=2\r\nended=cancelled\r\n"), std::string::npos)
      << held.journal;
}

// The window's Escape timer answered Yes in an event-loop pass of the run.
TEST(RunDriver, CancelConfirmedInAPassEndsTheRunAtOnce) {
  RunFixture run(Settings(2, 0, 0));
  run.user.onProcessMessages = [&] {
    run.user.cancelRequested = true;
    run.desktop.BringOtherWindowToFront();  // the timer's box took the foreground
  };
  EXPECT_EQ(run.Run().end, RunEnd::Cancelled);
  EXPECT_EQ(run.user.Visible(), (std::vector<std::string>{
                                    "message: Program was cancelled!"}));
  EXPECT_EQ(run.directory.Files(), (std::vector<std::string>{"LL.bmp"}));
  EXPECT_TRUE(IndicesOf(run.desktop.log(), SimOp::EscapeState).empty());
  ExpectNothingHeld(run);
}

// The window's Escape question answered Yes while the run's own question was
// open: the run's No does not outweigh it.
TEST(RunDriver, CancelConfirmedDuringTheRunsOwnQuestionEndsTheRunAfterItsNo) {
  RunFixture run(Settings(2, 0, 0));
  run.desktop.escapeHeld = [](std::uint64_t) { return true; };
  run.user.confirmAnswer = false;
  run.user.onConfirm = [&] { run.user.cancelRequested = true; };
  EXPECT_EQ(run.Run().end, RunEnd::Cancelled);
  EXPECT_EQ(run.user.Visible(), (std::vector<std::string>{
                                    "confirm: Приостановить работу программы?",
                                    "message: Program was cancelled!"}));
  EXPECT_EQ(run.directory.Files(), (std::vector<std::string>{"LL.bmp"}));
  // Nothing more reached the game after the question.
  const auto& log = run.desktop.log();
  const auto asked = IndicesOf(log, SimOp::EscapeState);
  ASSERT_EQ(asked.size(), 1u);
  for (std::size_t i = asked[0] + 1; i < log.size(); ++i) {
    EXPECT_TRUE(log[i].op == SimOp::ReleaseDc || log[i].op == SimOp::ReleaseCapture)
        << Describe(log[i]);
  }
  ExpectNothingHeld(run);
}

TEST(RunDriver, HoldsTheFineTimerOnlyWhileItDrivesTheGame) {
  RunFixture run(Settings(1, 0, 0));
  EXPECT_EQ(run.desktop.fineWaitsHeld(), 0);
  std::vector<int> heldInPasses;
  run.user.onProcessMessages = [&] { heldInPasses.push_back(run.desktop.fineWaitsHeld()); };
  EXPECT_EQ(run.Run().end, RunEnd::Completed);
  EXPECT_EQ(heldInPasses, (std::vector<int>{1, 1}));
  EXPECT_EQ(run.desktop.fineWaitsHeld(), 0);

  SimOptions absent;
  absent.gamePresent = false;
  RunFixture missing(Settings(1, 0, 0), absent);
  EXPECT_EQ(missing.Run().end, RunEnd::WindowMissingAtStart);
  EXPECT_EQ(missing.desktop.fineWaitsHeld(), 0);
}

// Whatever fails inside a run, of whatever type, ends it as a refused call
// does: the standard error box with its text, and nothing the path held
// left held.
TEST(RunDriver, AnyExceptionInsideTheRunEndsItWithTheErrorBox) {
  struct Throwing final : CaptureStore {
    std::optional<std::string> Write(const std::string&, const game::CaptureImage&) override {
      throw std::bad_alloc();
    }
  };
  struct Unnamed {};
  const std::vector<std::function<RunResult(RunFixture&, Throwing&)>> failures = {
      [](RunFixture& run, Throwing& store) {  // while writing the file
        return ExecuteRun(run.desktop, {run.settings, run.user, store, run.slots});
      },
      [](RunFixture& run, Throwing&) {  // in the event-loop pass after it
        run.user.onProcessMessages = [] { throw std::bad_alloc(); };
        return run.Run();
      },
      [](RunFixture& run, Throwing&) {  // an exception of no standard type
        run.user.onProcessMessages = [] { throw Unnamed{}; };
        return run.Run();
      },
  };
  const std::vector<std::string> texts = {"error: std::bad_alloc", "error: std::bad_alloc",
                                          "error: Unknown error."};
  for (std::size_t i = 0; i < failures.size(); ++i) {
    SCOPED_TRACE(i);
    RunFixture run(Settings(2, 0, 0));
    Throwing store;
    RunResult result;
    EXPECT_NO_THROW(result = failures[i](run, store));
    EXPECT_EQ(result.end, RunEnd::Failed);
    EXPECT_EQ(run.user.Visible(), std::vector<std::string>{texts[i]});
    ExpectNothingHeld(run);
  }
}

// A capture that cannot be made for want of memory is no refusal of the
// window system, and ends the run all the same.
TEST(RunDriver, RunningOutOfMemoryAtTheCaptureEndsTheRunWithTheErrorBox) {
  SimOptions options;
  options.failingOperation = SimOp::CreateCapture;
  options.failWithBadAlloc = true;
  RunFixture run(Settings(2, 0, 0), options);
  const RunResult result = run.Run();
  EXPECT_EQ(result.end, RunEnd::Failed);
  EXPECT_EQ(result.filesWritten, 0u);
  EXPECT_EQ(run.user.Visible(), std::vector<std::string>{"error: std::bad_alloc"});
  ExpectNothingHeld(run);
}

// Controls can change in the run's event-loop passes; the run reads each
// setting whenever it uses it.
TEST(RunDriver, SettingsChangedBetweenPathsCountForTheLaterPaths) {
  RunFixture run(Settings(1, 0, 0));
  run.user.onProcessMessages = [&] {
    run.settings.settings().heroIndex = 3;
    run.settings.settings().levelCount = 2;  // the path count stays that of the start
  };
  EXPECT_EQ(run.Run().end, RunEnd::Completed);
  // Path 1 of a run with two paths, formed with the new N: LR.
  EXPECT_EQ(run.directory.Files(), (std::vector<std::string>{"L.bmp", "LR.bmp"}));
  int heroKeys = 0;
  for (const auto& event : run.desktop.log()) heroKeys += event.op == SimOp::Key && event.a == 'H';
  EXPECT_EQ(heroKeys, 1 + 3);
}

TEST(RunDriver, TitleChangedDuringARunIsLookedUpBeforeTheNextLevelUp) {
  RunFixture run(Settings(1, 0, 0));
  run.user.onProcessMessages = [&] {
    run.settings.settings().windowTitle = "Heroes of Might and Magic III";
  };
  EXPECT_EQ(run.Run().end, RunEnd::WindowMissingBeforeLevelUp);
  EXPECT_EQ(run.directory.Files(), (std::vector<std::string>{"L.bmp"}));
}

TEST(RunDriver, PathsShowTheSkillsTheirChoicesGave) {
  RunFixture run(Settings(2, 1, 0));
  std::vector<std::vector<training::Skill>> shown;
  run.user.onProcessMessages = [&] {
    const auto& model = run.desktop.model();
    shown.push_back(model.heroes()[static_cast<std::size_t>(model.selectedHero())].skills);
    EXPECT_EQ(model.screen(), training::Screen::HeroScreen);
    EXPECT_EQ(model.selectedHero(), 1);
  };
  run.Run();
  ASSERT_EQ(shown.size(), 4u);
  for (std::size_t a = 0; a < shown.size(); ++a) {
    for (std::size_t b = a + 1; b < shown.size(); ++b) EXPECT_NE(shown[a], shown[b]) << a << b;
  }
}

// Counts the paths it is told of, and keeps nothing.
class PathsTold final : public PathRecorder {
 public:
  void RunStarted(const TRunSettings&, const RunPlan&, const skills::IconFiles&) override {}
  std::optional<std::string> PathFinished(const FinishedPath& path) override {
    finished.push_back(path.letters + (path.result == PathResult::Dropped ? " dropped" : ""));
    return std::nullopt;
  }
  RecordEnd RunEnded(RunEnd) override { return {}; }
  std::vector<std::string> finished;
};

// The icon files of a run directory: the training game's icons, icons of
// other colours that name no cell, or the game's with one file missing.
enum class IconFiles { Game, OtherColours, OneMissing };

void WriteIconFiles(const testing::TempDirectory& folder, IconFiles which) {
  if (which == IconFiles::OtherColours) return testing::WriteIconFilesInOtherColours(folder);
  testing::WriteOurIconFiles(folder);
  if (which == IconFiles::OneMissing) fs::remove(folder.path() / "Data/Skills/44x44/102.bmp");
}

// The first path that shows no named skill makes the run ask, once: No ends
// it as a cancel does, that path's file and record kept; Yes goes on. A path
// with a named skill, or icon files that name nothing because one of them
// cannot be read, asks nothing.
TEST(RunDriver, AFirstPathShowingNoSkillAsksOnceWhetherToGoOn) {
  const std::string question = std::string("confirm: ") + kNoSkillQuestion;
  struct Case {
    const char* what;
    IconFiles icons;
    bool yes;
    RunEnd end;
    std::vector<std::string> visible;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"none named, No", IconFiles::OtherColours, false, RunEnd::Cancelled,
       {"minimize", "restore", question, "message: Program was cancelled!"}, {"LL.bmp"}},
      {"none named, Yes", IconFiles::OtherColours, true, RunEnd::Completed,
       {"minimize", "restore", question, "sound"}, {"LL.bmp", "LR.bmp", "RL.bmp", "RR.bmp"}},
      {"named", IconFiles::Game, false, RunEnd::Completed, {"sound"},
       {"LL.bmp", "LR.bmp", "RL.bmp", "RR.bmp"}},
      {"an icon file unread", IconFiles::OneMissing, false, RunEnd::Completed, {"sound"},
       {"LL.bmp", "LR.bmp", "RL.bmp", "RR.bmp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimOptions options;
    options.activationDelay = 25;
    RunFixture run(Settings(2, 0, 0), options);
    WriteIconFiles(run.directory, c.icons);
    run.user.confirmAnswer = c.yes;
    run.user.onConfirm = [&] { run.desktop.BringOtherWindowToFront(); };  // as a real box does
    PathsTold recorder;
    EXPECT_EQ(ExecuteRun(run.desktop, {.settings = run.settings, .user = run.user,
                                       .store = run.store, .slots = run.slots,
                                       .iconFiles = &run.files, .recorder = &recorder})
                  .end,
              c.end);
    EXPECT_EQ(run.user.Visible(), c.visible);
    EXPECT_EQ(run.directory.Files(), c.files);
    EXPECT_EQ(recorder.finished.size(), c.files.size());
    ExpectNothingHeld(run);
  }
}

// A dropped first path is decided as well: asked after it, No ends the run
// with its record and no file.
TEST(RunDriver, ADroppedFirstPathShowingNoSkillAsksToo) {
  RunFixture run(Settings(2, 0, 0));
  WriteIconFiles(run.directory, IconFiles::OtherColours);
  skills::ConditionSlots slots{skills::Picture{}};
  const training::Skill first = testing::HeroScreen(0, "11").Cell(1);  // path LL's cell 1
  testing::Activate(slots.never(1), &first);
  PathsTold recorder;
  EXPECT_EQ(ExecuteRun(run.desktop, {.settings = run.settings, .user = run.user,
                                     .store = run.store, .slots = slots,
                                     .iconFiles = &run.files, .recorder = &recorder})
                .end,
            RunEnd::Cancelled);
  EXPECT_EQ(run.user.Visible(), (std::vector<std::string>{
                                    "minimize", "restore",
                                    std::string("confirm: ") + kNoSkillQuestion,
                                    "message: Program was cancelled!"}));
  EXPECT_EQ(recorder.finished, std::vector<std::string>{"LL dropped"});
  EXPECT_TRUE(run.directory.Files().empty());
  ExpectNothingHeld(run);
}

TEST(RunDriver, TwentyLevelsRunEveryPathInOrder) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a million simulated paths take many minutes under the sanitizers; "
                  "the plain build runs them";
#endif
  SimOptions options;
  options.keepLog = false;
  options.renderCaptures = false;
  SimulatedDesktop desktop(options);
  FixedSettings settings(Settings(20, 0, 0));
  RecordingUser user;
  CountingStore store;
  std::uint32_t next = 0;
  bool inOrder = true;
  store.onWrite = [&](const std::string& name, const game::CaptureImage&) {
    inOrder = inOrder && name == CaptureFileName(LetterForm(BitForm(next, 20)));
    ++next;
  };
  const skills::ConditionSlots noSlotOn{skills::Picture{}};
  const RunResult result = ExecuteRun(desktop, {settings, user, store, noSlotOn});
  EXPECT_EQ(result.end, RunEnd::Completed);
  EXPECT_EQ(store.writes, 1048576u);
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(next, 1048576u);
  EXPECT_EQ(desktop.heldDcs(), 0u);
  EXPECT_EQ(desktop.heldCaptures(), 0u);
  EXPECT_EQ(desktop.now(), 2000ull + 1048576ull * (4550u + 20u * 500u));
}

}  // namespace
}  // namespace vetlomar::run
