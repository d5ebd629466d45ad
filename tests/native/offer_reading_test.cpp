// The level-up dialog's offers as the run reads them: the names of two, one
// or no offers, wherever a larger window shows the game's screen and a few
// pixels off it, only in one transfer; and reading them changes nothing of
// what the run sends the game, nor when.
#include "run/offer_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screen_offset.h"
#include "tests/support/dialog_offers.h"
#include "tests/support/game_model_fixtures.h"
#include "tests/support/results_run.h"
#include "tests/support/skill_fixtures.h"
#include "training/simulated_desktop.h"

namespace vetlomar {
namespace {

using testing::NearlyLearned;
using testing::OffersOf;

// The run's reader finds what the model offers: two, one, none, in an 800 by
// 600 client and in larger ones, where the game's screen lies at the centre.
TEST(OfferReading, TheReaderNamesTheOffersWhereverTheScreenLies) {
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
TEST(OfferReading, TheReaderLooksAFewPixelsAroundAndReadsOnlyByArea) {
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

// Half a dialog is no dialog: where one side's icon is named and the other's
// is not (its icon file is not the game's), the dialog is not read rather
// than read as a lone offer; with neither named, nothing is; a lone offer is
// the one named in the middle.
TEST(OfferReading, OneSideNamedAndTheOtherNotIsADialogNotRead) {
  training::SimOptions options;
  options.model.heroes = {NearlyLearned()};
  training::SimulatedDesktop desktop(options);
  testing::RunSequences keys(desktop.model());
  keys.TypeLevelUpCode();
  const run::DialogOffers shown = OffersOf(desktop.model().offers());
  ASSERT_GE(shown.second, 0);
  const auto read = [&](std::vector<int> wrong) {
    skills::IconFiles icons = testing::OurIconFiles();
    for (const int icon : wrong)
      for (game::ColorRef& color : *icons.icons[static_cast<std::size_t>(icon)]) color ^= game::kAllColorBits;
    const game::DcHandle dc = desktop.GetWindowDc(training::kSimGameWindow);
    const run::DialogOffers offers = run::ReadDialogOffers(desktop, dc, {}, icons);
    desktop.ReleaseWindowDc(training::kSimGameWindow, dc);
    return offers;
  };
  EXPECT_EQ(read({}), shown);
  EXPECT_FALSE(read({shown.second}).Read()) << "the right one not named";
  EXPECT_FALSE(read({shown.first}).Read()) << "the left one not named";
  EXPECT_EQ(read({shown.first, shown.second}), (run::DialogOffers{run::kOfferNotNamed, run::kOfferNotNamed}));

  keys.Choose('1');
  keys.TypeLevelUpCode();  // a lone offer, in the middle
  ASSERT_EQ(desktop.model().offers().size(), 1u);
  EXPECT_EQ(read({}), OffersOf(desktop.model().offers()));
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
TEST(OfferReading, ReadingTheOffersChangesNoKeyWaitOrGuard) {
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

}  // namespace
}  // namespace vetlomar
