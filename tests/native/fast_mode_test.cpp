// Fast mode: a run that drives only the L path of every last pair and
// derives its sibling from that path's last dialog ends with the results of
// a full run, in half its waits. Whole runs: the run driver, fast mode's
// pairs, the sibling's cells and the results together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "results/results_page.h"
#include "run/choice_path.h"
#include "run/sibling_cells.h"
#include "tests/support/lossy_game_port.h"
#include "tests/support/results_run.h"
#include "tests/support/run_plans.h"
#include "tests/support/skill_fixtures.h"
#include "training/game_model.h"

namespace vetlomar {
namespace {

using run::PathResult;
using run::RunEnd;
using testing::Plan;

run::TRunSettings Settings(int levels, int hero) {
  return {levels, hero, "Герои Меча и Магии III", 0};
}

// A line of the index without its result, which says `derived` for a
// derived path where a full run says `kept`.
std::string WithoutResult(const std::string& line) {
  const std::size_t number = line.find(',');
  const std::size_t result = line.find(',', number + 1);
  const std::size_t cells = line.find(',', result + 1);
  if (cells == std::string::npos) return line;
  return line.substr(0, result) + line.substr(cells);
}

std::vector<std::string> Captures(const testing::ResultsRun& run) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(run.folder.path() / "Res"))
    if (entry.path().extension() == ".bmp") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Both modes of a run of five level-ups for one hero, each with the same
// never condition, which drops some derived paths as it drops the captured.
struct BothModes {
  explicit BothModes(int hero, training::Skill never = {3, 1})
      : full(Options(), Settings(5, hero), "full"), fast(Options(), Settings(5, hero), "fast") {
    testing::Activate(full.slots.never(1), &never);
    testing::Activate(fast.slots.never(1), &never);
  }
  static training::SimOptions Options() {
    training::SimOptions options;
    options.keepLog = false;
    return options;
  }
  testing::ResultsRun full;
  testing::ResultsRun fast;
};

TEST(FastMode, EveryHerosFastRunEndsAsItsFullRunInHalfTheWaits) {
  for (int hero = 0; hero < training::kHeroCount; ++hero) {
    const std::string what = "hero " + std::to_string(hero + 1);
    BothModes runs(hero);
    ASSERT_EQ(runs.full.Run(nullptr, Plan(5, false)).end, RunEnd::Completed) << what;
    ASSERT_EQ(runs.fast.Run(nullptr, Plan(5, true)).end, RunEnd::Completed) << what;

    const auto fullLines = testing::LinesOf(runs.full.Index());
    const auto fastLines = testing::LinesOf(runs.fast.Index());
    ASSERT_EQ(fastLines.size(), fullLines.size()) << what;
    for (std::size_t n = 0; n < fullLines.size(); ++n)
      EXPECT_EQ(WithoutResult(fastLines[n]), WithoutResult(fullLines[n])) << what;
    EXPECT_EQ(runs.fast.Tree(), runs.full.Tree()) << what;

    const auto& fullPaths = runs.full.results.paths();
    const auto& fastPaths = runs.fast.results.paths();
    ASSERT_EQ(fastPaths.size(), 32u) << what;
    int derived = 0;
    std::vector<std::string> learning;  // siblings whose own offer is Learning: driven
    for (std::size_t j = 1; j < fastPaths.size(); j += 2)
      if (run::DrivesSiblingOf(fastPaths[j - 1].offers)) learning.push_back(fastPaths[j].letters);
    for (std::size_t j = 0; j < fastPaths.size(); ++j) {
      const bool drivenSibling =
          std::find(learning.begin(), learning.end(), fastPaths[j].letters) != learning.end();
      const PathResult expected = fullPaths[j].result == PathResult::Kept && j % 2 == 1 && !drivenSibling
                                      ? PathResult::Derived
                                      : fullPaths[j].result;
      EXPECT_EQ(fastPaths[j].result, expected) << what << ", " << fastPaths[j].letters;
      EXPECT_EQ(fastPaths[j].offers, fullPaths[j].offers) << what << ", " << fastPaths[j].letters;
      derived += fastPaths[j].result == PathResult::Derived;
    }
    EXPECT_GT(derived, 0) << what;
    // Only the driven paths have captures, and every kept one has its own.
    std::vector<std::string> driven;
    for (const std::string& name : Captures(runs.full))
      if (name.back() == 'L' || std::find(learning.begin(), learning.end(), name) != learning.end())
        driven.push_back(name);
    EXPECT_EQ(Captures(runs.fast), driven) << what;

    const double ratio = static_cast<double>(runs.fast.desktop.Milliseconds()) /
                         static_cast<double>(runs.full.desktop.Milliseconds());
    EXPECT_LE(ratio, 0.52 + static_cast<double>(learning.size()) / 32) << what;
  }
}

// On a display of 16 bits every cell is near its icon file: so are the
// derived paths' cells, as their captures would have shown them.
TEST(FastMode, OnASixteenBitDisplayTheDerivedCellsAreNearAsTheCapturedOnes) {
  training::SimOptions options = BothModes::Options();
  options.display = training::kSim565;
  testing::ResultsRun full(options, Settings(3, 0), "full");
  testing::ResultsRun fast(options, Settings(3, 0), "fast");
  ASSERT_EQ(full.Run(nullptr, Plan(3, false)).end, RunEnd::Completed);
  ASSERT_EQ(fast.Run(nullptr, Plan(3, true)).end, RunEnd::Completed);
  const auto fullLines = testing::LinesOf(full.Index());
  const auto fastLines = testing::LinesOf(fast.Index());
  ASSERT_EQ(fastLines.size(), 9u);
  ASSERT_NE(fullLines[2].find(" ~"), std::string::npos) << fullLines[2];
  for (std::size_t n = 0; n < fullLines.size(); ++n)
    EXPECT_EQ(WithoutResult(fastLines[n]), WithoutResult(fullLines[n]));
  EXPECT_EQ(fast.results.paths()[1].result, PathResult::Derived);
}

// A dialog that shows nothing at its last level-up: that pair is driven
// whole; the others are derived still.
TEST(FastMode, ADrivenPathWhoseLastDialogShowsNothingHasItsSiblingDriven) {
  BothModes runs(0);
  testing::LossyGamePort port(runs.fast.desktop);
  port.Blank(0, 5);
  ASSERT_EQ(runs.full.Run(nullptr, Plan(5, false)).end, RunEnd::Completed);
  ASSERT_EQ(runs.fast.Run(&port, Plan(5, true)).end, RunEnd::Completed);

  const auto& paths = runs.fast.results.paths();
  ASSERT_EQ(paths.size(), 32u);
  ASSERT_EQ(runs.full.results.paths()[1].result, PathResult::Kept);
  EXPECT_EQ(paths[1].result, PathResult::Kept) << "LLLLR was driven";
  EXPECT_EQ(paths[1].cells, runs.full.results.paths()[1].cells);
  const auto captures = Captures(runs.fast);
  EXPECT_TRUE(std::find(captures.begin(), captures.end(), "LLLLR") != captures.end());
  int derived = 0;
  for (std::size_t j = 3; j < paths.size(); j += 2) {
    EXPECT_EQ(paths[j].cells, runs.full.results.paths()[j].cells) << paths[j].letters;
    derived += paths[j].result == PathResult::Derived;
  }
  EXPECT_GT(derived, 0);
  EXPECT_EQ(testing::ReadText(runs.fast.folder.path() / "Res" / "index.html").find("fast-mode-left"),
            std::string::npos);
}

// Three such dialogs: the run drives every path after the third, and its
// page says so.
TEST(FastMode, ThreeUnreadDialogsMakeTheRunDriveEveryPath) {
  BothModes runs(0);
  testing::LossyGamePort port(runs.fast.desktop);
  // Driven paths 0, 2 and 4 are LLLLL, LLLRL and LLRLL: each sibling is
  // driven as the next.
  for (const std::uint32_t driven : {0u, 2u, 4u}) port.Blank(driven, 5);
  ASSERT_EQ(runs.full.Run(nullptr, Plan(5, false)).end, RunEnd::Completed);
  ASSERT_EQ(runs.fast.Run(&port, Plan(5, true)).end, RunEnd::Completed);

  EXPECT_EQ(Captures(runs.fast), Captures(runs.full));
  for (const auto& path : runs.fast.results.paths()) EXPECT_NE(path.result, PathResult::Derived);
  const std::string page = testing::ReadText(runs.fast.folder.path() / "Res" / "index.html");
  EXPECT_NE(page.find("id=\"fast-mode-left\">Быстрый прогон закончился"), std::string::npos);
}

// A stop condition whose skill first shows on a path the fast run derives:
// the run ends there, with the message of the full run, naming the cell.
TEST(FastMode, AStopConditionFirstShownOnADerivedPathEndsTheRunThere) {
  constexpr int kLevels = 4;
  // The first skill in path order that first shows on an R path.
  testing::ResultsRun scout(BothModes::Options(), Settings(kLevels, 0), "scout");
  ASSERT_EQ(scout.Run().end, RunEnd::Completed);
  std::vector<bool> seen(skills::kIconCount, false);
  int wanted = -1;
  for (const auto& path : scout.results.paths()) {
    for (const auto& cell : path.cells) {
      if (!cell.Named() || seen[static_cast<std::size_t>(cell.icon)]) continue;
      if (path.number % 2 == 1 && wanted < 0) wanted = cell.icon;
      seen[static_cast<std::size_t>(cell.icon)] = true;
    }
    if (wanted >= 0) break;
  }
  ASSERT_GE(wanted, 0);
  const training::Skill stop{wanted / 3 + 1, wanted % 3};

  testing::ResultsRun full(BothModes::Options(), Settings(kLevels, 0), "full");
  testing::ResultsRun fast(BothModes::Options(), Settings(kLevels, 0), "fast");
  testing::Activate(full.slots.stop(1), &stop);
  testing::Activate(fast.slots.stop(1), &stop);
  ASSERT_EQ(full.Run(nullptr, Plan(kLevels, false)).end, RunEnd::Stopped);
  ASSERT_EQ(fast.Run(nullptr, Plan(kLevels, true)).end, RunEnd::Stopped);

  const auto messages = [](const testing::ResultsRun& run) {
    std::vector<std::string> shown;
    for (const auto& call : run.user.calls)
      if (call.starts_with("message: ")) shown.push_back(call);
    return shown;
  };
  ASSERT_EQ(messages(full).size(), 1u);
  EXPECT_EQ(messages(fast), messages(full));
  const auto& stopped = fast.results.paths().back();
  EXPECT_EQ(stopped.result, PathResult::Stopped);
  EXPECT_EQ(stopped.number % 2, 1u) << "a derived path";
  EXPECT_EQ(stopped.cells, full.results.paths().back().cells);
  EXPECT_EQ(fast.results.paths().size(), full.results.paths().size());
}

}  // namespace
}  // namespace vetlomar

