// bench-results: what the results of a run cost it, beside the fixed waits of
// its paths, for runs of N = 10 (1,024 paths) and N = 16 (65,536) for the
// training game's first hero on the simulated desktop, with real files in a
// folder of their own. For N = 10 the run keeps its captures and rewrites its
// page as it does in the game, every 30 s of its fixed waits, and each
// rewrite is timed; for N = 16 the captures (10 GB) are named but not
// written, the page is made at the end only, and its rewrites' cost is that
// of the whole page once every 30 s, the most any rewrite of the run costs.
// Then for each: the tree, tree.csv and the page for all paths made and
// written, and the memory the results hold; and the tree, tree.csv and the
// index with its checks for the same paths replayed by the training game's
// offers. Wall time of this process, not the virtual clock; the fixed waits
// are the virtual clock's.
//
//   bench-results [--keep FOLDER] [--lang en|ru] [--lose PATH:K] [N...]
//
// N is 10 and 16 unless given. --keep leaves the run directories (Res with
// the index, the tree, the page and, up to N = 12, the captures) in
// FOLDER/n10, FOLDER/n16 and so on, for a browser. --lang en makes the runs
// in English, in the English game's window. --lose makes a run with a fault,
// for a page that names it: the choice key of level-up K of path PATH (say
// LRLR:2) never reaches the game, on its drive and on both drives again at
// the run's end; its figures are then not those of a clean run.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "results/choice_tree.h"
#include "results/run_results.h"
#include "run/choice_path.h"
#include "run/file_capture_store.h"
#include "run/run_driver.h"
#include "skills/bmp_reader.h"
#include "skills/cell_names.h"
#include "texts/language.h"
#include "tools/bench_run_directory.h"
#include "tools/lossy_game_port.h"
#include "training/level_up_offers.h"
#include "training/simulated_desktop.h"

namespace {

namespace fs = std::filesystem;
using namespace vetlomar;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (const double value : values) sum += value;
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Mb(double bytes) { return bytes / (1024.0 * 1024.0); }

double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

// The largest resident size of this process so far, from /proc.
double PeakResident() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmHWM:") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
  return 0;
}

// The run's files, with the time spent writing the page added up.
class TimedFiles final : public files::ForwardingFilePort {
 public:
  using ForwardingFilePort::ForwardingFilePort;
  std::optional<files::FileError> Replace(const std::vector<files::FileToReplace>& files,
                                          files::Folders folders) override {
    const auto start = Clock::now();
    auto failure = ForwardingFilePort::Replace(files, folders);
    if (files.size() == 1 && files[0].name == results::kPageFileName) pageMs += MsSince(start);
    return failure;
  }
  double pageMs = 0;  // writing the page, since the last look
};

// Captures named by the run but not written: 65,536 of them fill 10 GB.
class DiscardedCaptures final : public run::CaptureStore {
 public:
  std::optional<std::string> Write(const std::string&, const game::CaptureImage&) override {
    return std::nullopt;
  }
};

// The run's captures, each named once more on its own as the run names it
// before its record, so that the naming is timed apart from the run.
class TimedNaming final : public run::CaptureStore {
 public:
  TimedNaming(run::CaptureStore& store, const skills::IconFiles& icons)
      : store_(store), icons_(icons) {}
  std::optional<std::string> Write(const std::string& name,
                                   const game::CaptureImage& image) override {
    const auto start = Clock::now();
    skills::NameCells(skills::PictureOf(image), icons_);
    naming.push_back(MsSince(start));
    return store_.Write(name, image);
  }
  std::vector<double> naming;

 private:
  run::CaptureStore& store_;
  const skills::IconFiles& icons_;
};

