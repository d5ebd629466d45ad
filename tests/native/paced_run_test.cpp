// Fixed-wait runs through the main window against a training game that keeps
// time on the simulated desktop's clock: at a pace the run's waits allow,
// nothing is lost and the results are those of the instant game; at a pace
// beyond them the game loses keys and says so; and under the HotA rules the
// tree's check names the paths whose Learning gave a level-up more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run/choice_path.h"
#include "tests/support/game_model_fixtures.h"
#include "tests/support/utility_folder.h"
#include "training/simulated_desktop.h"

namespace vetlomar::ui {
namespace {

using testing::FileTexts;
using testing::RunFolder;
using testing::Utility;

training::SimOptions Paced(unsigned pace, training::Rules rules = training::Rules::Plain) {
  training::SimOptions options;
  options.model.pace = pace;
  options.model.seed = 2027;
  options.model.rules = rules;
  return options;
}

int Count(const std::vector<std::string>& log, const std::string& start) {
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
    return line.rfind(start, 0) == 0;
  }));
}

// The runs of every hero at pace 30 and N = 6 leave what the instant game
// leaves: each change of screen completes within the run's wait for it, so
// no key is lost (a click 50 ms after the key that starts a change may be,
// and clicks change nothing). The game's log tells each screen with its time.
TEST(PacedRun, WithinTheRunsWaitsNothingIsLostAndTheResultsAreTheInstantGames) {
  for (int hero = 0; hero < training::kHeroCount; ++hero) {
    SCOPED_TRACE("hero " + std::to_string(hero));
    FileTexts results[2];
    for (const unsigned pace : {0u, 30u}) {
      RunFolder folder("paced-" + std::to_string(pace) + "-" + std::to_string(hero));
      Utility utility(folder.path(), Paced(pace));
      utility.form.CB_urov.UserSelect(5);  // N = 6
      utility.form.CB_hero.UserSelect(hero);
      utility.Run();
      EXPECT_EQ(utility.services.boxes, std::vector<std::string>{});
      EXPECT_EQ(Count(utility.gameLog, "lost key "), 0);
      if (pace > 0) {
        EXPECT_EQ(Count(utility.gameLog, "screen HeroScreen t="), Count(utility.gameLog, "skills "));
        EXPECT_EQ(Count(utility.gameLog, "screen LevelUp t="), 64 * 6);
      }
      results[pace > 0] = folder.Res();
    }
    ASSERT_EQ(results[0].size(), 64u + 4u) << "the captures, index.csv, index.html, tree.csv, run.ini";
    EXPECT_TRUE(results[0] == results[1]);
  }
}

// At pace 150 a change takes longer than the run waits for it: the keys
// that come meanwhile are lost, and the game's log names every one, so that
// every key the desktop handed the game is in its log, taken or lost.
TEST(PacedRun, BeyondTheRunsWaitsTheGameLosesKeysAndLogsThem) {
  RunFolder folder("paced-150");
  Utility utility(folder.path(), Paced(150));
  utility.Run();
  const int lost = Count(utility.gameLog, "lost key ");
  EXPECT_GT(lost, 0);
  EXPECT_EQ(static_cast<std::uint64_t>(lost), utility.desktop.model().lostKeys());
  EXPECT_GT(Count(utility.gameLog, "lost mouse down"), 0);
  const auto sent = std::count_if(utility.desktop.log().begin(), utility.desktop.log().end(),
                                  [](const training::SimEvent& e) { return e.op == training::SimOp::Key; });
  EXPECT_EQ(Count(utility.gameLog, "key ") + lost, sent);
}

// The paths of the first save's hero 7 (Hilde, who knows Learning) along
// which one of the N = 4 level-ups takes Learning, as the plain game offers.
std::set<std::string> PathsTakingLearning(int hero) {
  training::GameModel model;
  testing::RunSequences run(model);
  run.CheatSave();
  std::set<std::string> taking;
  for (std::uint32_t j = 0; j < 16; ++j) {
    const std::string bits = run::BitForm(j, 4);
    const auto offers = run.Path(hero, bits);
    for (std::size_t k = 0; k < bits.size(); ++k) {
      const std::size_t pick = bits[k] == '1' && offers[k].size() > 1 ? 1 : 0;
      if (!offers[k].empty() && offers[k][pick].number == training::kLearningSkill)
        taking.insert(run::LetterForm(bits));
    }
  }
  return taking;
}

// Under the HotA rules Learning gives a level-up more, whose dialog takes the
// next level-up's keys: the run goes out of step and ends at the map. The
// tree's check names exactly the paths that took Learning.
TEST(PacedRun, UnderHotaTheTreesCheckNamesThePathsThatTookLearning) {
  constexpr int kLearner = 7;
  const std::set<std::string> taking = PathsTakingLearning(kLearner);
  ASSERT_FALSE(taking.empty());
  ASSERT_LT(taking.size(), 16u);

  RunFolder folder("paced-hota");
  Utility utility(folder.path(), Paced(30, training::Rules::Hota));
  utility.form.CB_hero.UserSelect(kLearner);
  utility.Run();
  std::set<std::string> named;
  std::istringstream index(folder.Res()["index.csv"]);
  std::string line;
  std::getline(index, line);  // the header
  while (std::getline(index, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.back() != ',') named.insert(line.substr(0, line.find(',')));  // a check at its end
  }
  EXPECT_EQ(named, taking);
  EXPECT_EQ(Count(utility.gameLog, "lost key "), 0) << "the keys are taken, only out of step";
}

}  // namespace
}  // namespace vetlomar::ui
