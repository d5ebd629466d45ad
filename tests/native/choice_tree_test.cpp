// The tree of level-ups read out of a run's results, held against the
// offers that the training game's own rules draw along every path.
#include "results/choice_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "results/page_data.h"
#include "run/choice_path.h"
#include "skills/icon_set.h"
#include "tests/support/lossy_game_port.h"
#include "tests/support/results_run.h"
#include "tools/fault_runs.h"
#include "training/level_up_offers.h"

namespace vetlomar::results {
namespace {

using training::Hero;
using training::Skill;

int IconOf(const Skill& skill) { return skills::IconIndexOf({.skill = skill.number, .level = skill.level}); }

SkillLevels LevelsOf(const std::vector<Skill>& skills) {
  SkillLevels levels{};
  for (const Skill& skill : skills)
    levels[static_cast<std::size_t>(skill.number - 1)] = static_cast<std::uint8_t>(skill.level + 1);
  return levels;
}

// As the training game takes an offer: in place, or in the next free cell.
void Take(Hero& hero, const Skill& offer) {
  for (Skill& skill : hero.skills) {
    if (skill.number == offer.number) {
      skill.level = offer.level;
      return;
    }
  }
  hero.skills.push_back(offer);
}

// What the model itself does along every path: each level-up's node, in
// path order, and each path's entry as a run would index it.
struct ModelTree {
  std::vector<LevelUpNode> nodes;
  std::vector<PathEntry> paths;
};

void Walk(Hero hero, const std::string& prefix, int levelCount, ModelTree& tree) {
  if (static_cast<int>(prefix.size()) == levelCount) {
    PathEntry entry{run::PathIndexOf(prefix), prefix, run::PathResult::Kept, {}};
    for (std::size_t cell = 0; cell < hero.skills.size(); ++cell)
      entry.cells[cell] = {CellName::Kind::Exact, IconOf(hero.skills[cell])};
    tree.paths.push_back(entry);
    return;
  }
  ++hero.level;
  std::vector<Skill> offers;
  training::DrawOffers(hero, offers);
  LevelUpNode node{.prefix = prefix, .level = static_cast<int>(prefix.size()) + 1};
  node.known = offers.size() == 2 ? NodeKnown::Exact
               : offers.size() == 1 ? NodeKnown::OneOffer : NodeKnown::NoOffer;
  node.before = LevelsOf(hero.skills);
  if (!offers.empty()) node.first = IconOf(offers[0]);
  if (offers.size() == 2) node.second = IconOf(offers[1]);
  tree.nodes.push_back(node);
  for (const std::size_t key : {0u, 1u}) {
    Hero next = hero;
    if (!offers.empty()) Take(next, offers[key < offers.size() ? key : 0]);
    Walk(next, prefix + "LR"[key], levelCount, tree);
  }
}

ModelTree ModelTreeOf(const Hero& hero, int levelCount) {
  ModelTree tree;
  Walk(hero, "", levelCount, tree);
  return tree;
}

// Node by node, so that a failure names the node.
void ExpectNodes(const std::vector<LevelUpNode>& actual, const std::vector<LevelUpNode>& expected,
                 const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t n = 0; n < actual.size(); ++n) {
    const LevelUpNode& a = actual[n];
    const LevelUpNode& e = expected[n];
    EXPECT_EQ(a, e) << what << ", node \"" << e.prefix << "\": known " << KnownText(a.known)
                    << " not " << KnownText(e.known) << ", offers " << a.first << "/" << a.second
                    << " not " << e.first << "/" << e.second;
  }
}

// The skill each path took at each level-up, as the model's offers say.
std::vector<int> TakenOf(const ModelTree& model, const std::string& letters) {
  std::vector<int> taken;
  for (std::size_t level = 0; level < letters.size(); ++level) {
    for (const LevelUpNode& node : model.nodes) {
      if (node.prefix != letters.substr(0, level)) continue;
      taken.push_back(letters[level] == 'R' && node.known == NodeKnown::Exact ? node.second : node.first);
    }
  }
  return taken;
}

std::optional<std::vector<PathEntry>> RunIndex(int hero, int levelCount, training::SimOptions options = {}) {
  options.keepLog = false;
  testing::ResultsRun run(std::move(options), {levelCount, hero, "Герои Меча и Магии III", 0});
  EXPECT_EQ(run.Run().end, run::RunEnd::Completed);
  return ParseIndex(run.Index());
}

// Every hero of the training game, over four and six level-ups: the tree
// from the run's index is the one the model draws, node for node, every
// path takes what the model offered it, and none is found wrong.
TEST(ChoiceTree, TheTreeOfARunIsTheOneTheGameDraws) {
  const std::vector<Hero> heroes = training::StartingHeroes();
  for (int hero = 0; hero < training::kHeroCount; ++hero) {
    for (const int levelCount : {4, 6}) {
      const std::string what = heroes[static_cast<std::size_t>(hero)].name + ", N = " + std::to_string(levelCount);
      const auto index = RunIndex(hero, levelCount);
      ASSERT_TRUE(index) << what;
      const ModelTree model = ModelTreeOf(heroes[static_cast<std::size_t>(hero)], levelCount);
      ASSERT_EQ(*index, model.paths) << what;
      const ChoiceTree tree = BuildChoiceTree(*index, levelCount);
      ExpectNodes(tree.nodes, model.nodes, what);
      ASSERT_EQ(tree.paths.size(), model.paths.size()) << what;
      for (std::size_t j = 0; j < tree.paths.size(); ++j) {
        EXPECT_EQ(tree.paths[j], (PathFit{static_cast<std::uint32_t>(j), TakenOf(model, model.paths[j].letters), ""}))
            << what << ", path " << model.paths[j].letters;
      }
    }
  }
}

}  // namespace
}  // namespace vetlomar::results

