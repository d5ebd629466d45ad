// Ranges of paths, --paths FROM-TO: a range drives exactly its paths and the
// journal keeps it; each range that names no paths of the run, or that the
// command line refuses, is told in its own words and drives nothing.
#include "run/path_range.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "results/run_journal.h"
#include "tests/support/utility_folder.h"
#include "ui/command_line.h"

namespace vetlomar::run {
namespace {

using testing::Driven;
using testing::PathsFrom;
using testing::ReadText;
using testing::RunFolder;
using testing::Utility;
using ui::ParseCommandLine;
using ui::StartOptions;

TEST(PathRanges, ARangeDrivesExactlyItsPaths) {
  // Three spellings of one range. With L as 0, R as 1 and the first letter highest, LRLR is 0101,
  // path 5, and RLLR is 1001, path 9; the last text mixes a number with letters.
  for (const char* text : {"5-9", "LRLR-RLLR", "5-RLLR"}) {
    RunFolder folder("range");
    Utility utility(folder.path());
    utility.form.SetPathRange(std::get<run::PathRangeText>(run::ParsePathRange(text)));
    utility.Run();
    EXPECT_TRUE(utility.services.boxes.empty()) << text;
    EXPECT_EQ(Driven(utility.gameLog), PathsFrom(5, 9)) << text;
    const auto journal = results::ParseJournal(ReadText(folder.path() / "Res/run.ini"));
    ASSERT_TRUE(journal.has_value()) << text;
    // The journal holds the ends as numbers, even where they were given as letters.
    EXPECT_EQ(journal->range, (run::PathRange{5, 9}));
  }
}

TEST(PathRanges, EachBadRangeHasItsBox) {
  struct Case {
    const char* text;
    std::string box;  // "" when the command line refuses it already
  };
  // The command line checks the form of the text alone. How many letters a path has and which
  // number is the last depend on the level-ups of the run, here 4, so the last path is 2^4 - 1 =
  // 15 and those ranges are refused only when the run starts.
  const Case cases[] = {
      {"9-5", "error: The paths to run, \"9-5\", start after they end: path 9 comes after path 5."},
      {"RLLR-LRLR",
       "error: The paths to run, \"RLLR-LRLR\", start after they end: path 9 comes after path 5."},
      {"LRL-RRRR", "error: The path \"LRL\" has 3 letters, but a path of this run has 4, one for "
                   "each level-up."},
      {"0-16", "error: There is no path 16: a run of 4 level-ups has the paths 0 to 15."},
      {"LRXL-RRRR", ""},
      {"5", ""},
      {"1-2-3", ""},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseCommandLine({"--paths", c.text});
    if (c.box.empty()) {
      // A refusal is the string alternative of the result, so there are no options to hand to a
      // form and the case ends here.
      ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
      EXPECT_NE(std::get<std::string>(parsed).find("FROM-TO"), std::string::npos)
          << std::get<std::string>(parsed);
      continue;
    }
    RunFolder folder("badrange");
    Utility utility(folder.path());
    ASSERT_TRUE(std::holds_alternative<StartOptions>(parsed)) << c.text;
    utility.form.SetPathRange(*std::get<StartOptions>(parsed).paths);
    utility.Run();
    // Exactly one box, and below it an empty game log: the range is refused before any path is
    // driven.
    EXPECT_EQ(utility.services.boxes, std::vector<std::string>{c.box});
    EXPECT_TRUE(utility.gameLog.empty()) << c.text;
    EXPECT_TRUE(utility.form.SB_Next.enabled());
  }
  // An option without its value, an unknown option, and the same option given twice, once in each
  // spelling.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--paths"}, {"--other"}, {"--paths", "1-2", "--paths=3-4"}})
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseCommandLine(arguments)))
        << arguments.back();
  // The ends stay text at this stage, and 1023 passes although the runs above end at path 15.
  EXPECT_EQ(ParseCommandLine({"--paths=512-1023"}),
            (std::variant<StartOptions, std::string>{StartOptions{run::PathRangeText{"512", "1023"}}}));
}

}  // namespace
}  // namespace vetlomar::run