// The run's recorder, timed: each path's line, and the page when it is
// rewritten (which also makes the page); with the naming of its cells.
class TimedRecorder final : public run::PathRecorder {
 public:
  TimedRecorder(results::RunResults& results, TimedFiles& files, const TimedNaming& naming)
      : results_(results), files_(files), naming_(naming) {}
  void RunStarted(const run::TRunSettings& settings, const run::RunPlan& plan,
                  const skills::IconFiles& icons) override {
    results_.Start(settings, plan, "now", icons);
  }
  std::optional<std::string> PathFinished(const run::FinishedPath& path) override {
    files_.pageMs = 0;
    const auto start = Clock::now();
    results_.PathFinished(path);
    const double whole = MsSince(start);
    // A path whose page was rewritten too: its line taken as the median of
    // those so far, the rest as the page's making and writing.
    const bool paged = files_.pageMs > 0 && !lines_.empty();
    const double line = paged ? Median(lines_) : whole;
    pages += files_.pageMs > 0;
    pageWork.push_back(whole - line);
    lines_.push_back(line);
    namingAndLine.push_back(naming_.naming.back() + line);
    return std::nullopt;
  }
  run::RecordEnd RunEnded(run::RunEnd) override {
    const auto start = Clock::now();
    auto error = results_.RunEnded();
    endMs = MsSince(start);
    return {error};
  }

  std::vector<double> namingAndLine, pageWork;
  std::size_t pages = 0;
  double endMs = 0;

 private:
  results::RunResults& results_;
  TimedFiles& files_;
  const TimedNaming& naming_;
  std::vector<double> lines_;
};

