// The index of a run as text, Res\index.csv: each path's line with its
// cells and its check, and the index read back whether it was written with
// the check column or before it.
#include "results/path_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vetlomar::results {
namespace {

// The index reads as it was written before the check column, and with it,
// a check with a comma quoted; the note of icon files not read comes after
// the check.
TEST(IndexCheckColumn, OldAndNewIndexesReadAlike) {
  const PathEntry entry{2, "RL", run::PathResult::Dropped,
                        {CellName{CellName::Kind::Exact, 20}, CellName{CellName::Kind::Near, 3}}};
  const std::string cells = "RL,2,dropped,Лидерство  Эксперт,Стрелок Базовый ~,,,,,,";
  EXPECT_EQ(IndexLine(entry), cells + ",\r\n");
  EXPECT_EQ(IndexLine(entry, "one, two"), cells + ",\"one, two\"\r\n");
  const std::string bom = "\xEF\xBB\xBF";
  const std::string header = bom + "path,number,result,cell1,cell2,cell3,cell4,cell5,cell6,cell7,cell8";
  const std::vector<PathEntry> one = {entry};
  EXPECT_EQ(ParseIndex(header + "\r\n" + cells + "\r\n"), one);
  EXPECT_EQ(ParseIndex(header + ",\"2 of the 84 icon files\"\r\n" + cells + "\r\n"), one);
  EXPECT_EQ(ParseIndex(IndexStart({}) + IndexLine(entry, "one, two")), one);
  EXPECT_EQ(ParseIndex(IndexStart({"Cannot open file"}) + IndexLine(entry)), one);
  EXPECT_EQ(IndexStart({"x"}).rfind(header + ",check,\"1 of the 84", 0), 0u);
  // The lines of one kind under the header of the other are no index.
  EXPECT_FALSE(ParseIndex(header + "\r\n" + IndexLine(entry)));
  EXPECT_FALSE(ParseIndex(IndexStart({}) + cells + "\r\n"));
}

// A path out of step has the mark at the start of its check, before the
// check the tree gives it, and reads back with it; a reader that reads no
// check reads the line as any other.
TEST(IndexCheckColumn, APathOutOfStepIsMarkedInItsCheck) {
  PathEntry entry{1, "LR", run::PathResult::Kept, {CellName{CellName::Kind::Exact, 20}}};
  entry.outOfStep = true;
  const std::string cells = "LR,1,kept,Лидерство  Эксперт,,,,,,,";
  const std::string mark = kOutOfStepCheck;
  EXPECT_EQ(IndexLine(entry), cells + "," + mark + "\r\n");
  EXPECT_EQ(IndexLine(entry, "not as the game offers at level 2"),
            cells + "," + mark + "; not as the game offers at level 2\r\n");
  EXPECT_EQ(IndexLine(entry, "one, two"), cells + ",\"" + mark + "; one, two\"\r\n");
  for (const std::string& check : {std::string(), std::string("one, two")}) {
    const auto read = ParseIndex(IndexStart({}) + IndexLine(entry, check));
    ASSERT_TRUE(read) << check;
    EXPECT_EQ(*read, std::vector<PathEntry>{entry}) << check;
  }
  PathEntry inStep = entry;
  inStep.outOfStep = false;
  EXPECT_EQ(ParseIndexLine(cells + ",the dialog offered nothing at level 1"), inStep);
  EXPECT_EQ(ParseIndexLine(cells), inStep) << "an index from before the check column";
}

}  // namespace
}  // namespace vetlomar::results
