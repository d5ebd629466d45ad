// bench-watch: what watching the game saves, and what it keeps right. Runs
// of N level-ups for every hero of the training game on the simulated
// desktop, in each mode (the fixed waits, watching, watching with fast
// mode), with real files: the paths driven, the virtual wall time, the
// waits added up, the keys the game never took and the share of the
// fixed-wait run's time; then whether each index is the fixed-wait run's
// line for line, and whether every driven path's line is what the game
// itself took and showed.
//
//   bench-watch [--rules hota] [N [PACE]]
//
// N is 6 and PACE 30 unless given: the game takes PACE percent of the run's
// fixed wait for each change of its screen (0: at once), and loses the keys
// that come meanwhile. --rules hota: taking Learning gives another level-up
// dialog at once.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/watch_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace vetlomar;

}  // namespace

int main(int argc, char** argv) {
  int at = 1;
  training::SimOptions options;
  if (argc > at + 1 && std::string(argv[at]) == "--rules" && std::string(argv[at + 1]) == "hota") {
    options.model.rules = training::Rules::Hota;
    at += 2;
  }
  const int levelCount = argc > at ? std::atoi(argv[at]) : 6;
  const int pace = argc > at + 1 ? std::atoi(argv[at + 1]) : 30;
  if (levelCount < 1 || levelCount > 10 || pace < 0 || pace > 1000 || argc > at + 2) {
    std::fprintf(stderr, "usage: bench-watch [--rules hota] [N [PACE]] (N 1 to 10; 6, PACE 30)\n");
    return 2;
  }
  options.model.pace = static_cast<unsigned>(pace);
  const fs::path folder = fs::temp_directory_path() / "vetlomar-bench-watch";
  int failed = 0;
  double fixedWall = 0, watchedWall = 0, fastWall = 0;
  for (int hero = 0; hero < 8; ++hero) {
    const run::TRunSettings settings{levelCount, hero, game::kRussianGameTitle, 0};
    std::printf("N=%d, hero %d, s=0, pace %d%s: %u paths\n", levelCount, hero + 1, pace,
                options.model.rules == training::Rules::Hota ? ", HotA rules" : "",
                run::PathCount(levelCount));
    tools::WatchFigures fixed;
    for (const tools::RunMode& mode : {tools::kFixedWaits, tools::kWatching, tools::kWatchingFast}) {
      const tools::WatchFigures run = tools::RunInMode(options, settings, mode, folder / "run");
      if (!mode.watch) fixed = run;
      (mode.fast ? fastWall : mode.watch ? watchedWall : fixedWall) += static_cast<double>(run.wallMs);
      // Held to the fixed run's only where that run kept in step with the game.
      const bool fixedInStep = fixed.completed && fixed.offLog.empty();
      const bool sameIndex = run.index == fixed.index;
      std::printf("  %-16s %4u paths driven, wall %8.1f s, waits %8.1f s, %llu keys lost, "
                  "%.3f of the fixed run; index %s, %zu paths off the game's log, %zu out of step, "
                  "%zu dialogs again\n",
                  mode.name, run.driven, static_cast<double>(run.wallMs) / 1000.0,
                  static_cast<double>(run.waitsMs) / 1000.0,
                  static_cast<unsigned long long>(run.keysLost),
                  static_cast<double>(run.wallMs) / static_cast<double>(fixed.wallMs),
                  mode.fast ? "(fast: derived lines aside)"
                  : sameIndex ? "the fixed run's"
                  : fixedInStep ? "DIFFERS" : "not the fixed run's, which went out of step",
                  run.offLog.size(), run.outOfStep, run.dialogsAgain);
      for (const std::string& off : run.offLog) std::printf("    %s\n", off.c_str());
      if (mode.watch &&
          (!run.completed || !run.offLog.empty() || (!mode.fast && fixedInStep && !sameIndex)))
        failed = 1;
    }
  }
  std::printf("all heroes: watching %.3f of the fixed run's wall time, with fast mode %.3f\n",
              watchedWall / fixedWall, fastWall / fixedWall);
  fs::remove_all(folder);
  return failed;
}