// The tree, tree.csv and the page for every path of the run, made and
// written together, as at the end of a run; the median of five.
void TimeWholeResults(const std::vector<results::PathEntry>& paths,
                      const run::TRunSettings& settings, const skills::IconFiles& icons,
                      files::FilePort& files, double heapBefore) {
  const results::RunDescription description{
      settings, {}, results::LocalTimeText(), {}, run::PathCount(settings.levelCount), {}, settings.language};
  std::vector<double> trees, pages;
  std::size_t pageBytes = 0, treeBytes = 0;
  double held = 0;
  for (int repeat = 0; repeat < 5; ++repeat) {
    auto start = Clock::now();
    const results::ChoiceTree tree =
        results::BuildChoiceTree(paths, settings.levelCount, settings.language);
    const std::string csv = results::TreeCsv(tree, settings.language);
    trees.push_back(MsSince(start));
    start = Clock::now();
    const std::string page = results::ResultsPage(description, paths, tree, icons);
    files.Replace({{results::kTreeFileName, {csv.begin(), csv.end()}},
                   {results::kPageFileName, {page.begin(), page.end()}}},
                  files::Folders::MustExist);
    pages.push_back(MsSince(start));
    pageBytes = page.size();
    treeBytes = csv.size();
    held = std::max(held, HeapInUse() - heapBefore);
  }
  std::printf("  the tree and tree.csv (%zu bytes) for %zu paths: %.1f ms; the page (%zu bytes, "
              "%.1f a path), made and written with them: %.1f ms; in all %.1f ms (medians of 5)\n",
              treeBytes, paths.size(), Median(trees), pageBytes,
              static_cast<double>(pageBytes) / static_cast<double>(std::max<std::size_t>(1, paths.size())),
              Median(pages), Median(trees) + Median(pages));
  std::printf("  heap held by the run's results with the tree and the page made: %.1f MB; this "
              "process's peak resident size %.1f MB\n",
              Mb(held), Mb(PeakResident()));
  std::printf("  a rewrite of the whole page with its tree every 30 s of the run's fixed waits: "
              "%.3f%% of them\n",
              100.0 * (Median(trees) + Median(pages)) / 30'000.0);
}

// A path and the level-up whose choice key is lost (--lose).
struct LostKey {
  std::string letters;
  int level = 0;
};

int BenchRun(int levelCount, const fs::path& folder, texts::Language language,
             const std::optional<LostKey>& lost) {
  fs::remove_all(folder);
  tools::LayOutRunDirectory(folder);
  const bool wholeRun = levelCount <= 12;
  const double heapBefore = HeapInUse();

  const bool english = language == texts::Language::English;
  training::SimOptions options;
  options.keepLog = false;
  options.gameTitle = english ? game::kEnglishGameTitle : game::kRussianGameTitle;
  training::SimulatedDesktop desktop(options);
  tools::LossyGamePort lossy(desktop);
  if (lost) {
    const unsigned key = lost->letters[static_cast<std::size_t>(lost->level - 1)] == 'L' ? '1' : '2';
    for (const std::uint32_t drive :
         {run::PathIndexOf(lost->letters), run::PathCount(levelCount), run::PathCount(levelCount) + 1})
      lossy.Lose(drive, lost->level, key);
  }
  files::NativeFilePort disk(folder);
  TimedFiles files(disk);
  run::FileCaptureStore kept(disk);
  DiscardedCaptures discarded;
  skills::ConditionSlots slots(skills::Picture{});
  // With a clock that stands still the page is written at the first path
  // and at the end only.
  results::RunResults results(
      files, [&desktop, wholeRun] { return wholeRun ? desktop.Milliseconds() : 0; }, slots);
  const skills::IconFiles icons = skills::LoadIconFiles(files);
  TimedNaming store(wholeRun ? static_cast<run::CaptureStore&>(kept) : discarded, icons);
  TimedRecorder recorder(results, files, store);
  const run::TRunSettings settings{levelCount, 0, options.gameTitle, 0, language};
  run::FixedSettings source(settings);
  run::QuietUser user;
  const run::RunResult result = run::ExecuteRun(
      lossy,
      {.settings = source, .user = user, .store = store, .slots = slots, .iconFiles = &files,
       .recorder = &recorder});

  const double pathWaits = static_cast<double>(desktop.now()) / result.pathsStarted;
  const double line = Mean(recorder.namingAndLine);
  std::printf("N=%d, hero 1, s=0: %u paths, %zu index lines; a path's fixed waits %.0f ms, the "
              "run's %.1f h\n",
              levelCount, static_cast<unsigned>(result.pathsStarted), results.paths().size(),
              pathWaits, static_cast<double>(desktop.now()) / 3.6e6);
  std::printf("  naming the eight cells of a capture: %.3f ms a path (median %.3f)\n",
              Mean(store.naming), Median(store.naming));
  std::printf("  naming the cells and adding the index line: %.3f ms a path (median %.3f) = "
              "%.4f%% of its fixed waits\n",
              line, Median(recorder.namingAndLine), 100.0 * line / pathWaits);
  if (wholeRun) {
    double pageSum = 0;
    for (const double work : recorder.pageWork) pageSum += work;
    std::printf("  the page's %zu rewrites during the run, every 30 s: %.3f ms a path on the mean "
                "(the largest %.3f ms) = %.4f%% of the run's fixed waits\n",
                recorder.pages, Mean(recorder.pageWork),
                *std::max_element(recorder.pageWork.begin(), recorder.pageWork.end()),
                100.0 * pageSum / static_cast<double>(desktop.now()));
  }
  std::printf("  the run's last rewrite of the page: %.1f ms\n", recorder.endMs);
  TimeWholeResults(results.paths(), settings, icons, files, heapBefore);
  if (result.end != run::RunEnd::Completed) {
    std::printf("the run did not complete: its figures are not those of a whole run\n");
    return 1;
  }
  return 0;
}

// The entries of every path of the first hero over `levelCount` level-ups,
// each replayed from the start by the training game's offers.
std::vector<results::PathEntry> ModelPaths(int levelCount) {
  std::vector<results::PathEntry> paths;
  for (std::uint32_t j = 0; j < run::PathCount(levelCount); ++j) {
    training::Hero hero = training::StartingHeroes()[0];
    std::vector<training::Skill> offers;
    for (int level = 0; level < levelCount; ++level) {
      ++hero.level;
      training::DrawOffers(hero, offers);
      const std::size_t key = (j >> (levelCount - 1 - level) & 1u) && offers.size() > 1 ? 1 : 0;
      if (offers.empty()) continue;
      auto known = std::find_if(hero.skills.begin(), hero.skills.end(),
                                [&](const training::Skill& s) { return s.number == offers[key].number; });
      if (known != hero.skills.end()) known->level = offers[key].level;
      else hero.skills.push_back(offers[key]);
    }
    results::PathEntry entry{j, run::LetterForm(run::BitForm(j, levelCount)), run::PathResult::Kept, {}};
    for (std::size_t cell = 0; cell < hero.skills.size(); ++cell)
      entry.cells[cell] = {results::CellName::Kind::Exact,
                           skills::IconIndexOf({hero.skills[cell].number, hero.skills[cell].level})};
    paths.push_back(std::move(entry));
  }
  return paths;
}

// The tree, its file and the index with the checks, as a run's end makes
// them: the median of 3.
void TreeFigures(int levelCount) {
  const std::vector<results::PathEntry> paths = ModelPaths(levelCount);
  std::vector<double> tree, csv, index;
  std::size_t known = 0, csvBytes = 0, indexBytes = 0;
  for (int repeat = 0; repeat < 3; ++repeat) {
    auto start = Clock::now();
    const results::ChoiceTree built = results::BuildChoiceTree(paths, levelCount);
    tree.push_back(MsSince(start));
    start = Clock::now();
    csvBytes = results::TreeCsv(built).size();
    csv.push_back(MsSince(start));
    start = Clock::now();
    indexBytes = results::CheckedIndex(paths, built, {}).size();
    index.push_back(MsSince(start));
    known = static_cast<std::size_t>(std::count_if(built.nodes.begin(), built.nodes.end(), [](const auto& n) {
      return n.known != results::NodeKnown::Partial;
    }));
  }
  std::printf("N=%d, hero 1, %zu paths: the tree (%zu of its %zu nodes known) %.1f ms, tree.csv "
              "(%zu bytes) %.1f ms, the index with its checks (%zu bytes) %.1f ms (medians of 3)\n",
              levelCount, paths.size(), known, paths.size() - 1, Median(tree), csvBytes, Median(csv),
              indexBytes, Median(index));
}

}  // namespace

