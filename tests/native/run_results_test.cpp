// The results of a run as it goes: the index written line by line, the page
// rewritten at most every 30 seconds, and a results file that cannot be
// written never ending the run; on the simulated desktop with real files on
// disk.
#include "results/run_results.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "run/file_capture_store.h"
#include "run/run_driver.h"
#include "tests/support/results_recorder.h"
#include "tests/support/results_run.h"
#include "tests/support/skill_fixtures.h"

namespace vetlomar::results {
namespace {

namespace fs = std::filesystem;
using Kind = CellName::Kind;
using testing::LinesOf;
using testing::ResultsRun;
using testing::TempDirectory;
using training::Skill;

// The training game's first hero over three level-ups: a never condition
// drops the two paths that learn war machines, a stop condition ends the
// run at the first that learns necromancy.
TEST(RunIndex, ARunWithANeverAndAStopConditionLeavesTheIndexOfItsPaths) {
  ResultsRun run;
  const Skill warMachine{21, 0}, necromancy{13, 0};
  testing::Activate(run.slots.never(1), &warMachine);
  testing::Activate(run.slots.stop(1), &necromancy);
  EXPECT_EQ(run.Run().end, run::RunEnd::Stopped);

  EXPECT_EQ(run.Index(),
            "\xEF\xBB\xBFpath,number,result,cell1,cell2,cell3,cell4,cell5,cell6,cell7,cell8,check\r\n"
            "LLL,0,kept,Атака Эксперт,Мудрость Эксперт,,,,,,,\r\n"
            "LLR,1,kept,Атака Эксперт,Мудрость Продвинутый,Логистика Базовый,,,,,,\r\n"
            "LRL,2,dropped,Атака Эксперт,Мудрость Продвинутый,Боевая машина Базовый,,,,,,\r\n"
            "LRR,3,dropped,Атака Эксперт,Мудрость Базовый,Боевая машина Базовый,"
            "Орлиный глаз Базовый,,,,,\r\n"
            "RLL,4,stopped,Атака Эксперт,Мудрость Продвинутый,Некромантия Базовый,,,,,,\r\n");
  EXPECT_EQ(run.folder.Files("Res"), (std::vector<std::string>{"LLL.bmp", "LLR.bmp", "RLL.bmp",
                                                               "index.csv", "index.html", "tree.csv"}));
}

// The cells of a 16-bit game are named as near, and icon files that cannot
// be read name none and say so in the header.
TEST(RunIndex, NearMatchesAndMissingIconFilesShowInTheIndex) {
  training::SimOptions in565;
  in565.model.rgb565 = true;
  ResultsRun near(in565);
  near.Run();
  EXPECT_EQ(LinesOf(near.Index())[1], "LLL,0,kept,Атака Эксперт ~,Мудрость Эксперт ~,,,,,,,\r");

  ResultsRun missing;
  fs::remove(missing.folder.path() / "Data/Skills/44x44/013.bmp");
  fs::remove(missing.folder.path() / "Data/Skills/44x44/228.bmp");
  missing.Run();
  const std::vector<std::string> lines = LinesOf(missing.Index());
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0].rfind("\xEF\xBB\xBFpath,number,result,cell1,cell2,cell3,cell4,cell5,cell6,"
                           "cell7,cell8,check,\"2 of the 84 icon files could not be read, so no cell "
                           "is named: Cannot open file \"\"",
                           0),
            0u)
      << lines[0];
  EXPECT_NE(lines[0].find("013.bmp\"\". "), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "LLL,0,kept,,,,,,,,,\r");
}

