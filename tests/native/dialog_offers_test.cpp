// The level-up dialog's offers: where the training game draws them, what the
// run reads of them, and how the tree and the checks hold them to the paths'
// final skills.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/screen_offset.h"
#include "results/choice_tree.h"
#include "results/dialog_check.h"
#include "run/choice_path.h"
#include "run/offer_reading.h"
#include "tests/support/game_model_fixtures.h"
#include "tests/support/lossy_game_port.h"
#include "tests/support/results_run.h"
#include "tests/support/skill_fixtures.h"
#include "training/icon_art.h"
#include "training/simulated_desktop.h"

namespace vetlomar {
namespace {

using results::ChoiceTree;
using results::DialogMark;
using results::DialogRead;
using run::DialogOffers;
using run::kOfferNotNamed;

int IconOf(const training::Skill& skill) {
  return skills::IconIndexOf({.skill = skill.number, .level = skill.level});
}

// What the model offers, as the run names it.
DialogOffers OffersOf(const std::vector<training::Skill>& offers) {
  DialogOffers named{kOfferNotNamed, kOfferNotNamed};
  if (!offers.empty()) named.first = IconOf(offers[0]);
  if (offers.size() > 1) named.second = IconOf(offers[1]);
  return named;
}

// A hero of seven skills at Expert: its new skill is then offered alone up to
// Expert, and after that nothing is.
training::Hero NearlyLearned() {
  return {"Near", 0x2545F491u, 1, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}};
}

// The icons lie centred on the points a player clicks, each pixel its
// icon's, and a lone offer midway between them; the dialog's corner is the
// game's.
TEST(LevelUpDialog, TheTrainingGameDrawsItsOffersAtTheGamesPlaces) {
  training::GameModel model({.heroes = {NearlyLearned()}});
  testing::RunSequences keys(model);
  const auto expectIcon = [&](const training::Skill& skill, int centreX, const std::string& what) {
    const training::IconPixels icon = training::SkillIcon(skill.number, skill.level);
    int differing = 0;
    for (int y = 0; y < training::kIconSize; ++y)
      for (int x = 0; x < training::kIconSize; ++x)
        differing += model.PixelAt(centreX - 22 + x, 413 - 22 + y) != icon[static_cast<std::size_t>(y * 44 + x)];
    EXPECT_EQ(differing, 0) << what;
  };
  keys.TypeLevelUpCode();
  ASSERT_EQ(model.offers().size(), 2u);
  expectIcon(model.offers()[0], 351, "first of two");
  expectIcon(model.offers()[1], 449, "second of two");
  EXPECT_NE(model.PixelAt(205, 65), model.PixelAt(204, 65)) << "the dialog's corner";
  EXPECT_NE(model.PixelAt(589, 534), model.PixelAt(590, 535)) << "its far corner";
  keys.Choose('2');
  keys.TypeLevelUpCode();
  ASSERT_EQ(model.offers().size(), 1u);
  expectIcon(model.offers()[0], 400, "a lone offer");
}

// The run's reader finds what the model offers: two, one, none, in an 800 by
// 600 client and in larger ones, where the game's screen lies at the centre.
TEST(LevelUpDialog, TheReaderNamesTheOffersWhereverTheScreenLies) {
  const skills::IconFiles icons = testing::OurIconFiles();
  for (const game::WindowSize client : {game::WindowSize{800, 600}, {1180, 664}, {1920, 1080}}) {
    training::SimOptions options;
    options.clientSize = client;
    options.model.heroes = {NearlyLearned()};
    training::SimulatedDesktop desktop(options);
    testing::RunSequences keys(desktop.model());
    const std::string what = std::to_string(client.width) + "x" + std::to_string(client.height);
    for (const char choice : {'2', '1', '1', '1'}) {  // two offers, then one, one, none
      keys.TypeLevelUpCode();
      const game::DcHandle dc = desktop.GetWindowDc(training::kSimGameWindow);
      EXPECT_EQ(run::ReadDialogOffers(desktop, dc, game::ScreenOffsetOf(client), icons),
                OffersOf(desktop.model().offers()))
          << what << ", " << desktop.model().offers().size() << " offers";
      desktop.ReleaseWindowDc(training::kSimGameWindow, dc);
      keys.Choose(choice);
    }
  }
}

// A dialog drawn a few pixels from where it is looked for is still found; one
// that no single transfer can read is not read, rather than read point by
// point at every level-up.
TEST(LevelUpDialog, TheReaderLooksAFewPixelsAroundAndReadsOnlyByArea) {
  const skills::IconFiles icons = testing::OurIconFiles();
  training::SimOptions options;
  options.clientSize = {806, 603};  // the screen at (3, 1), looked for at (0, 0)
  training::SimulatedDesktop shifted(options);
  testing::RunSequences(shifted.model()).TypeLevelUpCode();
  EXPECT_EQ(run::ReadDialogOffers(shifted, shifted.GetWindowDc(training::kSimGameWindow), {}, icons),
            OffersOf(shifted.model().offers()));

  options.clientSize = {800, 600};
  options.areaReads = false;
  training::SimulatedDesktop pointByPoint(options);
  testing::RunSequences(pointByPoint.model()).TypeLevelUpCode();
  EXPECT_FALSE(run::ReadDialogOffers(pointByPoint, pointByPoint.GetWindowDc(training::kSimGameWindow), {},
                                     icons)
                   .Read());
  EXPECT_EQ(pointByPoint.pixelReads(), 0u);
}

// The log of a run without the device contexts that the offers are read
// through: what the game was sent, and when.
std::vector<std::string> KeysAndWaits(const training::SimulatedDesktop& desktop) {
  std::vector<std::string> lines;
  for (const training::SimEvent& event : desktop.log())
    if (event.op != training::SimOp::GetDc && event.op != training::SimOp::ReleaseDc)
      lines.push_back(training::Describe(event));
  return lines;
}

// Reading the offers only reads: a run that reads them sends every key,
// wait and guard at the same virtual time as a run that reads none.
TEST(LevelUpDialog, ReadingTheOffersChangesNoKeyWaitOrGuard) {
  testing::ResultsRun reading({}, {3, 2, "Герои Меча и Магии III", 1});
  EXPECT_EQ(reading.Run().end, run::RunEnd::Completed);
  testing::ResultsRun plain({}, {3, 2, "Герои Меча и Магии III", 1});
  run::FixedSettings settings(plain.settings);
  EXPECT_EQ(run::ExecuteRun(plain.desktop, {settings, plain.user, plain.store, plain.slots}).end,
            run::RunEnd::Completed);
  EXPECT_EQ(KeysAndWaits(reading.desktop), KeysAndWaits(plain.desktop));
  EXPECT_EQ(reading.desktop.now(), plain.desktop.now());
  EXPECT_EQ(reading.desktop.heldDcs(), 0u);
}

// Every hero of the training game over five level-ups: every path read at
// every level what the model offered it, every node is seen and agrees with
// what the final skills imply, and no path is found wrong.
TEST(LevelUpDialog, TheOffersReadAgreeWithTheTreeOnEveryNodeOfAGoodRun) {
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

// Key 2 of LRLLL's second level-up never arrives: it goes on as LLLLL. Its
// final skills are LLLLL's, which flags it as before; its dialogs alone flag
// it too, where its final skills tell nothing (a cell no icon file names),
// at the first level-up that offered other skills than its own node does.
TEST(LevelUpDialog, APathWhoseChoiceKeyWasLostIsFlaggedByTheOffersAlone) {
  constexpr int kLevels = 5;
  training::SimOptions options;
  options.keepLog = false;
  testing::ResultsRun run(options, {kLevels, 0, "Герои Меча и Магии III", 0});
  testing::LossyGamePort lossy(run.desktop);
  const std::uint32_t lost = run::PathIndexOf("LRLLL");
  lossy.Lose(lost, 2, '2');
  ASSERT_EQ(run.Run(&lossy).end, run::RunEnd::Completed);

  std::vector<results::PathEntry> paths = run.results.paths();
  EXPECT_EQ(results::BuildChoiceTree(paths, kLevels).paths[lost].check,
            "the same skills as LLLLL: the choice at level 2 changed nothing");

  paths[lost].cells[0] = {results::CellName::Kind::Unknown, -1};
  const ChoiceTree tree = results::BuildChoiceTree(paths, kLevels);
  const DialogOffers offeredAtLL = paths[run::PathIndexOf("LLLLL")].offers[2];
  for (const results::PathFit& fit : tree.paths) {
    const std::string expected =
        fit.number == lost ? "the dialog offered " + results::OffersText(offeredAtLL) + " at level 3" : "";
    EXPECT_EQ(fit.check, expected) << run::LetterForm(run::BitForm(fit.number, kLevels));
  }
}

// A dialog whose offers no icon file names: the tree is the one the final
// skills imply, no node is seen, no path flagged, and the page says so once.
TEST(LevelUpDialog, ADialogThatShowsNothingLeavesTheTreeAsBeforeAndThePageSaysSo) {
  const std::string notice = "The level-up dialog could not be read";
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

}  // namespace
}  // namespace vetlomar
