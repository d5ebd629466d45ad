// The paths that do not fit the others at a run's end, driven again with
// longer waits: against the simulated desktop, whose training game takes
// every key it gets, in front of it a port that loses the keys it is told.
#include "run/mending_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>
#include <string>

#include "run/choice_path.h"
#include "tests/support/lossy_game_port.h"
#include "tests/support/results_run.h"

namespace vetlomar::run {
namespace {

constexpr int kLevels = 4;
const TRunSettings kSettings{kLevels, 0, "Герои Меча и Магии III", 0};

training::SimOptions Quiet() {
  training::SimOptions options;
  options.keepLog = false;
  return options;
}

std::string PageOf(const testing::ResultsRun& run) {
  return testing::ReadText(run.folder.path() / "Res" / "index.html");
}

// The run's own time for one path: a run of all 16 less one of the first 15.
std::uint64_t OnePathMs() {
  testing::ResultsRun all(Quiet(), kSettings, "all");
  testing::ResultsRun fewer(Quiet(), kSettings, "fewer");
  EXPECT_EQ(all.Run().end, RunEnd::Completed);
  EXPECT_EQ(fewer.Run(nullptr, RunPlan{{0, 14}, 0, false}).end, RunEnd::Completed);
  return all.desktop.Milliseconds() - fewer.desktop.Milliseconds();
}

// Key 2 of LRLR's second level-up never reaches the game: it takes the
// first offer, ends as LLLR, and its check names it alone. Driven again at
// the end, its waits twice as long, it takes its key: the index, the tree
// and its capture are a clean run's, and the page says what became of it.
TEST(MendingPass, APathThatLostAKeyIsDrivenAgainAndEndsAsInACleanRun) {
  testing::ResultsRun clean(Quiet(), kSettings, "clean");
  const RunResult cleanResult = clean.Run();
  ASSERT_EQ(cleanResult.end, RunEnd::Completed);
  EXPECT_EQ(PageOf(clean).find("driven-again"), std::string::npos);

  testing::ResultsRun run(Quiet(), kSettings, "lossy");
  testing::LossyGamePort lossy(run.desktop);
  const std::uint32_t lrlr = PathIndexOf("LRLR");
  lossy.Lose(lrlr, 2, '2');
  const RunResult result = run.Run(&lossy);
  ASSERT_EQ(result.end, RunEnd::Completed);
  EXPECT_EQ(result.pathsStarted, 17u);
  EXPECT_EQ(result.filesWritten, cleanResult.filesWritten + 1);

  EXPECT_EQ(run.Index(), clean.Index());
  EXPECT_EQ(run.Tree(), clean.Tree());
  EXPECT_EQ(testing::ReadText(run.folder.path() / "Res" / "LRLR.bmp"),
            testing::ReadText(clean.folder.path() / "Res" / "LRLR.bmp"));
  const std::string page = PageOf(run);
  EXPECT_NE(page.find("<section id=\"driven-again\">"), std::string::npos);
  EXPECT_NE(page.find("<li data-path=\"LRLR\"><a href=\"#p-LRLR\">LRLR</a> (5): было: «те же "
                      "навыки, что у LLLR: выбор на 2-м повышении ничего не изменил»; закончился "
                      "другими навыками, и теперь укладывается.</li>"),
            std::string::npos)
      << page.substr(page.find("driven-again"), 600);
  EXPECT_EQ(page.find("id=\"not-fitting\""), std::string::npos);

  // The progress counts the one path, and no path of the run's own.
  ASSERT_FALSE(run.user.progress.empty());
  EXPECT_EQ(run.user.progress.back(), (RunProgress{1, 1, std::nullopt, true}));
  EXPECT_EQ(run.user.progress.size(), 17u);
  // Every wait of the path driven again twice as long as the run's own.
  EXPECT_EQ(run.desktop.Milliseconds(), clean.desktop.Milliseconds() + 2 * OnePathMs());
}

// LRLR loses its key on its own drive and on both drives again (the 17th
// and 18th paths driven): after two passes the run ends, the index keeps
// its check, and the page says it still does not fit.
TEST(MendingPass, APathThatStillDoesNotFitIsDrivenAgainTwiceAndThePageSaysSo) {
  testing::ResultsRun run(Quiet(), kSettings, "lossy");
  testing::LossyGamePort lossy(run.desktop);
  for (const std::uint32_t drive : {PathIndexOf("LRLR"), 16u, 17u}) lossy.Lose(drive, 2, '2');
  const RunResult result = run.Run(&lossy);
  ASSERT_EQ(result.end, RunEnd::Completed);
  EXPECT_EQ(result.pathsStarted, 18u);
  const std::string check = "те же навыки, что у LLLR: выбор на 2-м повышении ничего не изменил";
  EXPECT_NE(run.Index().find("LRLR,5,kept,"), std::string::npos);
  EXPECT_NE(run.Index().find(",\"" + check + "\"\r\n"), std::string::npos);  // a comma in it: quoted
  const std::string page = PageOf(run);
  EXPECT_NE(page.find("<li data-path=\"LRLR\" class=\"warning\"><a href=\"#p-LRLR\">LRLR</a> (5): "
                      "было: «" + check + "»; снова закончился теми же навыками, и всё ещё не "
                      "укладывается: " + check + ".</li>"),
            std::string::npos);
  EXPECT_NE(page.find("id=\"not-fitting\""), std::string::npos);
}

// A run that ended before its last path drives nothing again, and one whose
// check names no path is told its end once: nothing of either changes.
TEST(MendingPass, ARunCutShortOrWithEveryPathFittingDrivesNothingAgain) {
  testing::ResultsRun clean(Quiet(), kSettings, "clean");
  ASSERT_EQ(clean.Run().pathsStarted, 16u);
  EXPECT_TRUE(std::none_of(clean.user.progress.begin(), clean.user.progress.end(),
                           [](const RunProgress& shown) { return shown.again; }));

  testing::ResultsRun cut(Quiet(), kSettings, "cut");
  testing::LossyGamePort lossy(cut.desktop);
  lossy.Lose(PathIndexOf("LRLR"), 2, '2');
  cut.user.onProcessMessages = [&] {
    cut.user.cancelRequested = cut.results.paths().size() == 8;
  };
  EXPECT_EQ(cut.Run(&lossy).end, RunEnd::Cancelled);
  EXPECT_EQ(cut.results.paths().size(), 8u);
  EXPECT_EQ(cut.results.Misfits(), std::vector<std::uint32_t>{PathIndexOf("LRLR")});
  EXPECT_EQ(PageOf(cut).find("driven-again"), std::string::npos);
}

// A fast run: LRLL, the third path driven, loses its key at level 2 and
// ends as LLLL, and LRLR, derived from its last dialog, as LLLR. Both are
// driven again, captures and all, and every line then holds a full run's
// cells and checks.
TEST(MendingPass, AFastRunDrivesAgainTheDrivenPathAndTheSiblingDerivedFromIt) {
  testing::ResultsRun full(Quiet(), kSettings, "full");
  ASSERT_EQ(full.Run().end, RunEnd::Completed);
  testing::ResultsRun clean(Quiet(), kSettings, "clean");
  const RunResult cleanResult = clean.Run(nullptr, RunPlan{{0, 15}, 0, true});
  testing::ResultsRun fast(Quiet(), kSettings, "fast");
  testing::LossyGamePort lossy(fast.desktop);
  lossy.Lose(2, 2, '2');
  const RunResult result = fast.Run(&lossy, RunPlan{{0, 15}, 0, true});
  ASSERT_EQ(result.end, RunEnd::Completed);
  ASSERT_TRUE(fast.user.progress.back().again);
  EXPECT_EQ(result.pathsStarted, cleanResult.pathsStarted + fast.user.progress.back().paths);

  const auto& mended = fast.results.paths();
  const auto& paths = full.results.paths();
  ASSERT_EQ(mended.size(), paths.size());
  const std::string page = PageOf(fast);
  for (std::size_t at = 0; at < paths.size(); ++at) {
    EXPECT_EQ(mended[at].cells, paths[at].cells) << paths[at].letters;
    const bool again = page.find("<li data-path=\"" + paths[at].letters + "\">") != std::string::npos;
    EXPECT_EQ(mended[at].result, again ? PathResult::Kept : clean.results.paths()[at].result)
        << paths[at].letters;
  }
  EXPECT_NE(page.find("<li data-path=\"LRLL\">"), std::string::npos);
  EXPECT_NE(page.find("<li data-path=\"LRLR\">"), std::string::npos);
  EXPECT_EQ(page.find("class=\"warning\"><a href"), std::string::npos);
  // The index is a full run's, the results of the derived paths aside.
  const auto lines = testing::LinesOf(fast.Index());
  const auto fullLines = testing::LinesOf(full.Index());
  ASSERT_EQ(lines.size(), fullLines.size());
  for (std::size_t at = 1; at < lines.size(); ++at) {
    std::string line = lines[at];
    if (const std::size_t derived = line.find(",derived,"); derived != std::string::npos)
      line.replace(derived, 9, ",kept,");
    EXPECT_EQ(line, fullLines[at]);
  }
}

}  // namespace
}  // namespace vetlomar::run