int main(int argc, char** argv) {
  int at = 1;
  const std::optional<fs::path> kept = tools::TakeKeepOption(argc, argv, at);
  const fs::path folder = kept.value_or(fs::temp_directory_path() / "vetlomar-bench-results");
  const bool keep = kept.has_value();
  // The run in English, as a player who chose it makes it: its results
  // name the skills in English.
  texts::Language language = texts::Language::Russian;
  if (argc >= at + 2 && std::string(argv[at]) == "--lang" &&
      (std::string(argv[at + 1]) == "en" || std::string(argv[at + 1]) == "ru")) {
    if (std::string(argv[at + 1]) == "en") language = texts::Language::English;
    at += 2;
  }
  std::optional<LostKey> lost;
  if (argc >= at + 2 && std::string(argv[at]) == "--lose") {
    const std::string what = argv[at + 1];
    const std::size_t colon = what.find(':');
    lost = LostKey{what.substr(0, colon), colon == std::string::npos ? 0 : std::atoi(what.c_str() + colon + 1)};
    if (!run::IsLetterForm(lost->letters) || lost->level < 1 ||
        lost->level > static_cast<int>(lost->letters.size())) {
      std::fprintf(stderr, "bench-results: --lose takes a path and one of its level-ups, as LRLR:2\n");
      return 2;
    }
    at += 2;
  }
  std::vector<int> levelCounts;
  for (; at < argc; ++at) {
    const int levelCount = std::atoi(argv[at]);
    if (levelCount < 1 || levelCount > 20) {
      std::fprintf(stderr,
                   "usage: bench-results [--keep FOLDER] [--lang en|ru] [--lose PATH:K] [N...] (N 1 to "
                   "20; 10 16)\n");
      return 2;
    }
    levelCounts.push_back(levelCount);
  }
  if (levelCounts.empty()) levelCounts = {10, 16};
  for (const int levelCount : levelCounts)
    if (lost && static_cast<int>(lost->letters.size()) != levelCount) {
      std::fprintf(stderr, "bench-results: --lose %s names no path of N = %d\n", lost->letters.c_str(),
                   levelCount);
      return 2;
    }
  int failed = 0;
  for (const int levelCount : levelCounts) {
    const fs::path run = folder / ("n" + std::to_string(levelCount));
    failed |= BenchRun(levelCount, run, language, lost);
    TreeFigures(levelCount);
    if (keep) std::printf("kept: %s\n", (run / "Res" / "index.html").string().c_str());
  }
  if (!keep) fs::remove_all(folder);
  return failed;
}
