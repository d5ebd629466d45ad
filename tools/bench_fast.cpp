// bench-fast: what fast mode saves. Runs of N = 6 (64 paths) for two heroes
// of the training game on the simulated desktop, each in both modes, with
// real files in a folder of their own: the wall time of this process (the
// simulated game, the checks, the captures and the results) and the fixed
// waits and clicks of the run (the virtual clock), and the fast run's share
// of each. The fast run's index is held to the full run's, the derived
// paths' result aside.
//
//   bench-fast [--keep FOLDER] [N [HERO...]]
//
// N is 6 and the heroes 1 and 5 unless given. --keep leaves each run's
// directory in FOLDER/full-h<HERO> and FOLDER/fast-h<HERO>, for a browser.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "results/run_records.h"
#include "run/choice_path.h"
#include "run/file_capture_store.h"
#include "run/run_driver.h"
#include "tools/bench_run_directory.h"
#include "training/simulated_desktop.h"

namespace {

namespace fs = std::filesystem;
using namespace vetlomar;
using Clock = std::chrono::steady_clock;

struct Figures {
  double wallMs = 0;
  double waitsMs = 0;
  std::uint32_t driven = 0;
  std::string index;  // the results aside
  std::size_t derived = 0;
  bool completed = false;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The index with every `kept` and `derived` result left empty.
std::string WithoutResults(std::string index) {
  for (const std::string result : {",kept,", ",derived,"})
    for (std::size_t at = 0; (at = index.find(result, at)) != std::string::npos;)
      index.replace(at, result.size(), ",,");
  return index;
}

Figures RunOnce(int levelCount, int hero, bool fast, const fs::path& folder) {
  fs::remove_all(folder);
  tools::LayOutRunDirectory(folder);
  training::SimOptions options;
  options.keepLog = false;
  training::SimulatedDesktop desktop(options);
  files::NativeFilePort disk(folder);
  run::FileCaptureStore store(disk);
  skills::ConditionSlots slots(skills::Picture{});
  results::RunRecords records(disk, [&desktop] { return desktop.Milliseconds(); }, slots);
  run::FixedSettings settings({levelCount, hero, game::kRussianGameTitle, 0});
  run::QuietUser user;
  const run::PathRange all = run::AllPaths(levelCount);

  const Clock::time_point start = Clock::now();
  const run::RunResult result =
      run::ExecuteRun(desktop,
                      {.settings = settings, .user = user, .store = store, .slots = slots,
                       .iconFiles = &disk, .recorder = &records},
                      run::RunPlan{all, all.first, fast});
  Figures figures;
  figures.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  figures.waitsMs = static_cast<double>(desktop.Milliseconds());
  figures.driven = result.pathsStarted;
  figures.completed = result.end == run::RunEnd::Completed;
  for (const auto& path : records.results().paths())
    figures.derived += path.result == run::PathResult::Derived;
  figures.index = WithoutResults(ReadText(folder / "Res" / "index.csv"));
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  int at = 1;
  const std::optional<fs::path> kept = tools::TakeKeepOption(argc, argv, at);
  const fs::path folder = kept.value_or(fs::temp_directory_path() / "vetlomar-bench-fast");
  const bool keep = kept.has_value();
  const int levelCount = argc > at ? std::atoi(argv[at]) : 6;
  std::vector<int> heroes;
  for (++at; at < argc; ++at) heroes.push_back(std::atoi(argv[at]));
  if (heroes.empty()) heroes = {1, 5};
  if (levelCount < 2 || levelCount > 12) {
    std::fprintf(stderr,
                 "usage: bench-fast [--keep FOLDER] [N [HERO...]] (N 2 to 12, heroes 1 to 8; 6 1 5)\n");
    return 2;
  }
  int failed = 0;
  for (const int hero : heroes) {
    if (hero < 1 || hero > 8) {
      std::fprintf(stderr, "hero %d: 1 to 8\n", hero);
      return 2;
    }
    const std::string tag = "-h" + std::to_string(hero);
    const Figures full = RunOnce(levelCount, hero - 1, false, folder / ("full" + tag));
    const Figures fast = RunOnce(levelCount, hero - 1, true, folder / ("fast" + tag));
    const bool alike = full.completed && fast.completed && full.index == fast.index;
    failed |= alike ? 0 : 1;
    std::printf("N=%d, hero %d, s=0: %u paths\n", levelCount, hero, run::PathCount(levelCount));
    std::printf("  full run: %u paths driven, wall %.1f ms, fixed waits and clicks %.0f ms\n",
                full.driven, full.wallMs, full.waitsMs);
    std::printf("  fast run: %u paths driven, %zu derived, wall %.1f ms, fixed waits and clicks "
                "%.0f ms\n",
                fast.driven, fast.derived, fast.wallMs, fast.waitsMs);
    std::printf("  fast / full: wall %.3f, fixed waits %.4f; the indexes %s\n",
                fast.wallMs / full.wallMs, fast.waitsMs / full.waitsMs,
                alike ? "alike, the results aside" : "DIFFER");
  }
  if (!keep) fs::remove_all(folder);
  return failed;
}
