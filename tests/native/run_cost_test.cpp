// What step 2 says a run will cost: the fixed waits of the run as it makes
// them, held to the simulated game's clock, which moves by the run's waits
// alone; the paths a fast run drives; the estimate's words, following the
// settings and the mode as they change.
#include "run/run_cost.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/utility_folder.h"
#include "ui/control_ids.h"

namespace vetlomar::run {
namespace {

using testing::RunFolder;
using testing::Utility;

TEST(RunCost, TheWaitsAreTheRunsOwnAtEveryMapHeroAndMode) {
  const struct {
    int levelItem, hero, size;
    bool fast;
  } cases[] = {{0, 0, 0, false}, {3, 0, 0, false}, {2, 7, 3, false}, {3, 2, 1, true}};
  for (const auto& c : cases) {
    RunFolder folder("cost");
    Utility utility(folder.path());
    utility.form.CB_urov.UserSelect(c.levelItem);
    utility.form.CB_hero.UserSelect(c.hero);
    utility.form.RG_Size.UserSelect(c.size);
    if (c.fast) utility.form.MainMenu1.UserCommand(ui::ids::kFastMode1);
    const int levels = c.levelItem + 1;
    const RunCost cost =
        CostOf({AllPaths(levels), 0, c.fast}, levels, c.size, c.hero);
    utility.Run();
    SCOPED_TRACE(utility.form.Label6.caption());
    EXPECT_EQ(cost.paths, c.fast ? PathCount(levels) / 2 : PathCount(levels));
    EXPECT_EQ(utility.desktop.Milliseconds(), cost.waitsMs)
        << "N = " << levels << ", h = " << c.hero << ", s = " << c.size;
  }
}

TEST(RunCost, Step2SaysThePathsAndTheirTimeAsTheSettingsChange) {
  RunFolder folder("estimate");
  Utility utility(folder.path());  // N = 4, the small map
  ui::TFMain& form = utility.form;
  EXPECT_EQ(form.Label8.caption(), "16 путей, около 1 мин 50 с");
  form.CB_urov.UserSelect(0);
  EXPECT_EQ(form.Label8.caption(), "2 пути, около 20 с");
  form.CB_urov.UserSelect(19);
  EXPECT_EQ(form.Label8.caption(), "1048576 путей, около 4238 ч");
  form.CB_urov.UserSelect(2);
  form.RG_Size.UserSelect(3);
  EXPECT_EQ(form.Label8.caption(), "8 путей, около 1 мин 10 с");
  form.MainMenu1.UserCommand(ui::ids::kFastMode1);
  EXPECT_EQ(form.Label8.caption(), "4 пути, около 40 с");
  form.MainMenu1.UserCommand(ui::ids::kLanguage1);
  EXPECT_EQ(form.Label8.caption(), "4 paths, about 40 s");
  form.SetPathRange(PathRangeText{"0", "0"});
  EXPECT_EQ(form.Label8.caption(), "1 path, about 20 s");
}

TEST(RunCost, RussianCountsTakeTheirForms) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {1, "1 путь"},    {2, "2 пути"},     {4, "4 пути"},     {5, "5 путей"},
      {11, "11 путей"}, {12, "12 путей"},  {21, "21 путь"},   {22, "22 пути"},
      {111, "111 путей"}, {1024, "1024 пути"}, {1048576, "1048576 путей"},
  };
  for (const auto& [count, text] : cases)
    EXPECT_EQ(texts::PathCountText(count, texts::Language::Russian), text);
  EXPECT_EQ(texts::PathCountText(1, texts::Language::English), "1 path");
  EXPECT_EQ(texts::PathCountText(21, texts::Language::English), "21 paths");
}

}  // namespace
}  // namespace vetlomar::run
