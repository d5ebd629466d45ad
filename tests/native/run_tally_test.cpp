// The status line at the end of a run: what ended it and where, what the
// run decided of its paths, a quit that waits for the run, in the run's
// language, and no box at a normal end.
#include "ui/run_tally.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/utility_folder.h"
#include "ui/control_ids.h"

namespace vetlomar::ui {
namespace {

using testing::RunFolder;
using testing::Utility;

TEST(EndStatus, EveryEndSaysWhatEndedItAndWhere) {
  RunTally tally(nullptr);
  const std::vector<run::DialogOffers> offers;
  tally.PathFinished({0, "LL", run::PathResult::Kept, {}, offers});
  tally.PathFinished({1, "LR", run::PathResult::Dropped, {}, offers});
  tally.PathFinished({2, "RL", run::PathResult::Stopped, {}, offers});
  // Driven again at the run's end, a path counts by what it became.
  tally.PathFinished({1, "LR", run::PathResult::Dropped, {}, offers});
  const run::RunProgress at{3, 4, std::nullopt};
  const std::string counts = "\nоставлено 2, отброшено 1";
  const struct {
    run::RunEnd end;
    std::string status;
  } cases[] = {
      {run::RunEnd::Completed, "Прогон окончен, путей: 3" + counts},
      {run::RunEnd::Stopped, "Навык найден на пути RL" + counts},
      {run::RunEnd::WindowMissingBeforeLevelUp, "Окно игры закрылось на пути 3 из 4" + counts},
      {run::RunEnd::ForegroundLost, "Прогон прерван на пути 3 из 4" + counts},
      {run::RunEnd::Cancelled, "Прогон прерван на пути 3 из 4" + counts},
      {run::RunEnd::WriteFailed, "Ошибка на пути 3 из 4" + counts},
      {run::RunEnd::GameCallFailed, "Ошибка на пути 3 из 4" + counts},
      {run::RunEnd::Failed, "Ошибка на пути 3 из 4" + counts},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EndStatus(c.end, tally, at, texts::kRussianWindowTexts), c.status);
  // Before the first path: no counts, nothing to count.
  EXPECT_EQ(EndStatus(run::RunEnd::WindowMissingAtStart, tally, std::nullopt,
                      texts::kRussianWindowTexts),
            "Окно игры не найдено");
  EXPECT_EQ(EndStatus(run::RunEnd::WriteFailed, tally, std::nullopt, texts::kEnglishWindowTexts),
            "The run did not start");
  EXPECT_EQ(EndStatus(run::RunEnd::Completed, tally, at, texts::kEnglishWindowTexts),
            "Run finished, paths: 3\nkept 2, dropped 1");
}

TEST(EndStatus, AWholeRunTellsItsCountsWithNoBoxAndTheSoundAsBefore) {
  RunFolder folder("status-whole");
  Utility utility(folder.path());
  utility.Run();
  EXPECT_EQ(utility.form.Label6.caption(), "Прогон окончен, путей: 16\nоставлено 16, отброшено 0");
  EXPECT_EQ(utility.services.boxes, std::vector<std::string>{});
  EXPECT_EQ(utility.sound.plays, 1);
  EXPECT_EQ(utility.form.caption(), "Vetlomar: Шаг 2");

  // The next run starts with the line empty, and a fast one counts the
  // paths it derived.
  std::vector<std::string> during;
  utility.services.onProcessMessages = [&] { during.push_back(utility.form.Label6.caption()); };
  utility.form.MainMenu1.UserCommand(ids::kFastMode1);
  utility.Run(false);
  ASSERT_FALSE(during.empty());
  EXPECT_EQ(during.front(), "");
  EXPECT_EQ(utility.form.Label6.caption(),
            "Прогон окончен, путей: 16\nоставлено 8, отброшено 0, выведено 8");
}

TEST(EndStatus, AGameClosedDuringTheRunIsToldInTheWindow) {
  RunFolder folder("status-closed");
  training::SimOptions closed;
  closed.vanishAtLookUp = 9;  // before the third path's first level-up
  Utility utility(folder.path(), closed);
  utility.Run();
  EXPECT_EQ(utility.form.Label6.caption(),
            "Окно игры закрылось на пути 3 из 16\nоставлено 2, отброшено 0");
}

TEST(EndStatus, AQuitDuringTheRunSaysTheProgramWaitsForItsEnd) {
  RunFolder folder("status-quit");
  Utility utility(folder.path());
  utility.form.MainMenu1.UserCommand(ids::kLanguage1);
  std::vector<std::string> seen;
  utility.services.onProcessMessages = [&] {
    if (seen.empty()) utility.form.WMHotKey(ids::kHotKey);
    seen.push_back(utility.form.Label6.caption());
  };
  utility.Run();
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[1], "The program closes after the run");
  EXPECT_EQ(utility.form.Label6.caption(), "The program closes after the run");
}

}  // namespace
}  // namespace vetlomar::ui