namespace vetlomar::results {
namespace {

// Heroes at the limit of eight skills: where both keys give the same, the
// game offered one skill or none, and the level sums tell which. Where
// every path below a node ends with the same skills, the paths cannot tell
// which level-up gave what: those nodes are partial, and every node the
// tree does give is the model's.
TEST(ChoiceTree, AHeroNearTheLimitOfEightSkillsHasLoneOffersAndNone) {
  struct Case {
    const char* what;
    std::vector<Skill> seventh;  // besides six skills at Expert
    int levelCount;
    bool whole;  // the paths tell every node
  };
  const Case cases[] = {
      {"one advanced", {{7, 1}}, 3, true},
      {"all expert", {{7, 2}}, 4, true},
      {"all expert", {{7, 2}}, 5, true},
      {"one basic", {{7, 0}}, 5, false},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.what) + ", N = " + std::to_string(c.levelCount);
    Hero hero{"Near", 0x2545F491u, 1, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}};
    hero.skills.insert(hero.skills.end(), c.seventh.begin(), c.seventh.end());
    training::SimOptions options;
    options.model.heroes = {hero};
    const auto index = RunIndex(0, c.levelCount, options);
    ASSERT_TRUE(index) << what;
    const ModelTree model = ModelTreeOf(hero, c.levelCount);
    const ChoiceTree tree = BuildChoiceTree(*index, c.levelCount);
    for (const PathFit& fit : tree.paths) EXPECT_EQ(fit.check, "") << what << ", path " << fit.number;
    if (c.whole) {
      ExpectNodes(tree.nodes, model.nodes, what);
      int lone = 0, none = 0;
      for (const LevelUpNode& node : tree.nodes) {
        lone += node.known == NodeKnown::OneOffer;
        none += node.known == NodeKnown::NoOffer;
      }
      EXPECT_GT(lone, 0) << what;
      EXPECT_EQ(none > 0, c.levelCount > 3) << what;
      continue;
    }
    ASSERT_EQ(tree.nodes.size(), model.nodes.size()) << what;
    int partial = 0;
    for (std::size_t n = 0; n < tree.nodes.size(); ++n) {
      if (tree.nodes[n].known == NodeKnown::Partial) {
        ++partial;
        continue;
      }
      EXPECT_EQ(tree.nodes[n], model.nodes[n]) << what << ", node \"" << model.nodes[n].prefix << "\"";
    }
    EXPECT_GT(partial, 0) << what;
  }
}