namespace vetlomar {
namespace {

// One icon file not the game's (its colours inverted): a dialog that shows
// that skill on one side is read as no dialog, never as a lone offer, and
// its sibling is driven. Every hero of the training game over six
// level-ups, the file of the skill most often offered second in the last
// dialog of a driven path: every derived path's line is the full run's.
TEST(FastMode, WithOneIconFileNotTheGamesEveryDerivedPathIsTheFullRunsOrDriven) {
  constexpr int kLevels = 6;
  int derivedInAll = 0;
  for (int hero = 0; hero < training::kHeroCount; ++hero) {
    const std::string what = "hero " + std::to_string(hero + 1);
    testing::ResultsRun scout(BothModes::Options(), Settings(kLevels, hero), "scout");
    ASSERT_EQ(scout.Run().end, RunEnd::Completed) << what;
    std::vector<int> count(skills::kIconCount, 0);
    for (const auto& path : scout.results.paths())
      if (path.number % 2 == 0 && path.offers.back().second >= 0)
        ++count[static_cast<std::size_t>(path.offers.back().second)];
    const int wrong = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());

    testing::ResultsRun full(BothModes::Options(), Settings(kLevels, hero), "full");
    testing::ResultsRun fast(BothModes::Options(), Settings(kLevels, hero), "fast");
    for (testing::ResultsRun* run : {&full, &fast}) {
      const skills::TSkillRef ref = skills::SkillOfIcon(wrong);
      skills::Picture picture = testing::IconPicture(ref.skill, ref.level);
      for (game::ColorRef& color : picture.pixels) color ^= game::kAllColorBits;
      std::string name = skills::IconFileName(wrong);
      std::replace(name.begin(), name.end(), '\\', '/');
      run->folder.Write(name, skills::EncodeBmp(skills::ImageFromColors(picture.pixels, picture.width,
                                                                        picture.height, 24)));
    }
    ASSERT_EQ(full.Run(nullptr, Plan(kLevels, false)).end, RunEnd::Completed) << what;
    ASSERT_EQ(fast.Run(nullptr, Plan(kLevels, true)).end, RunEnd::Completed) << what;

    const auto fullLines = testing::LinesOf(full.Index());
    const auto fastLines = testing::LinesOf(fast.Index());
    ASSERT_EQ(fastLines.size(), fullLines.size()) << what;
    int derived = 0, driven = 0;
    for (std::size_t j = 0; j < fast.results.paths().size(); ++j) {
      const auto& path = fast.results.paths()[j];
      if (path.result != PathResult::Derived) {
        driven += path.number % 2 == 1;
        continue;
      }
      ++derived;
      EXPECT_EQ(WithoutResult(fastLines[j + 1]), WithoutResult(fullLines[j + 1])) << what;
    }
    EXPECT_GT(driven, 0) << what << ": the file of " << wrong << " drove no sibling";
    derivedInAll += derived;  // none where three such dialogs came first, and fast mode ended
  }
  EXPECT_GT(derivedInAll, 0);
}

// Learning may bring a level-up of its own beyond the dialog that offered
// it: a pair whose last dialog offers it second, to the sibling, is driven
// whole, and does not count among the dialogs not read.
TEST(FastMode, APairWhoseLastDialogOffersLearningIsDrivenWhole) {
  int pairs = 0;
  for (int hero = 0; hero < training::kHeroCount; ++hero) {
    BothModes runs(hero);
    ASSERT_EQ(runs.full.Run(nullptr, Plan(5, false)).end, RunEnd::Completed);
    ASSERT_EQ(runs.fast.Run(nullptr, Plan(5, true)).end, RunEnd::Completed);
    const auto& paths = runs.fast.results.paths();
    ASSERT_EQ(paths.size(), 32u);
    for (std::size_t j = 0; j < paths.size(); j += 2) {
      const int second = paths[j].offers.back().second;
      const bool offered = second >= 0 && skills::SkillOfIcon(second).skill == run::kLearningSkill;
      pairs += offered;
      if (runs.full.results.paths()[j + 1].result != PathResult::Kept) continue;
      EXPECT_EQ(paths[j + 1].result, offered ? PathResult::Kept : PathResult::Derived)
          << "hero " << hero + 1 << ", " << paths[j + 1].letters;
    }
    EXPECT_EQ(testing::ReadText(runs.fast.folder.path() / "Res" / "index.html").find("fast-mode-left"),
              std::string::npos);
  }
  EXPECT_GT(pairs, 0) << "no last dialog offered Learning";
}

}  // namespace
}  // namespace vetlomar
