// The check of every path by its level-up dialogs: the offers read agree with
// the tree on every node of a good run; a path whose choice key was lost is
// flagged by its offers alone; a dialog that shows nothing leaves the tree as
// the final skills imply it, and the page says so; and the check names the
// offers in the run's language.
#include "results/dialog_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "results/choice_tree.h"
#include "run/choice_path.h"
#include "tests/support/dialog_offers.h"
#include "tests/support/game_model_fixtures.h"
#include "tests/support/lossy_game_port.h"
#include "tests/support/results_run.h"
#include "tools/fault_runs.h"
#include "training/game_model.h"

namespace vetlomar {
namespace {

using results::ChoiceTree;
using results::DialogMark;
using results::DialogRead;
using results::OffersText;
using run::DialogOffers;
using testing::OffersOf;

// Every hero of the training game over five level-ups: every path read at
// every level what the model offered it, every node is seen and agrees with
// what the final skills imply, and no path is found wrong.
TEST(DialogCheck, TheOffersReadAgreeWithTheTreeOnEveryNodeOfAGoodRun) {
  constexpr int kLevels = 5;
  const std::vector<training::Hero> heroes = training::StartingHeroes();
  for (int hero = 0; hero < training::kHeroCount; ++hero) {
    const std::string what = heroes[static_cast<std::size_t>(hero)].name;
    training::SimOptions options;
    options.keepLog = false;
    testing::ResultsRun run(options, {kLevels, hero, "Герои Меча и Магии III", 0});
    ASSERT_EQ(run.Run().end, run::RunEnd::Completed) << what;

    training::GameModel model;
    testing::RunSequences keys(model);
    keys.CheatSave();
    for (const results::PathEntry& path : run.results.paths()) {
      const auto offered = keys.Path(hero, run::BitForm(path.number, kLevels));
      std::vector<DialogOffers> expected;
      for (const auto& offers : offered) expected.push_back(OffersOf(offers));
      EXPECT_EQ(path.offers, expected) << what << ", " << path.letters;
    }
    const ChoiceTree tree = results::BuildChoiceTree(run.results.paths(), kLevels);
    EXPECT_EQ(tree.dialog, DialogRead::Read) << what;
    for (std::size_t n = 0; n < tree.nodes.size(); ++n)
      EXPECT_EQ(tree.MarkOf(n), DialogMark::Agrees) << what << ", node " << tree.nodes[n].prefix;
    for (const results::PathFit& fit : tree.paths) EXPECT_EQ(fit.check, "") << what << ", " << fit.number;
  }
}

// Key 2 of LRLLL's second level-up never arrives: it goes on as LLLLL, and
// so again on both drives at the run's end (the 33rd and 34th paths driven).
// Its final skills are LLLLL's, which flags it as before; its dialogs alone flag
// it too, where its final skills tell nothing (a cell no icon file names),
// at the first level-up that offered other skills than its own node does.
TEST(DialogCheck, APathWhoseChoiceKeyWasLostIsFlaggedByTheOffersAlone) {
  constexpr int kLevels = 5;
  training::SimOptions options;
  options.keepLog = false;
  testing::ResultsRun run(options, {kLevels, 0, "Герои Меча и Магии III", 0});
  testing::LossyGamePort lossy(run.desktop);
  const std::uint32_t lost = run::PathIndexOf("LRLLL");
  for (const std::uint32_t drive : {lost, 32u, 33u}) lossy.Lose(drive, 2, '2');
  ASSERT_EQ(run.Run(&lossy).end, run::RunEnd::Completed);

  std::vector<results::PathEntry> paths = run.results.paths();
  std::vector<results::PathEntry> unnamed = paths;
  unnamed[lost].cells[0] = {results::CellName::Kind::Unknown, -1};
  const DialogOffers offeredAtLL = paths[run::PathIndexOf("LLLLL")].offers[2];
  using texts::Language;
  struct Case {
    Language language;
    std::string bySkills, byDialog;
  };
  const Case cases[] = {
      {Language::English, "the same skills as LLLLL: the choice at level-up 2 changed nothing",
       "the dialog offered " + results::OffersText(offeredAtLL, Language::English) + " at level-up 3"},
      {Language::Russian, "те же навыки, что у LLLLL: выбор на 2-м повышении ничего не изменил",
       "окно повышения предложило " + results::OffersText(offeredAtLL) + " на 3-м повышении"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(results::BuildChoiceTree(paths, kLevels, c.language).paths[lost].check, c.bySkills);
    for (const results::PathFit& fit : results::BuildChoiceTree(unnamed, kLevels, c.language).paths)
      EXPECT_EQ(fit.check, fit.number == lost ? c.byDialog : "")
          << run::LetterForm(run::BitForm(fit.number, kLevels));
  }
}

// A dialog whose offers no icon file names: the tree is the one the final
// skills imply, no node is seen, no path flagged, and the page says so once.
TEST(DialogCheck, ADialogThatShowsNothingLeavesTheTreeAsBeforeAndThePageSaysSo) {
  const std::string notice = "<p class=\"warning\" id=\"dialog-unread\">Окно повышения уровня прочесть не удалось";
  std::vector<results::LevelUpNode> seenNodes;
  {
    testing::ResultsRun seen;
    ASSERT_EQ(seen.Run().end, run::RunEnd::Completed);
    seenNodes = results::BuildChoiceTree(seen.results.paths(), 3).nodes;
    EXPECT_EQ(testing::ReadText(seen.folder.path() / "Res" / "index.html").find(notice), std::string::npos);
  }
  training::SimOptions plain;
  plain.model.offerIcons = false;
  testing::ResultsRun blank(plain);
  ASSERT_EQ(blank.Run().end, run::RunEnd::Completed);

  const ChoiceTree tree = results::BuildChoiceTree(blank.results.paths(), 3);
  EXPECT_EQ(tree.dialog, DialogRead::Unreadable);
  EXPECT_EQ(tree.nodes, seenNodes);
  EXPECT_TRUE(tree.dialogs.empty());
  for (const results::PathFit& fit : tree.paths) EXPECT_EQ(fit.check, "");
  const std::vector<std::string> lines = testing::LinesOf(blank.Tree());
  ASSERT_EQ(lines.size(), 8u);
  for (std::size_t n = 1; n < lines.size(); ++n) EXPECT_TRUE(lines[n].ends_with(",no,\r")) << lines[n];

  const std::string page = testing::ReadText(blank.folder.path() / "Res" / "index.html");
  const std::size_t at = page.find(notice);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(page.find(notice, at + 1), std::string::npos) << "said once";
}

// A path whose dialog offered other skills is checked in the run's words.
TEST(DialogCheck, TheDialogsCheckNamesTheOffersInTheRunsLanguage) {
  const int wisdomExpert = skills::IconIndexOf({8, 2}), logistics = skills::IconIndexOf({3, 0});
  const DialogOffers both{wisdomExpert, logistics}, alone{wisdomExpert, run::kOfferNotNamed};
  const DialogOffers none{run::kOfferNotNamed, run::kOfferNotNamed};
  struct Case {
    DialogOffers offers;
    const char* english;
    const char* russian;
  };
  const Case cases[] = {
      {both, "Wisdom Expert and Logistics Basic", "Мудрость Эксперт и Логистика Базовый"},
      {alone, "Wisdom Expert alone", "только Мудрость Эксперт"},
      {none, "nothing", "ничего"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OffersText(c.offers, texts::Language::English), c.english);
    EXPECT_EQ(OffersText(c.offers, texts::Language::Russian), c.russian);
  }
}

}  // namespace
}  // namespace vetlomar

namespace vetlomar {
namespace {

// A run of the training game's model in which path `path` lost key `key`
// at level-up `level`; its tree, the final skills alone or with the dialogs.
struct FaultyRun {
  FaultyRun(int hero, int levels, const std::string& path, tools::Fault fault, int level,
            texts::Language language) {
    const training::Hero h = training::StartingHeroes()[static_cast<std::size_t>(hero)];
    entries = tools::GoodRun(h, levels);
    good = results::BuildChoiceTree(entries, levels, language);
    entries[run::PathIndexOf(path)] = tools::PlayPath(h, path, fault, level);
    seen = results::BuildChoiceTree(entries, levels, language);
    std::vector<results::PathEntry> plain = entries;
    for (results::PathEntry& entry : plain) entry.offers.clear();
    unseen = results::BuildChoiceTree(plain, levels, language);
  }
  std::vector<std::string> Named(const ChoiceTree& tree) const {
    std::vector<std::string> named;
    for (const results::PathFit& fit : tree.paths)
      if (!fit.check.empty()) named.push_back(entries[fit.number].letters + ": " + fit.check);
    return named;
  }
  std::vector<results::PathEntry> entries;
  ChoiceTree good, seen, unseen;
};

// Faults whose final skills make a tree that fits and is wrong (at most
// the game's shape tells of them). Every node
// that tree gets wrong is marked as the dialog offering other skills; the
// path out of step is the one named, by what most paths through a node read
// (not by what the wrong tree implies, which would name the others); and
// where a node has two paths that read it differently, both are named
// together, as nothing tells which of them went out of step.
TEST(DialogCheck, MostPathsThroughANodeTellItsOffersAndTheOthersAreNamed) {
  struct Case {
    int hero;
    int levels;
    const char* path;
    tools::Fault fault;
    int level;
    texts::Language language;
    std::vector<std::string> named;
  };
  using texts::Language;
  const std::string pair = "RRLL or RRLR: one of them was offered other skills at level-up 4";
  const std::string russianPair = "RRLL или RRLR: одному из них предложены другие навыки на 4-м повышении";
  const Case cases[] = {
      {1, 6, "LRLRLR", tools::Fault::LostSecondKey, 2, Language::English,
       {"LRLRLR: the dialog offered Leadership Basic and Logistics Basic at level-up 3"}},
      {1, 6, "LRLRLR", tools::Fault::LostSecondKey, 2, Language::Russian,
       {"LRLRLR: окно повышения предложило Лидерство  Базовый и Логистика Базовый на 3-м повышении"}},
      {3, 5, "LRRRR", tools::Fault::LostSecondKey, 3, Language::English,
       {"LRRRR: the dialog offered Sorcery Expert and Resistance Basic at level-up 4"}},
      {3, 5, "LRRRR", tools::Fault::LostSecondKey, 3, Language::Russian,
       {"LRRRR: окно повышения предложило Ворожба Эксперт и Устойчивость к магии Базовый на 4-м "
        "повышении"}},
      {0, 4, "RRLL", tools::Fault::LostFirstKey, 3, Language::English, {"RRLL: " + pair, "RRLR: " + pair}},
      {0, 4, "RRLL", tools::Fault::LostFirstKey, 3, Language::Russian,
       {"RRLL: " + russianPair, "RRLR: " + russianPair}},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.path) + ", " + tools::FaultName(c.fault);
    const FaultyRun run(c.hero, c.levels, c.path, c.fault, c.level, c.language);
    // The final skills alone name a path only as a candidate of a node not
    // as the game offers.
    const std::string candidate =
        c.language == Language::English ? ": not as the game offers" : ": не так, как предлагает игра";
    for (const std::string& named : run.Named(run.unseen))
      EXPECT_NE(named.find(candidate), std::string::npos) << what << ": " << named;
    int wrong = 0;
    for (std::size_t n = 0; n < run.unseen.nodes.size(); ++n) {
      if (run.unseen.nodes[n].known == results::NodeKnown::Partial || run.unseen.nodes[n] == run.good.nodes[n])
        continue;
      ++wrong;
      EXPECT_EQ(run.seen.MarkOf(n), DialogMark::Differs) << what << ", node " << run.unseen.nodes[n].prefix;
    }
    EXPECT_GT(wrong, 0) << what;
    EXPECT_EQ(run.Named(run.seen), c.named) << what;
  }
}

}  // namespace
}  // namespace vetlomar
