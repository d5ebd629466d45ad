// One run of the training game on the simulated desktop, in one of the modes
// watching is weighed in (the fixed waits, watching, watching with fast
// mode), with real files: its figures, its index, and each driven path held
// to what the game itself took and showed: the choices its level-up dialogs
// took since the path's load, and the hero's skills when the capture was
// copied. bench-watch prints them; the native tests hold them to targets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "files/native_file_port.h"
#include "results/run_records.h"
#include "run/choice_path.h"
#include "run/file_capture_store.h"
#include "run/run_driver.h"
#include "skills/icon_set.h"
#include "tools/bench_run_directory.h"
#include "training/simulated_desktop.h"

namespace vetlomar::tools {

struct RunMode {
  const char* name;
  bool watch = false;
  bool fast = false;
};

inline constexpr RunMode kFixedWaits{"fixed waits", false, false};
inline constexpr RunMode kWatching{"watching", true, false};
inline constexpr RunMode kWatchingFast{"watching + fast", true, true};

struct WatchFigures {
  bool completed = false;
  std::uint32_t driven = 0;   // paths driven, each once however often it was driven again
  std::uint64_t wallMs = 0;   // the virtual clock at the run's end
  std::uint64_t waitsMs = 0;  // every wait the run asked of the game, added up
  std::uint64_t keysLost = 0; // keys that came while the game changed its screen
  std::string index;          // Res\index.csv as the run left it
  // The driven paths whose index line is not what the game took and showed:
  // "LRRL: the game took LRLL" or "LRRL: other skills".
  std::vector<std::string> offLog;
  std::size_t outOfStep = 0;  // paths marked out of step in the index
  // Level-up dialogs the game showed at once after a choice, with no cheat
  // code typed (HotA's Learning).
  std::size_t dialogsAgain = 0;
};

namespace watch_runs_detail {

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the game had taken and showed when a path's capture was copied.
struct GameSide {
  std::string taken;  // L or R a level-up, since the last load
  char choice = 'L';  // the choice key pressed at the dialog showing now
  bool cheatTyped = false;  // the cheat line was just sent: a dialog comes of it
  std::vector<training::Skill> skills;
};

// The run's records, and beside them each driven path held to the game.
class HeldToTheGame final : public run::PathRecorder {
 public:
  HeldToTheGame(run::PathRecorder& records, const GameSide& atCapture)
      : records_(records), atCapture_(atCapture) {}
  void RunStarted(const run::TRunSettings& settings, const run::RunPlan& plan,
                  const skills::IconFiles& icons) override {
    records_.RunStarted(settings, plan, icons);
  }
  std::optional<std::string> PathFinished(const run::FinishedPath& path) override {
    if (path.result != run::PathResult::Derived) Hold(path);
    return records_.PathFinished(path);
  }
  run::RecordEnd RunEnded(run::RunEnd end) override { return records_.RunEnded(end); }
  void FastModeLeft() override { records_.FastModeLeft(); }

  // The last word on each path, a path driven again replacing the first.
  std::map<std::string, std::string> off;

 private:
  void Hold(const run::FinishedPath& path) {
    off.erase(path.letters);
    if (atCapture_.taken != path.letters) {
      off[path.letters] = path.letters + ": the game took " + atCapture_.taken;
      return;
    }
    for (std::size_t cell = 0; cell < path.cells.size(); ++cell) {
      const bool held = cell < atCapture_.skills.size();
      const int icon = held ? skills::IconIndexOf({atCapture_.skills[cell].number,
                                                   atCapture_.skills[cell].level})
                            : -1;
      const bool named = path.cells[cell].kind == skills::CellName::Kind::Exact ||
                         path.cells[cell].kind == skills::CellName::Kind::Near;
      if ((held && (!named || path.cells[cell].icon != icon)) || (!held && named)) {
        off[path.letters] = path.letters + ": other skills";
        return;
      }
    }
  }

  run::PathRecorder& records_;
  const GameSide& atCapture_;
};

}  // namespace watch_runs_detail

inline WatchFigures RunInMode(training::SimOptions options, const run::TRunSettings& runSettings,
                              const RunMode& mode, const std::filesystem::path& folder) {
  namespace detail = watch_runs_detail;
  std::filesystem::remove_all(folder);
  LayOutRunDirectory(folder);
  options.keepLog = false;
  options.model.mapSize = runSettings.mapSizeIndex;
  training::SimulatedDesktop desktop(options);
  WatchFigures figures;
  detail::GameSide game, atCapture;
  desktop.model().log = [&](const std::string& line) {
    auto& model = desktop.model();
    if (line.rfind("offers ", 0) == 0) {
      figures.dialogsAgain += !game.cheatTyped;
      game.cheatTyped = false;
    }
    if (line.rfind("key ", 0) != 0) return;
    if (model.screen() == training::Screen::CheatLine && line == "key 13 ctrl=0") game.cheatTyped = true;
    if (model.screen() == training::Screen::LoadDialog && line == "key 13 ctrl=0") game.taken.clear();
    if (model.screen() != training::Screen::LevelUp) return;
    if (line == "key 49 ctrl=1" || line == "key 50 ctrl=1") game.choice = line[4] == '4' ? 'L' : 'R';
    if (line == "key 13 ctrl=0") {
      game.taken += game.choice;
      game.choice = 'L';
    }
  };
  desktop.onEvent = [&](const training::SimEvent& event) {
    if (event.op == training::SimOp::Sleep) figures.waitsMs += event.a;
    if (event.op == training::SimOp::CopyToCapture) {
      const auto& model = desktop.model();
      atCapture.taken = game.taken;
      atCapture.skills = model.heroes()[static_cast<std::size_t>(model.selectedHero())].skills;
    }
  };
  files::NativeFilePort disk(folder);
  run::FileCaptureStore store(disk);
  skills::ConditionSlots slots(skills::Picture{});
  results::RunRecords records(disk, [&desktop] { return desktop.Milliseconds(); }, slots);
  detail::HeldToTheGame held(records, atCapture);
  run::FixedSettings settings(runSettings);
  run::QuietUser user;
  const run::PathRange all = run::AllPaths(runSettings.levelCount);
  run::RunPlan plan{all, all.first, mode.fast};
  plan.watch = mode.watch;
  const run::RunResult result = run::ExecuteRun(
      desktop,
      {.settings = settings, .user = user, .store = store, .slots = slots, .iconFiles = &disk,
       .recorder = &held},
      plan);
  figures.completed = result.end == run::RunEnd::Completed;
  figures.driven = result.pathsStarted;
  figures.wallMs = desktop.Milliseconds();
  figures.keysLost = desktop.model().lostKeys();
  figures.index = detail::ReadText(folder / "Res" / "index.csv");
  for (const auto& [letters, why] : held.off) figures.offLog.push_back(why);
  for (const auto& path : records.results().paths()) figures.outOfStep += path.outOfStep;
  return figures;
}

}  // namespace vetlomar::tools
