// What the training game draws of its screens: its icons on a 16-bit
// display as such a display shows them, no icon in the cells outside the
// hero screen, nothing outside the client area, and the level-up dialog's
// offers where the game draws them.
#include "training/screen_drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/dialog_offers.h"
#include "tests/support/game_model_fixtures.h"
#include "training/game_model.h"
#include "training/icon_art.h"

namespace vetlomar::training {
namespace {

using testing::ExpectCellPlain;
using testing::ExpectIconInCell;
using testing::NearlyLearned;
using testing::RunSequences;

class ScreenDrawing : public ::testing::Test {
 protected:
  GameModel model;
  RunSequences run{model};
};

TEST(ScreenDrawing565, SixteenBitModeDrawsTheIconsAsSuchADisplayShowsThem) {
  GameModel model({.saveName = "Training", .rgb565 = true});
  RunSequences run(model);
  run.KeyAndClick(kKeyEnter);
  const std::vector<Skill>& skills = model.heroes()[0].skills;
  ASSERT_EQ(skills.size(), 2u);
  ExpectIconInCell(model, 1, skills[0], true);
  ExpectIconInCell(model, 2, skills[1], true);
}

TEST_F(ScreenDrawing, CellsShowNoIconOutsideTheHeroScreen) {
  for (const auto& [name, keys] : std::vector<std::pair<std::string, std::function<void()>>>{
           {"map", [] {}},
           {"level-up", [&] { run.TypeLevelUpCode(); }},
           {"save dialog", [&] { run.Key('S'); }},
       }) {
    GameModel fresh;
    model = fresh;
    keys();
    for (int cell = 1; cell <= kMaxSkills; ++cell) ExpectCellPlain(model, cell);
  }
}

TEST(ScreenDrawingPixel, OutsideTheClientAreaIsInvalid) {
  const GameModel model;
  for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {kClientWidth, 0}, {0, kClientHeight}})
    EXPECT_EQ(model.PixelAt(x, y), 0xFFFFFFFFu) << x << "," << y;
  EXPECT_NE(model.PixelAt(kClientWidth - 1, kClientHeight - 1), 0xFFFFFFFFu);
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

}  // namespace
}  // namespace vetlomar::training
