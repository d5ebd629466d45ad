// What the caption and the task bar button tell while a run goes: the paths
// counted, the time left from the third on, the task bar paused while a box
// waits, both plain again at the end, and the step shown kept.
#include "ui/progress_caption.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/utility_folder.h"
#include "ui/control_ids.h"
#include "ui/main_form.h"

namespace vetlomar::ui {
namespace {

using testing::RunFolder;
using testing::Utility;

TEST(Progress, TheTimeLeftReadsInSecondsMinutesOrHours) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "10 с"},         {6'500, "10 с"},        {20'001, "30 с"},
      {50'000, "50 с"},    {50'001, "1 мин"},      {64'000, "1 мин"},
      {85'000, "1 мин 30 с"}, {89'000, "1 мин 30 с"}, {599'000, "10 мин"},
      {600'000, "10 мин"}, {631'000, "11 мин"},    {59 * 60'000, "59 мин"}, {3'569'000, "59 мин"},
      {3'571'000, "1 ч"},  {7'800'000, "2 ч 10 мин"}, {50 * 3'600'000ull + 60'000, "50 ч 1 мин"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(TimeLeftText(ms), text) << ms;
  EXPECT_EQ(ProgressCaption(kStep2Caption, {1, 1024, std::nullopt}),
            "Vetlomar: Шаг 2 — путь 1 из 1024");
  EXPECT_EQ(ProgressCaption(kStep2Caption, {37, 1024, 7'800'000}),
            "Vetlomar: Шаг 2 — путь 37 из 1024, осталось ≈ 2 ч 10 мин");
}

// After the last path, the paths that did not fit are counted as they are
// driven again, each count in its own form: "1 путь", "3 пути", "5 путей".
TEST(Progress, ThePathsDrivenAgainAreCountedInTheFormOfTheirNumber) {
  const std::pair<std::uint32_t, const char*> russian[] = {
      {1, "путь"},  {2, "пути"},  {3, "пути"},  {4, "пути"},  {5, "путей"}, {11, "путей"},
      {12, "путей"}, {14, "путей"}, {21, "путь"}, {22, "пути"}, {25, "путей"}, {101, "путь"},
      {111, "путей"}, {1024, "пути"},
  };
  for (const auto& [count, form] : russian)
    EXPECT_EQ(ProgressCaption(kStep2Caption, {1, count, std::nullopt, true}),
              "Vetlomar: Шаг 2 — повторный проход: " + std::to_string(count) + " " + form)
        << count;
  const auto& english = texts::kEnglishWindowTexts;
  EXPECT_EQ(ProgressCaption("Vetlomar: Step 2", {2, 3, std::nullopt, true}, english),
            "Vetlomar: Step 2 — driving 3 paths again");
  EXPECT_EQ(ProgressCaption("Vetlomar: Step 2", {1, 1, std::nullopt, true}, english),
            "Vetlomar: Step 2 — driving 1 path again");
  EXPECT_EQ(ProgressCaption("Vetlomar: Step 2", {1, 21, std::nullopt, true}, english),
            "Vetlomar: Step 2 — driving 21 paths again");
}

// During a run the caption counts the paths and, from the third on, tells
// the time left; the task bar button follows, paused while a box waits; and
// both are plain again at the end.
TEST(Progress, TheCaptionAndTheTaskBarFollowTheRun) {
  RunFolder folder("progress");
  Utility utility(folder.path());
  utility.form.SetPathRange(run::PathRangeText{"4", "7"});
  std::vector<std::string> captions;
  utility.services.onProcessMessages = [&] {
    captions.push_back(utility.form.caption());
    utility.form.MainMenu1.UserCommand(ids::kN1);  // the about box, after every path
  };
  utility.Run(false);
  // One path takes 4550 + 4 x 500 ms of fixed waits and clicks on the small map.
  EXPECT_EQ(captions, (std::vector<std::string>{
                          "Vetlomar: Шаг 2 — путь 1 из 4", "Vetlomar: Шаг 2 — путь 2 из 4",
                          "Vetlomar: Шаг 2 — путь 3 из 4, осталось ≈ 20 с",
                          "Vetlomar: Шаг 2 — путь 4 из 4, осталось ≈ 10 с"}));
  EXPECT_EQ(utility.form.caption(), "Vetlomar: Шаг 2");
  EXPECT_EQ(utility.services.taskbar,
            (std::vector<std::string>{"normal 0/4", "paused 0/4", "normal 0/4", "normal 1/4",
                                      "paused 1/4", "normal 1/4", "normal 2/4", "paused 2/4",
                                      "normal 2/4", "normal 3/4", "paused 3/4", "normal 3/4",
                                      "none 0/0"}));
}

// Back in a pass of the run: the caption goes on counting on the step shown,
// and is that step's own at the end.
TEST(Progress, TheCaptionKeepsTheStepThatIsShown) {
  RunFolder folder("back");
  Utility utility(folder.path());
  utility.form.SetPathRange(run::PathRangeText{"0", "2"});
  std::vector<std::string> captions;
  utility.services.onProcessMessages = [&] {
    if (captions.empty()) utility.form.SB_Prev.UserClick();
    captions.push_back(utility.form.caption());
  };
  utility.Run();
  EXPECT_EQ(captions, (std::vector<std::string>{"Vetlomar: Шаг 1", "Vetlomar: Шаг 1 — путь 2 из 3",
                                                "Vetlomar: Шаг 1 — путь 3 из 3, осталось ≈ 10 с"}));
  EXPECT_EQ(utility.form.caption(), "Vetlomar: Шаг 1");
}

}  // namespace
}  // namespace vetlomar::ui
