// The data the results page's script builds its views from: each path's
// columns, the whole tree of nodes in the order the script finds them by,
// the codes that carry them, and the ranges that drive again the paths that
// do not fit. The views themselves are checked in a browser by
// tests/browser/results_page_check.py.
#include "results/page_data.h"

#include <gtest/gtest.h>

#include "results/path_groups.h"
#include "skills/icon_set.h"
#include "tests/support/path_entries.h"

namespace vetlomar::results {
namespace {

using Kind = CellName::Kind;
using run::PathResult;

using testing::Entry;
using testing::IconOf;
constexpr int kWisdomBasic = IconOf(8, 0);
constexpr int kWisdomAdvanced = IconOf(8, 1);
constexpr int kLogisticsBasic = IconOf(3, 0);
constexpr int kLeadershipBasic = IconOf(7, 0);

std::vector<int> Decoded(std::string_view codes) {
  std::vector<int> values;
  for (const char code : codes) values.push_back(PageValue(code));
  return values;
}

TEST(PageData, CodesEveryValueAsACharacterThatNeedsNoEscapeInJsonOrTheScript) {
  std::string all;
  for (int value = -1; value <= kUnknownSkill; ++value) {
    const char code = PageCode(value);
    EXPECT_EQ(PageValue(code), value);
    EXPECT_EQ(all.find(code), std::string::npos) << "two values share " << code;
    all += code;
    EXPECT_TRUE(code > ' ' && code <= '~' && code != '"' && code != '\\' && code != '<') << code;
  }
  EXPECT_EQ(PageValue(' '), -2) << "the separator of the skill sets is no code";
}

// N = 2, given out of order: paths 0, 1 and 3 (2 is missing, so the R
// subtree is partial); the tree lacks node "R" altogether.
struct TwoLevelUps {
  std::vector<PathEntry> paths = {
      Entry(3, "RR", PathResult::Stopped, {{Kind::Exact, kLeadershipBasic}}),
      Entry(0, "LL", PathResult::Kept,
            {{Kind::Near, kWisdomAdvanced}, {}, {Kind::Exact, kLogisticsBasic}}),
      Entry(1, "LR", PathResult::Dropped, {{Kind::Unknown, -1}, {Kind::Exact, kWisdomBasic}}),
  };
  ChoiceTree tree{
      2,
      {{"", 1, NodeKnown::Exact, {}, kWisdomBasic, kLeadershipBasic},
       {"L", 2, NodeKnown::OneOffer, {}, kWisdomAdvanced, -1}},
      {{0, {kWisdomBasic, kWisdomAdvanced}, ""},
       {1, {kWisdomBasic, -1}, "the same skills as LL: the choice at level-up 2 changed nothing"},
       {3, {kLeadershipBasic, -1}, ""}}};
};

TEST(PageData, CarriesEachPathsColumnsInPathOrder) {
  const TwoLevelUps run;
  const PageData data = MakePageData(run.paths, run.tree);
  EXPECT_EQ(data.levelCount, 2);
  EXPECT_EQ(data.numbers, (std::vector<std::uint32_t>{0, 1, 3}));
  EXPECT_EQ(data.results, "kds");
  // The set as path_groups makes it: the near mark dropped, in icon order,
  // "?" for an icon none of the files is.
  ASSERT_EQ(data.skills.size(), 3u);
  const PathGroups groups = GroupPaths(run.paths);
  for (const PathGroup& group : groups.groups)
    for (const std::size_t path : group.paths) {
      const std::size_t at = path == 0 ? 2 : path - 1;  // the entries' order to path order
      EXPECT_EQ(Decoded(data.skills[at]), group.skills) << run.paths[path].letters;
    }
  EXPECT_EQ(Decoded(data.taken), (std::vector<int>{kWisdomBasic, kWisdomAdvanced, kWisdomBasic, -1,
                                                   kLeadershipBasic, -1}));
  EXPECT_EQ(data.checks, (std::vector<std::string>{
                             "", "the same skills as LL: the choice at level-up 2 changed nothing",
                             ""}));
  EXPECT_EQ(data.icons,
            (std::vector<int>{kLogisticsBasic, kLeadershipBasic, kWisdomBasic, kWisdomAdvanced}));
}

TEST(PageData, CarriesTheWholeTreeInPathOrderWithTheNodesItLacksPartial) {
  const TwoLevelUps run;
  const PageData data = MakePageData(run.paths, run.tree);
  // "", "L", "R": the lone offer as the first, the missing node without offers.
  EXPECT_EQ(data.known, "eop");
  EXPECT_EQ(Decoded(data.offers), (std::vector<int>{kWisdomBasic, kLeadershipBasic,
                                                    kWisdomAdvanced, -1, -1, -1}));

  ChoiceTree deeper;
  deeper.levelCount = 3;
  deeper.nodes = {{"R", 2, NodeKnown::Exact, {}, kWisdomBasic, kLogisticsBasic},
                  {"RL", 3, NodeKnown::NoOffer, {}, -1, -1}};
  EXPECT_EQ(MakePageData({}, deeper).known, "ppppenp") << "\"\", L, LL, LR, R, RL, RR";
}

TEST(PageData, DrivesAgainEachRunOfConsecutiveNumbersThatDoesNotFit) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> numbers;
    std::vector<bool> fits;
    std::vector<run::PathRange> ranges;
  };
  const Case cases[] = {
      {"every path fits", {0, 1, 2, 3}, {true, true, true, true}, {}},
      {"runs and a lone path", {0, 1, 2, 3, 4, 5}, {false, false, true, false, true, false},
       {{0, 1}, {3, 3}, {5, 5}}},
      {"a number the index lacks parts two paths", {3, 5, 6}, {false, false, false},
       {{3, 3}, {5, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageData data;
    data.numbers = c.numbers;
    for (const bool fits : c.fits) data.checks.push_back(fits ? "" : "a reason");
    EXPECT_EQ(RerunRanges(data), c.ranges);
  }
}

TEST(PageData, WritesTheColumnsAsOneJsonObject) {
  const TwoLevelUps run;
  const std::string json = PageDataJson(MakePageData(run.paths, run.tree));
  const auto field = [&json](const std::string& name) {
    const std::size_t at = json.find("\"" + name + "\":");
    return at == std::string::npos ? "" : json.substr(at, json.find_first_of(",}", at) - at);
  };
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(field("n"), "\"n\":2");
  EXPECT_EQ(field("steps"), "\"steps\":[0") << "numbers as steps: 0, 0, 1";
  EXPECT_NE(json.find("\"steps\":[0,0,1]"), std::string::npos);
  EXPECT_NE(json.find("\"results\":\"kds\""), std::string::npos);
  EXPECT_NE(json.find("\"checks\":{\"1\":\"the same skills as LL: the choice at level-up 2 changed "
                      "nothing\"}"),
            std::string::npos);
  EXPECT_NE(json.find("\"known\":\"eop\"}"), std::string::npos);
  EXPECT_NE(json.find("\"Лидерство  Базовый\""), std::string::npos);
  EXPECT_NE(json.find("\"levels\":[\"Базовый\",\"Продвинутый\",\"Эксперт\"]"), std::string::npos);
}

}  // namespace
}  // namespace vetlomar::results