// The field after the eight cells of an index line.
std::string CheckOf(const std::string& line) {
  std::size_t at = 0;
  for (int comma = 0; comma < 3 + skills::kCellCount; ++comma) at = line.find(',', at) + 1;
  std::string check = line.substr(at);
  if (!check.empty() && check.back() == '\r') check.pop_back();
  return check;
}

// Keys that never reached the game: the 2 of the second level-up of LRLR,
// which then took the first offer as LLLR did, and the Tab of the third of
// RLRL, whose level-up never came; so again on both drives of the two at the
// run's end (the 17th to 20th paths driven). Those two paths, and only they, are
// flagged in the index that the run's end wrote whole, each with its reason.
TEST(ChoiceTree, LostKeysAreFlaggedOnTheirPathsWithTheirReasons) {
  training::SimOptions quiet;
  quiet.keepLog = false;
  testing::ResultsRun run(quiet, {4, 0, "Герои Меча и Магии III", 0});
  testing::LossyGamePort lossy(run.desktop);
  for (const std::uint32_t drive : {run::PathIndexOf("LRLR"), 16u, 18u}) lossy.Lose(drive, 2, '2');
  for (const std::uint32_t drive : {run::PathIndexOf("RLRL"), 17u, 19u})
    lossy.Lose(drive, 3, training::kKeyTab);
  EXPECT_EQ(run.Run(&lossy).end, run::RunEnd::Completed);

  const std::vector<std::string> lines = testing::LinesOf(run.Index());
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], "\xEF\xBB\xBFpath,number,result,cell1,cell2,cell3,cell4,cell5,cell6,cell7,cell8,check\r");
  for (std::uint32_t j = 0; j < 16; ++j) {
    const std::string letters = run::LetterForm(run::BitForm(j, 4));
    std::string expected;
    if (letters == "LRLR") expected = "the same skills as LLLR: the choice at level 2 changed nothing";
    if (letters == "RLRL") expected = "one level fewer than the other paths: a level-up did not happen";
    EXPECT_EQ(CheckOf(lines[j + 1]), expected) << lines[j + 1];
  }
  // The tree beside it is the model's, less the nodes above the two paths.
  const ModelTree model = ModelTreeOf(training::StartingHeroes()[0], 4);
  const ChoiceTree tree = BuildChoiceTree(*ParseIndex(run.Index()), 4);
  ASSERT_EQ(tree.nodes.size(), model.nodes.size());
  for (std::size_t n = 0; n < tree.nodes.size(); ++n) {
    const std::string& prefix = model.nodes[n].prefix;
    const bool above = std::string("LRLR").rfind(prefix, 0) == 0 || std::string("RLRL").rfind(prefix, 0) == 0;
    if (above && prefix.size() >= 2) {
      EXPECT_EQ(tree.nodes[n].known, NodeKnown::Partial) << "node " << prefix;
    } else {
      EXPECT_EQ(tree.nodes[n], model.nodes[n]) << "node " << prefix;
    }
  }
  // The index keeps no offers of the dialog: the file's tree is that of the
  // run's own entries, which do.
  EXPECT_EQ(run.Tree(), TreeCsv(BuildChoiceTree(run.results.paths(), 4)));
}

