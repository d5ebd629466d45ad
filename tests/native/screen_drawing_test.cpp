#include "training/screen_drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/game_model_fixtures.h"
#include "training/game_model.h"

namespace vetlomar::training {
namespace {

using testing::ExpectCellPlain;
using testing::ExpectIconInCell;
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

}  // namespace
}  // namespace vetlomar::training
