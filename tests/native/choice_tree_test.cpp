// The tree of level-ups read out of a run's results, held against the
// offers that the training game's own rules draw along every path.
#include "results/choice_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/choice_path.h"
#include "skills/icon_set.h"
#include "tests/support/lossy_game_port.h"
#include "tests/support/results_run.h"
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