// Res\tree.csv of two small runs, whole: the first hero's, and one of a
// hero of seven skills at Expert, whose new skill then takes lone offers to
// Expert, after which nothing is offered.
TEST(ChoiceTree, TheTreeFileOfASmallRunIsWrittenAtItsEnd) {
  const auto csv = [](const std::vector<std::string>& lines) {
    // Every node as its dialog showed it, too.
    std::string text = "\xEF\xBB\xBFprefix,level,first,second,known,seen,agree\r\n";
    for (const std::string& line : lines) text += line + ",yes,yes\r\n";
    return text;
  };
  testing::ResultsRun first({}, {2, 0, "Герои Меча и Магии III", 0});
  EXPECT_EQ(first.Run().end, run::RunEnd::Completed);
  EXPECT_EQ(first.Tree(), csv({",1,Атака Эксперт,Некромантия Базовый,exact",
                               "L,2,Мудрость Продвинутый,Боевая машина Базовый,exact",
                               "R,2,Атака Эксперт,Логистика Базовый,exact"}));

  training::SimOptions options;
  options.model.heroes = {{"Near", 0x2545F491u, 1, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}}};
  testing::ResultsRun near(options, {4, 0, "Герои Меча и Магии III", 0});
  EXPECT_EQ(near.Run().end, run::RunEnd::Completed);
  EXPECT_EQ(near.Tree(),
            csv({",1,Защита Базовый,Атака Базовый,exact", "L,2,Защита Продвинутый,,one offer",
                 "LL,3,Защита Эксперт,,one offer", "LLL,4,,,no offer", "LLR,4,,,no offer",
                 "LR,3,Защита Эксперт,,one offer", "LRL,4,,,no offer", "LRR,4,,,no offer",
                 "R,2,Атака Продвинутый,,one offer", "RL,3,Атака Эксперт,,one offer",
                 "RLL,4,,,no offer", "RLR,4,,,no offer", "RR,3,Атака Эксперт,,one offer",
                 "RRL,4,,,no offer", "RRR,4,,,no offer"}));
}

// A run that ended early, a folder whose captures did not all read, a
// capture with a cell of no icon file: the tree of what there is. A node
// with every path below it is the model's; one with none below is partial;
// one in between is partial or, where the paths it has tell its set, the
// model's.
TEST(ChoiceTree, MissingPathsLeaveTheNodesAboveThemPartial) {
  const ModelTree model = ModelTreeOf(training::StartingHeroes()[3], 4);
  struct Case {
    const char* what;
    std::vector<std::uint32_t> missing;
    std::vector<std::uint32_t> unknownCell;
  };
  const Case cases[] = {
      {"ended after RLLR", {10, 11, 12, 13, 14, 15}, {}},
      {"captures not read", {1, 6, 7}, {}},
      {"a cell of no icon file", {}, {9}},
  };
  for (const Case& c : cases) {
    std::vector<PathEntry> entries;
    std::vector<bool> absent(model.paths.size());
    for (const std::uint32_t j : c.missing) absent[j] = true;
    for (const std::uint32_t j : c.unknownCell) absent[j] = true;
    for (PathEntry entry : model.paths) {
      if (std::count(c.missing.begin(), c.missing.end(), entry.number) != 0) continue;
      if (std::count(c.unknownCell.begin(), c.unknownCell.end(), entry.number) != 0)
        entry.cells[1] = {CellName::Kind::Unknown, -1};
      entries.push_back(entry);
    }
    const ChoiceTree tree = BuildChoiceTree(entries, 4);
    ASSERT_EQ(tree.nodes.size(), model.nodes.size()) << c.what;
    for (std::size_t n = 0; n < tree.nodes.size(); ++n) {
      const std::string& prefix = model.nodes[n].prefix;
      std::size_t below = 0, all = 0;
      for (const PathEntry& path : model.paths) {
        if (path.letters.rfind(prefix, 0) != 0) continue;
        ++all;
        below += !absent[path.number];
      }
      if (below == all) {
        EXPECT_EQ(tree.nodes[n], model.nodes[n]) << c.what << ", node " << prefix;
      } else if (below == 0 || tree.nodes[n].known == NodeKnown::Partial) {
        EXPECT_EQ(tree.nodes[n], (LevelUpNode{.prefix = prefix, .level = model.nodes[n].level}))
            << c.what << ", node " << prefix;
      } else {
        EXPECT_EQ(tree.nodes[n], model.nodes[n]) << c.what << ", node " << prefix;
      }
    }
    for (const PathFit& fit : tree.paths) EXPECT_EQ(fit.check, "") << c.what << ", path " << fit.number;
  }
}

}  // namespace
}  // namespace vetlomar::results

