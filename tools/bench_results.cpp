// bench-results: what the results of a run cost it, beside the fixed waits of
// its paths, and what the tree of level-ups costs at a run's end for N = 10
// and N = 16 (the paths replayed by the training game's offers). A run of N = 10 (1,024 paths) for the training game's first hero
// on the simulated desktop, with real files in a folder of its own: the time
// each path spends naming its eight cells and adding its line to the index,
// the page's rewrites as the run makes them, and one rewrite of the page for
// all 1,024 paths at the end. Wall time of this process, not the virtual
// clock; the fixed waits are the virtual clock's.
//
//   bench-results [--keep FOLDER]
//
// --keep leaves the run directory (Res with the captures, the index and the
// page) in FOLDER, for a browser to open.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <variant>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "results/capture_cells.h"
#include "results/choice_tree.h"
#include "results/run_results.h"
#include "run/bmp_file.h"
#include "run/choice_path.h"
#include "run/file_capture_store.h"
#include "run/run_driver.h"
#include "training/icon_art.h"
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

// The run's recorder, timed: each path's naming of its cells on its own, its
// line, and the page when it is rewritten (which also makes the page).
class TimedRecorder final : public run::PathRecorder {
 public:
  TimedRecorder(results::RunResults& results, TimedFiles& files, const skills::IconFiles& icons)
      : results_(results), files_(files), icons_(icons) {}
  void RunStarted(const run::TRunSettings& settings, const run::RunPlan& plan) override {
    results_.Start(settings, plan, "now");
  }
  std::optional<std::string> PathFinished(const run::FinishedPath& path) override {
    auto start = Clock::now();
    results::NameCells(results::PictureOf(path.capture), icons_);
    naming.push_back(MsSince(start));
    files_.pageMs = 0;
    start = Clock::now();
    auto error = results_.PathFinished(path);
    const double whole = MsSince(start);
    // A path whose page was rewritten too: its naming and line taken as the
    // median of those so far, the rest as the page's making and writing.
    const bool paged = files_.pageMs > 0 && !namingAndLine.empty();
    const double line = paged ? Median(namingAndLine) : whole;
    pages += files_.pageMs > 0;
    pageWork.push_back(whole - line);
    namingAndLine.push_back(line);
    return error;
  }
  std::optional<std::string> RunEnded(run::RunEnd) override {
    const auto start = Clock::now();
    auto error = results_.RunEnded();
    endMs = MsSince(start);
    return error;
  }

  std::vector<double> naming, namingAndLine, pageWork;
  std::size_t pages = 0;
  double endMs = 0;

 private:
  results::RunResults& results_;
  TimedFiles& files_;
  const skills::IconFiles& icons_;
};

void LayOutRunDirectory(const fs::path& folder) {
  fs::create_directories(folder / "Res");
  fs::create_directories(folder / "Data" / "Skills" / "44x44");
  for (int index = 0; index < skills::kIconCount; ++index) {
    const skills::TSkillRef ref = skills::SkillOfIcon(index);
    const training::IconPixels pixels = training::SkillIcon(ref.skill, ref.level);
    const auto bytes = run::EncodeBmp(run::ImageFromColors(
        std::vector<game::ColorRef>(pixels.begin(), pixels.end()), training::kIconSize,
        training::kIconSize, 24));
    files::NativeFilePort(folder).Replace({{skills::IconFileName(index), bytes}},
                                          files::Folders::MustExist);
  }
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
  fs::path folder = fs::temp_directory_path() / "vetlomar-bench-results";
  bool keep = false;
  if (argc == 3 && std::string(argv[1]) == "--keep") {
    folder = argv[2];
    keep = true;
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: bench-results [--keep FOLDER]\n");
    return 2;
  }
  fs::remove_all(folder);
  LayOutRunDirectory(folder);

  training::SimOptions options;
  options.keepLog = false;
  training::SimulatedDesktop desktop(options);
  files::NativeFilePort disk(folder);
  TimedFiles files(disk);
  run::FileCaptureStore store(disk);
  skills::ConditionSlots slots(skills::Picture{});
  results::RunResults results(files, [&desktop] { return desktop.Milliseconds(); }, slots);
  const skills::IconFiles icons = skills::LoadIconFiles(files);
  TimedRecorder recorder(results, files, icons);
  const run::TRunSettings settings{10, 0, game::kRussianGameTitle, 0};
  run::FixedSettings source(settings);
  run::QuietUser user;
  const run::RunResult result = run::ExecuteRun(desktop, source, user, store, slots, recorder);

  const double pathWaits = static_cast<double>(desktop.now()) / result.pathsStarted;
  const double line = Mean(recorder.namingAndLine);
  const double page = Mean(recorder.pageWork);
  std::printf("N=10, hero 1, s=0: %u paths, %zu index lines; a path's fixed waits %.0f ms\n",
              static_cast<unsigned>(result.pathsStarted), results.paths().size(), pathWaits);
  std::printf("  naming the eight cells of a capture: %.3f ms a path (median %.3f)\n",
              Mean(recorder.naming), Median(recorder.naming));
  std::printf("  naming the cells and adding the index line: %.3f ms a path (median %.3f) = "
              "%.4f%% of its fixed waits\n",
              line, Median(recorder.namingAndLine), 100.0 * line / pathWaits);
  std::printf("  the page's %zu rewrites during the run, every 30 s: %.3f ms a path on the mean "
              "(the largest %.3f ms)\n",
              recorder.pages, page,
              *std::max_element(recorder.pageWork.begin(), recorder.pageWork.end()));
  results::RunDescription description{settings, {}, "now", {}, 1024, {}};
  std::vector<double> pages;
  std::size_t pageBytes = 0;
  for (int repeat = 0; repeat < 5; ++repeat) {
    const auto start = Clock::now();
    const std::string page = results::ResultsPage(description, results.paths(), icons);
    files.Replace({{results::kPageFileName, {page.begin(), page.end()}}}, files::Folders::MustExist);
    pages.push_back(MsSince(start));
    pageBytes = page.size();
  }
  std::printf("  the page for %zu paths (%zu bytes), made and written: %.3f ms (median of 5; "
              "the run's last rewrite took %.3f ms)\n",
              results.paths().size(), pageBytes, Median(pages), recorder.endMs);
  TreeFigures(10);
  TreeFigures(16);
  if (keep) {
    std::printf("kept: %s\n", (folder / "Res" / "index.html").string().c_str());
  } else {
    fs::remove_all(folder);
  }
  if (result.end != run::RunEnd::Completed) {
    std::printf("the run did not complete: its figures are not those of a whole run\n");
    return 1;
  }
  return 0;
}