// The index of a run that another window interrupts holds the lines of the
// paths before the one it was in, exactly as a whole run has them.
TEST(RunIndex, ARunEndedAtAGuardLeavesTheLinesOfEveryPathItFinished) {
  ResultsRun whole;
  whole.Run();
  // The fourth path's first level-up key, in the whole run's log.
  const auto& log = whole.desktop.log();
  int releases = 0;
  std::size_t at = 0;
  for (; at < log.size(); ++at) {
    releases += log[at].op == training::SimOp::ReleaseCapture;
    if (releases == 3 && log[at].op == training::SimOp::Key && log[at].a == 9) break;
  }
  ASSERT_LT(at, log.size());

  training::SimOptions interrupted;
  interrupted.loseForegroundAtEvent = at;
  ResultsRun cut(interrupted);
  EXPECT_EQ(cut.Run().end, run::RunEnd::ForegroundLost);
  const std::vector<std::string> all = LinesOf(whole.Index());
  EXPECT_EQ(LinesOf(cut.Index()), std::vector<std::string>(all.begin(), all.begin() + 4));
  EXPECT_EQ(cut.folder.Files("Res"), (std::vector<std::string>{"LLL.bmp", "LLR.bmp", "LRL.bmp",
                                                               "index.csv", "index.html", "tree.csv"}));
}

// A results file that cannot be written does not end the run: the run
// drives every path and the file is written whole at the next path that
// can take it; one that still cannot be written at the end has its copy
// beside it, "index (1).csv", and the end's box says where.
TEST(RunIndex, AResultsFileThatCannotBeWrittenNeverEndsTheRun) {
  ResultsRun clean({}, {3, 0, "Герои Меча и Магии III", 0}, "clean");
  clean.Run();
  struct Case {
    const char* what;
    int refuseAppend;
    const char* refused;  // never written
    const char* folderInTheWay;
    const char* copy;  // where the end says the copy went
  };
  const Case cases[] = {
      {"the third line refused once", 2, "", nullptr, nullptr},
      {"the index never", 0, "Res\\index.csv", nullptr, "index (1).csv"},
      {"a folder holds the index's name", 0, "", "Res/index.csv", "index (1).csv"},
      {"the page never", 0, "Res\\index.html", nullptr, "index (1).html"},
      {"tree.csv never", 0, "Res\\tree.csv", nullptr, "tree (1).csv"},
  };
  for (const Case& c : cases) {
    ResultsRun run;
    if (c.folderInTheWay) fs::create_directories(run.folder.path() / c.folderInTheWay);
    run.files.refuseAppend = c.refuseAppend;
    run.files.refused = c.refused;
    const run::RunEnd end = run.Run().end;

    std::vector<std::string> captures;
    for (const std::string& name : run.folder.Files("Res"))
      if (name.size() > 4 && name.substr(name.size() - 4) == ".bmp") captures.push_back(name);
    EXPECT_EQ(captures.size(), 8u) << c.what;
    const std::vector<std::string> boxes = run.user.Visible();
    if (!c.copy) {
      EXPECT_EQ(end, run::RunEnd::Completed) << c.what;
      EXPECT_EQ(boxes, std::vector<std::string>{"sound"}) << c.what;
      EXPECT_EQ(run.Index(), clean.Index()) << c.what;
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_EQ(boxes[0].rfind("error: Cannot create file \"", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find(std::string("A copy was written to \"Res\\") + c.copy + "\"."),
              std::string::npos)
        << boxes[0];
    const std::string original = std::string(c.copy) == "index (1).csv"   ? "index.csv"
                                 : std::string(c.copy) == "tree (1).csv" ? "tree.csv"
                                                                         : "index.html";
    EXPECT_EQ(testing::ReadText(run.folder.path() / "Res" / c.copy),
              testing::ReadText(clean.folder.path() / "Res" / original))
        << c.what;
  }
}

// The page is written at the first path, then not again before 30 seconds
// have passed on the run's clock, and at the end.
TEST(RunIndex, ThePageIsRewrittenAtMostEveryThirtySecondsAndAtTheEnd) {
  ResultsRun run;
  std::vector<std::uint64_t> written;
  std::size_t linesAtFirstPage = 0;
  run.files.onPage = [&] {
    if (written.empty()) linesAtFirstPage = run.results.paths().size();
    written.push_back(run.desktop.Milliseconds());
  };
  run.Run();
  EXPECT_EQ(linesAtFirstPage, 1u);
  ASSERT_EQ(written.size(), 3u);  // 8 paths of about 6 s each
  EXPECT_GE(written[1] - written[0], kPageInterval);
  EXPECT_EQ(written[2], run.desktop.Milliseconds());
}

}  // namespace
}  // namespace vetlomar::results
