// Every cell of a capture named by the icon matcher, from the capture's own
// pixels, as the run names them: the training game's hero screen on the
// simulated desktop, in full colour and as a 16-bit display shows it.
#include "skills/cell_names.h"

#include <gtest/gtest.h>

#include <vector>

#include "results/path_index.h"
#include "tests/support/skill_fixtures.h"

namespace vetlomar::skills {
namespace {

using Kind = CellName::Kind;
using training::Skill;

// The capture a run takes of the hero screen of a hero with `skills`.
skills::Picture CaptureOf(std::vector<Skill> skills, bool rgb565 = false) {
  training::SimOptions options;
  options.model.rgb565 = rgb565;
  options.model.heroes = {{"Tester", 1, 1, std::move(skills)}};
  testing::HeroScreen screen(0, "", options);
  training::SimulatedDesktop& desktop = screen.desktop;
  const game::CaptureHandle capture = desktop.CreateCapture(game::kCaptureWidth, game::kCaptureHeight);
  desktop.CopyToCapture(capture, screen.dc, game::kCaptureLeft, game::kCaptureTop,
                        game::kCaptureWidth, game::kCaptureHeight);
  return PictureOf(desktop.ReadCapture(capture));
}

Skill SkillOf(int icon) {
  const skills::TSkillRef ref = skills::SkillOfIcon(icon);
  return {ref.skill, ref.level};
}

class CaptureCellsByColours : public ::testing::TestWithParam<bool> {};

// 84 captures, each icon in each of the eight cells once: capture c shows
// icon (c + 11 (n - 1)) mod 84 in cell n.
TEST_P(CaptureCellsByColours, EveryIconIsNamedInEveryCell) {
  const bool rgb565 = GetParam();
  const IconFiles icons = testing::OurIconFiles();
  for (int c = 0; c < skills::kIconCount; ++c) {
    std::vector<Skill> shown;
    for (int cell = 0; cell < skills::kCellCount; ++cell)
      shown.push_back(SkillOf((c + 11 * cell) % skills::kIconCount));
    const CellNames names = NameCells(CaptureOf(shown, rgb565), icons);
    for (int cell = 0; cell < skills::kCellCount; ++cell) {
      const CellName expected{rgb565 ? Kind::Near : Kind::Exact, (c + 11 * cell) % skills::kIconCount};
      EXPECT_EQ(names[static_cast<std::size_t>(cell)], expected)
          << "capture " << c << ", cell " << cell + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Colours, CaptureCellsByColours, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "In565" : "InFullColour"; });

// A hero of three skills, the file of the second's icon not what the game
// draws: that cell shows an icon but none of the files, the five after the
// third show none.
TEST(CaptureCells, AnIconOfNoFileIsUnknownAndCellsWithoutAnIconAreEmpty) {
  IconFiles icons = testing::OurIconFiles();
  skills::IconImage& doctored = *icons.icons[skills::IconIndexOf({.skill = 8, .level = 0})];
  for (std::size_t y = 10; y < 30; ++y)
    for (std::size_t x = 10; x < 30; ++x) doctored[y * skills::kIconSide + x] = 0x00FF00FFu;

  const CellNames names = NameCells(CaptureOf({{23, 1}, {8, 0}, {3, 2}}), icons);
  EXPECT_EQ(names[0], (CellName{Kind::Exact, skills::IconIndexOf({.skill = 23, .level = 1})}));
  EXPECT_EQ(names[1], (CellName{Kind::Unknown, -1}));
  EXPECT_EQ(names[2], (CellName{Kind::Exact, skills::IconIndexOf({.skill = 3, .level = 2})}));
  for (std::size_t cell = 3; cell < names.size(); ++cell)
    EXPECT_EQ(names[cell], CellName{}) << "cell " << cell + 1;

  EXPECT_EQ(results::IndexLine({5, "RLR", run::PathResult::Kept, names}),
            "RLR,5,kept,Атака Продвинутый,?,Логистика Эксперт,,,,,,\r\n");
}

// Any icon file missing, and a cell showing its icon could be taken for
// another: no cell is named.
TEST(CaptureCells, WithAnIconFileMissingNoCellIsNamed) {
  IconFiles icons = testing::OurIconFiles();
  icons.icons[40].reset();
  EXPECT_EQ(NameCells(CaptureOf({{23, 1}, {8, 0}}), icons), CellNames{});
}

}  // namespace
}  // namespace vetlomar::skills