namespace vetlomar::results {
namespace {

using tools::Fault;

struct FaultCase {
  int hero;
  int levelCount;
  const char* path;
  Fault fault;
  int level;
  bool dialog;  // the entries keep what their dialogs showed
  std::vector<std::pair<std::string, std::string>> checks;  // every path named, with its check
};

// A run of the training game's model with `c`'s fault, and what its tree names.
std::vector<std::pair<std::string, std::string>> Named(const FaultCase& c, ChoiceTree* out = nullptr) {
  const Hero hero = training::StartingHeroes()[static_cast<std::size_t>(c.hero)];
  std::vector<PathEntry> entries = tools::GoodRun(hero, c.levelCount);
  entries[run::PathIndexOf(c.path)] = tools::PlayPath(hero, c.path, c.fault, c.level);
  if (!c.dialog)
    for (PathEntry& entry : entries) entry.offers.clear();
  ChoiceTree tree = BuildChoiceTree(entries, c.levelCount);
  std::vector<std::pair<std::string, std::string>> named;
  for (const PathFit& fit : tree.paths)
    if (!fit.check.empty()) named.emplace_back(entries[fit.number].letters, fit.check);
  if (out) *out = std::move(tree);
  return named;
}

std::string What(const FaultCase& c) {
  return "hero " + std::to_string(c.hero + 1) + ", N = " + std::to_string(c.levelCount) + ", " + c.path +
         ", " + tools::FaultName(c.fault) + " at level " + std::to_string(c.level) +
         (c.dialog ? ", with its dialogs" : ", final skills only");
}

// A lost key makes the path end as its twin, the path that chose the other
// key there. The path named is the one without which the tree around the
// node that does not fit holds together, a lost key 1 as a lost key 2;
// two paths that end alike only by the game's offers are let be (with the
// dialogs they read apart); where nothing tells which of a path and its
// twin lost its key (at the last level-up, after which no dialog shows),
// both are named together.
TEST(ChoiceTree, ALostKeyNamesThePathTheTreeTellsOrItAndItsTwinTogether) {
  const std::string sameAsRllr = "the same skills as RLLR: the choice at level 1 changed nothing";
  const std::string lastOfLll = "LLLR or LLLL: one of them did not take its key at level 4";
  const std::string sameAsLllr = "the same skills as LLLR: the choice at level 2 changed nothing";
  const std::string sameAsLrrll = "the same skills as LRRLL: the choice at level 2 changed nothing";
  const FaultCase cases[] = {
      // Key 1 lost: LLLR went on as RLLR. LLLL ends as LLRL does by the
      // game's own offers, which the final skills alone cannot tell from a
      // lost key; the dialogs can.
      {0, 4, "LLLR", Fault::LostFirstKey, 1, true, {{"LLLR", sameAsRllr}}},
      {0, 4, "LLLR", Fault::LostFirstKey, 1, false,
       {{"LLLL", "the same skills as LLRL: the choice at level 3 changed nothing"}}},
      {3, 5, "LLRLL", Fault::LostFirstKey, 2, true, {{"LLRLL", sameAsLrrll}}},
      {0, 4, "LRLR", Fault::LostSecondKey, 2, true, {{"LRLR", sameAsLllr}}},
      {0, 4, "LRLR", Fault::LostSecondKey, 2, false, {{"LRLR", sameAsLllr}}},
      {0, 4, "LLLR", Fault::LostSecondKey, 4, true, {{"LLLL", lastOfLll}, {"LLLR", lastOfLll}}},
      {0, 4, "LLLR", Fault::LostSecondKey, 4, false, {{"LLLL", lastOfLll}, {"LLLR", lastOfLll}}},
  };
  for (const FaultCase& c : cases) EXPECT_EQ(Named(c), c.checks) << What(c);
}

// A hero of eight skills, two of them at Basic: four level-ups bring every
// path to all eight at Expert, but the path that lost one, the only one not
// all learned. The paths all learned may have stopped gaining levels, so
// their sum is a floor of the run's, not above it: the short path is named,
// none of the fifteen others.
TEST(ChoiceTree, ALevelUpLostOnTheOnlyPathNotAllLearnedIsTheOneNamed) {
  const Hero hero{"Full", 0x2545F491u, 9, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 0}, {9, 0}}};
  for (const std::string path : {"LRRR", "RLLL"}) {
    for (const int level : {1, 4}) {
      std::vector<PathEntry> entries = tools::GoodRun(hero, 4);
      entries[run::PathIndexOf(path)] = tools::PlayPath(hero, path, Fault::LostLevelUp, level);
      for (const bool dialog : {true, false}) {
        if (!dialog)
          for (PathEntry& entry : entries) entry.offers.clear();
        const ChoiceTree tree = BuildChoiceTree(entries, 4);
        for (const PathFit& fit : tree.paths) {
          const std::string letters = run::LetterForm(run::BitForm(fit.number, 4));
          EXPECT_EQ(fit.check, letters == path ? "one level fewer than the other paths: a level-up did not happen" : "")
              << path << " lost level " << level << (dialog ? ", with its dialogs" : "") << ", " << letters;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vetlomar::results

namespace vetlomar::results {
namespace {

// The game's shape: with fewer than eight skills and one below Expert, the
// first offer raises a known skill and the second brings a new one; any
// other node with two offers is not as the game offers. Not so with eight
// skills, or with none below Expert, where both offers may be new.
TEST(ChoiceTree, ANodeNotAsTheGameOffersIsTold) {
  const int wisdomAdvanced = skills::IconIndexOf({8, 1}), wisdomBasic = skills::IconIndexOf({8, 0});
  const int logistics = skills::IconIndexOf({3, 0}), attackExpert = skills::IconIndexOf({23, 2});
  const int pathfindingBasic = skills::IconIndexOf({1, 0});
  struct Case {
    const char* what;
    std::vector<Skill> before;
    int first, second;
    bool unlike;
  };
  const Case cases[] = {
      {"a known skill, then a new one", {{8, 0}, {23, 1}}, wisdomAdvanced, logistics, false},
      {"two new skills", {{8, 0}, {23, 1}}, logistics, pathfindingBasic, true},
      {"a new skill first", {{8, 0}, {23, 1}}, logistics, wisdomAdvanced, true},
      {"two known skills", {{8, 0}, {23, 1}}, wisdomAdvanced, attackExpert, true},
      {"every skill at Expert: both new", {{8, 2}, {23, 2}}, logistics, pathfindingBasic, false},
      {"eight skills: both known",
       {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {8, 0}, {23, 1}}, wisdomAdvanced, attackExpert, false},
  };
  for (const Case& c : cases) {
    const LevelUpNode node{.prefix = "", .level = 1, .known = NodeKnown::Exact, .before = LevelsOf(c.before),
                           .first = c.first, .second = c.second};
    EXPECT_EQ(NotAsTheGameOffers(node), c.unlike) << c.what;
  }
  EXPECT_FALSE(NotAsTheGameOffers({.prefix = "", .level = 1, .known = NodeKnown::OneOffer,
                                   .before = LevelsOf({{8, 0}}), .first = wisdomBasic + 1, .second = -1}));
}

// A lost key whose final skills make a tree that fits, and whose wrong
// node breaks the game's shape: on the final skills alone the node is
// marked and its paths are named as candidates, the faulty one among them;
// the page marks it. With the dialogs the path is named by what it read,
// and the node only marked. A good run has no node unlike the game's.
TEST(ChoiceTree, TheGamesShapeMarksANodeAndNamesItsPathsAsCandidates) {
  constexpr int kLevels = 5;
  EXPECT_TRUE(BuildChoiceTree(tools::GoodRun(training::StartingHeroes()[0], 6), 6).unlikeTheGame.empty());
  struct Place {
    const Hero* hero;
    const PathEntry* path;
    Fault fault;
    int level;
  };
  std::vector<std::vector<PathEntry>> goods;
  std::vector<Place> places;
  const std::vector<Hero> heroes = training::StartingHeroes();
  goods.reserve(heroes.size());
  for (const Hero& hero : heroes) {
    goods.push_back(tools::GoodRun(hero, kLevels));
    for (const PathEntry& path : goods.back())
      for (const Fault fault : {Fault::LostFirstKey, Fault::LostSecondKey})
        for (int level = 1; level <= kLevels; ++level)
          if (tools::FaultApplies(path, fault, level)) places.push_back({&hero, &path, fault, level});
  }
  int cases = 0;
  for (const Place& place : places) {
    if (cases == 3) break;
    const Hero& hero = *place.hero;
    const PathEntry& good = *place.path;
    std::vector<PathEntry> entries = goods[static_cast<std::size_t>(&hero - heroes.data())];
    entries[good.number] = tools::PlayPath(hero, good.letters, place.fault, place.level);
    std::vector<PathEntry> plain = entries;
    for (PathEntry& entry : plain) entry.offers.clear();
    const ChoiceTree tree = BuildChoiceTree(plain, kLevels);
    const auto unlike = std::find(tree.unlikeTheGame.begin(), tree.unlikeTheGame.end(), true);
    if (unlike == tree.unlikeTheGame.end()) continue;
    if (tree.paths[good.number].check.rfind("not as the game offers", 0) != 0) continue;
    ++cases;
    const LevelUpNode& node = tree.nodes[static_cast<std::size_t>(unlike - tree.unlikeTheGame.begin())];
    const std::string what = hero.name + ", " + good.letters + ", " + tools::FaultName(place.fault) +
                             " at level " + std::to_string(place.level);
    EXPECT_TRUE(good.letters.starts_with(node.prefix)) << what;
    for (const PathFit& fit : tree.paths) {
      const std::string letters = run::LetterForm(run::BitForm(fit.number, kLevels));
      if (!letters.starts_with(node.prefix)) continue;
      EXPECT_EQ(fit.check, "not as the game offers at level " + std::to_string(node.level) + ": one of the paths " +
                               (node.prefix.empty() ? "of the run" : "from " + node.prefix) + " may have gone wrong")
          << what << ", " << letters;
    }
    const PageData data = MakePageData(plain, tree);
    EXPECT_NE(PageDataJson(data).find("\"shape\":"), std::string::npos) << what;
    EXPECT_EQ(std::count(data.shape.begin(), data.shape.end(), 'x'),
              std::count(tree.unlikeTheGame.begin(), tree.unlikeTheGame.end(), true))
        << what;

    const ChoiceTree seen = BuildChoiceTree(entries, kLevels);
    EXPECT_FALSE(seen.paths[good.number].check.empty()) << what;
    EXPECT_EQ(seen.paths[good.number].check.rfind("not as the game offers", 0), std::string::npos) << what;
  }
  EXPECT_GT(cases, 0);
}

// A picture of no icon, where the others name skills, was not taken at the
// hero screen: it is named. A picture of an unknown icon is not blank, and
// with the icon files unread every picture is blank and none is named.
TEST(ChoiceTree, APictureOfNoSkillAmongNamedOnesIsNamed) {
  const ModelTree model = ModelTreeOf(training::StartingHeroes()[3], 4);
  std::vector<PathEntry> entries = model.paths;
  entries[5].cells = {};
  entries[9].cells = {};
  entries[12].cells = {};
  entries[12].cells[7] = {CellName::Kind::Unknown, -1};
  const ChoiceTree tree = BuildChoiceTree(entries, 4);
  for (const PathFit& fit : tree.paths) {
    if (fit.number == 5 || fit.number == 9) {
      EXPECT_EQ(fit.check,
                "no skill on its picture: the hero screen did not show, its keys went out of step "
                "(as after an extra level-up)");
    } else {
      EXPECT_EQ(fit.check, "") << "path " << fit.number;
    }
  }

  for (PathEntry& entry : entries) entry.cells = {};
  for (const PathFit& fit : BuildChoiceTree(entries, 4).paths)
    EXPECT_EQ(fit.check, "") << "unread icons, path " << fit.number;
}

}  // namespace
}  // namespace vetlomar::results
