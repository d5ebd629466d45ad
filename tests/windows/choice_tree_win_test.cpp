// The tree of level-ups of runs against the training game in its own
// process: runs of three and of two level-ups from a game just started agree
// on the offers they share and on every path's skills, and find no path
// wrong.
#include "results/choice_tree.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "driver/win32_training_game.h"
#include "results/path_index.h"
#include "skills/icon_set.h"
#include "tests/support/win32_training_runs.h"
#include "win32/files.h"

namespace vetlomar {
namespace {

using testing::CsvLines;
using testing::Fields;
using testing::LayOutRunDirectory;
using testing::ReadRes;
using testing::RunTrainingGame;

// A path's skills, each at its level 1 to 3.
results::SkillLevels LevelsOf(const results::PathEntry& entry) {
  results::SkillLevels levels{};
  for (const results::CellName& cell : entry.cells) {
    if (!cell.Named()) continue;
    const skills::TSkillRef ref = skills::SkillOfIcon(cell.icon);
    levels[static_cast<std::size_t>(ref.skill - 1)] = static_cast<std::uint8_t>(ref.level + 1);
  }
  return levels;
}

// The skill of an offer as tree.csv names it, one level less.
results::SkillLevels LessOffer(results::SkillLevels levels, const std::string& label) {
  for (int icon = 0; icon < skills::kIconCount; ++icon)
    if (results::SkillLabel({results::CellName::Kind::Exact, icon}) == label)
      --levels[static_cast<std::size_t>(skills::SkillOfIcon(icon).skill - 1)];
  return levels;
}

// The training game's first hero over three level-ups and then over two,
// each from a game just started: both trees have the same offers at levels
// 1 and 2, each path of two ends with what its two children of three had
// before their third level-up, and no kept or dropped path is found wrong.
TEST(ResultsTreeRun, RunsOfThreeAndTwoLevelUpsAgree) {
  std::vector<std::vector<std::string>> trees;
  std::vector<std::vector<results::PathEntry>> indexes;
  for (const int levelCount : {3, 2}) {
    win32::TemporaryFolder folder;
    LayOutRunDirectory(folder.path());
    driver::TrainingGame game({});
    game.BringToFront(game.WaitForWindow(driver::RussianTitle()));
    RunTrainingGame(folder, 0, levelCount, 21, std::nullopt);
    const std::string index = ReadRes(folder, L"index.csv");
    const std::vector<std::string> lines = CsvLines({index.begin(), index.end()});
    ASSERT_EQ(lines.size(), (1u << levelCount) + 1);
    int dropped = 0;
    for (std::size_t j = 1; j < lines.size(); ++j) {
      const std::vector<std::string> fields = Fields(lines[j]);
      ASSERT_EQ(fields.size(), 12u) << lines[j];
      EXPECT_EQ(fields[11], "") << lines[j];
      dropped += fields[2] == "dropped";
    }
    EXPECT_GT(dropped, 0) << "N = " << levelCount;
    const auto entries = results::ParseIndex(index);
    ASSERT_TRUE(entries);
    indexes.push_back(*entries);
    const std::string tree = ReadRes(folder, L"tree.csv");
    trees.push_back(CsvLines({tree.begin(), tree.end()}));
  }
  const std::vector<std::string>& three = trees[0];
  const std::vector<std::string>& two = trees[1];
  ASSERT_EQ(three.size(), 8u);
  ASSERT_EQ(two.size(), 4u);
  std::vector<std::string> levelsOneAndTwo;
  std::map<std::string, std::vector<std::string>> levelThree;  // prefix -> its fields
  for (const std::string& line : three) {
    const std::vector<std::string> fields = Fields(line);
    ASSERT_EQ(fields.size(), 7u) << line;
    if (fields[1] == "3") levelThree[fields[0]] = fields;
    else levelsOneAndTwo.push_back(line);
  }
  EXPECT_EQ(levelsOneAndTwo, two);
  for (const results::PathEntry& path : indexes[1]) {
    const auto& node = levelThree.at(path.letters);
    EXPECT_EQ(node[4], "exact") << path.letters;
    for (const char key : {'L', 'R'}) {
      const std::string child = path.letters + key;
      const auto of = std::find_if(indexes[0].begin(), indexes[0].end(),
                                   [&](const results::PathEntry& e) { return e.letters == child; });
      ASSERT_NE(of, indexes[0].end()) << child;
      EXPECT_EQ(LessOffer(LevelsOf(*of), key == 'L' ? node[2] : node[3]), LevelsOf(path)) << child;
    }
  }
}

}  // namespace
}  // namespace vetlomar
