// The training game keeping time: a change of screen takes its share of the
// run's wait for it, keys and clicks that come meanwhile are lost and logged,
// the jitter stays within 10 % and follows the seed, the map's water moves,
// and the HotA rules' second level-up dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/game_model_fixtures.h"
#include "training/game_model.h"
#include "training/game_waits.h"
#include "training/level_up_offers.h"

namespace vetlomar::training {
namespace {

using testing::RunSequences;

ModelOptions Paced(unsigned pace, int mapSize = 0, std::uint64_t seed = 1) {
  ModelOptions options;
  options.pace = pace;
  options.mapSize = mapSize;
  options.seed = seed;
  return options;
}

// A model at pace 100 and its log, with the host's clock in hand.
struct PacedGame {
  explicit PacedGame(ModelOptions options = Paced(100)) : model(std::move(options)) {
    model.log = [this](const std::string& line) { lines.push_back(line); };
  }
  // Lets the change under way complete.
  void Settle() {
    if (const auto due = model.changeDue()) model.AdvanceTo(*due);
  }
  void At(std::uint64_t ms) { model.AdvanceTo(ms); }

  GameModel model;
  RunSequences run{model};
  std::vector<std::string> lines;
};

TEST(GamePace, KeysAndClicksDuringAChangeAreLostAndLoggedAndLaterKeysAct) {
  PacedGame game;
  game.At(1000);
  game.run.Key('S');
  const auto due = game.model.changeDue();
  ASSERT_TRUE(due);
  EXPECT_EQ(game.model.screen(), Screen::Map) << "the map shows until the dialog has opened";

  game.At(*due - 1);
  game.run.CtrlKey('C');
  game.run.Click();
  EXPECT_EQ(game.model.lostKeys(), 2u);
  EXPECT_EQ(game.model.lostClicks(), 2u);
  game.At(*due);
  EXPECT_EQ(game.model.screen(), Screen::SaveDialog);
  EXPECT_EQ(game.model.textLine(), "Training") << "the lost letter typed nothing";
  game.run.CtrlKey('C');
  EXPECT_EQ(game.model.textLine(), "TrainingC");

  EXPECT_EQ(game.lines, (std::vector<std::string>{
                            "key 83 ctrl=0", "lost key 17 ctrl=1", "lost key 67 ctrl=1",
                            "lost mouse down", "lost mouse up",
                            "screen SaveDialog t=" + std::to_string(*due), "key 17 ctrl=1",
                            "key 67 ctrl=1"}));
}

// A clock that jumps past the due time completes the change at its due time,
// and the key that comes after it acts on the new screen: here the map's keys
// after the load's turn notice was lost under the load.
TEST(GamePace, AChangeCompletesAtItsDueTimeWhateverTheClockSkips) {
  PacedGame game;
  game.run.Key('L');
  game.Settle();
  game.run.Key(kKeyEnter);  // the load
  const std::uint64_t due = *game.model.changeDue();
  game.run.Key(kKeyEnter);  // lost: the turn notice stays
  game.At(due + 5000);
  EXPECT_EQ(game.lines.back(), "screen TurnNotice t=" + std::to_string(due));
  EXPECT_EQ(game.model.screen(), Screen::TurnNotice);
  game.run.Key(kKeyEnter);
  game.run.Key('H');
  EXPECT_EQ(game.model.screen(), Screen::Map);
  EXPECT_EQ(game.model.selectedHero(), 1);
}

struct Press {
  unsigned key;
  bool control = false;
};

// Tab, the cheat code and, with `submit`, Enter, after `hero` presses of H.
std::vector<Press> LevelUpCode(int hero, bool submit) {
  std::vector<Press> presses;
  for (int i = 0; i < hero; ++i) presses.push_back({'H'});
  presses.push_back({kKeyTab});
  for (const char* letter = kLevelUpCode; *letter; ++letter)
    presses.push_back({static_cast<unsigned>(*letter), true});
  if (submit) presses.push_back({kKeyEnter});
  return presses;
}

struct TimedChange {
  const char* name;
  std::vector<Press> before;  // reach the screen the key acts on, each change awaited
  Press press;
  Screen shown;
  std::function<unsigned(int mapSize)> wait;  // 0: the change is instant
};

class ChangeTimes : public ::testing::TestWithParam<int> {};

// Every change of screen takes pace % of the run's wait for it at the map
// size, give or take 10 %; the others are instant.
TEST_P(ChangeTimes, EachChangeTakesItsShareOfTheRunsWait) {
  const int mapSize = GetParam();
  const auto instant = [](int) { return 0u; };
  const std::vector<TimedChange> changes = {
      {"save dialog", {}, {'S'}, Screen::SaveDialog, SaveDialogWait},
      {"save", {{'S'}}, {kKeyEnter}, Screen::SaveNotice, SaveConfirmWait},
      {"save notice closed", {{'S'}, {kKeyEnter}}, {kKeyEnter}, Screen::Map, instant},
      {"load dialog", {}, {'L'}, Screen::LoadDialog, [](int) { return kLoadDialogWait; }},
      {"load", {{'L'}}, {kKeyEnter}, Screen::TurnNotice,
       [](int s) { return LoadWait(s) + MapWait(s); }},
      {"turn notice closed", {{'L'}, {kKeyEnter}}, {kKeyEnter}, Screen::Map, instant},
      {"cheat line", {}, {kKeyTab}, Screen::CheatLine, instant},
      {"level-up of the third hero", LevelUpCode(2, false), {kKeyEnter}, Screen::LevelUp,
       [](int) { return CheatWait(2); }},
      {"another text on the cheat line", {{kKeyTab}, {'Q', true}}, {kKeyEnter}, Screen::Map,
       instant},
      {"offer taken", LevelUpCode(0, true), {kKeyEnter}, Screen::Map, instant},
      {"hero screen", {}, {kKeyEnter}, Screen::HeroScreen, [](int) { return kHeroScreenWait; }},
      {"load dialog from the hero screen", {{kKeyEnter}}, {'L'}, Screen::LoadDialog,
       [](int) { return kLoadDialogWait; }},
      {"hero screen closed", {{kKeyEnter}}, {kKeyEnter}, Screen::Map, instant},
  };
  for (const unsigned pace : {30u, 150u}) {
    for (const TimedChange& change : changes) {
      SCOPED_TRACE(std::string(change.name) + " at pace " + std::to_string(pace));
      PacedGame game(Paced(pace, mapSize));
      for (const Press& press : change.before) {
        game.model.KeyDown(press.key, press.control);
        game.Settle();
      }
      ASSERT_EQ(game.model.lostKeys(), 0u);
      const std::uint64_t start = game.model.now() + 10;
      game.At(start);
      game.model.KeyDown(change.press.key, change.press.control);
      if (const unsigned wait = change.wait(mapSize); wait == 0) {
        EXPECT_FALSE(game.model.changeDue());
      } else {
        ASSERT_TRUE(game.model.changeDue());
        const auto taken = static_cast<double>(*game.model.changeDue() - start);
        const double share = wait * pace / 100.0;
        EXPECT_GE(taken, share * 0.9 - 1);
        EXPECT_LE(taken, share * 1.1);
        game.Settle();
      }
      EXPECT_EQ(game.model.screen(), change.shown);
      const std::string shown =
          std::string("screen ") + ScreenName(change.shown) + " t=" + std::to_string(game.model.now());
      EXPECT_NE(std::find(game.lines.begin(), game.lines.end(), shown), game.lines.end()) << shown;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(MapSizes, ChangeTimes, ::testing::Values(0, 3));

// The hero screen opened and closed `count` times: how long each opening took.
std::vector<std::uint64_t> HeroScreenTimes(std::uint64_t seed, int count) {
  PacedGame game(Paced(100, 0, seed));
  std::vector<std::uint64_t> times;
  for (int i = 0; i < count; ++i) {
    const std::uint64_t start = game.model.now();
    game.run.Key(kKeyEnter);
    game.Settle();
    times.push_back(game.model.now() - start);
    game.run.Key(kKeyEnter);
  }
  return times;
}

TEST(GamePace, TheJitterStaysWithinATenthAndFollowsTheSeed) {
  const std::vector<std::uint64_t> times = HeroScreenTimes(7, 400);
  const auto [shortest, longest] = std::minmax_element(times.begin(), times.end());
  EXPECT_GE(*shortest, 225u);
  EXPECT_LE(*longest, 275u);
  EXPECT_LT(*shortest, 230u) << "the jitter reaches down";
  EXPECT_GT(*longest, 270u) << "the jitter reaches up";
  EXPECT_EQ(HeroScreenTimes(7, 400), times);
  EXPECT_NE(HeroScreenTimes(8, 400), times);
}

TEST(GamePace, TheMapsWaterMovesEveryHundredMillisecondsWhenPaced) {
  const auto water = [](const GameModel& model) {
    std::vector<std::uint32_t> pixels;
    for (int y = kMapWater.top; y < kMapWater.bottom; ++y)
      for (int x = kMapWater.left; x < kMapWater.right; ++x) pixels.push_back(model.PixelAt(x, y));
    return pixels;
  };
  GameModel paced(Paced(30));
  paced.AdvanceTo(200);
  const auto first = water(paced);
  const std::uint64_t version = paced.version();
  paced.AdvanceTo(299);
  EXPECT_EQ(water(paced), first);
  EXPECT_EQ(paced.version(), version);
  paced.AdvanceTo(300);
  EXPECT_NE(water(paced), first);
  EXPECT_GT(paced.version(), version) << "the window repaints the step";
  EXPECT_NE(std::set<std::uint32_t>(first.begin(), first.end()).size(), 1u);

  GameModel instant;
  const auto still = water(instant);
  instant.AdvanceTo(5000);
  EXPECT_EQ(water(instant), still);
  EXPECT_EQ(std::set<std::uint32_t>(still.begin(), still.end()).size(), 1u)
      << "at pace 0 the map is as it always was";
}

TEST(GamePace, AMapSizeOutsideZeroToThreeIsRefused) {
  for (const int mapSize : {-1, 4}) EXPECT_THROW(GameModel{Paced(30, mapSize)}, std::invalid_argument);
}

// A hero whose only upgrade is Learning: the first offer of its next level-up.
ModelOptions LearningHero(Rules rules, unsigned pace) {
  ModelOptions options = Paced(pace);
  options.rules = rules;
  options.heroes = {{"Learner", 0x1234u, 1, {{kLearningSkill, 0}, {1, 2}}}};
  return options;
}

TEST(GameRules, UnderHotaLearningGivesAnotherLevelUpWithoutLearning) {
  struct Case {
    Rules rules;
    unsigned pace;
  };
  for (const Case& c : {Case{Rules::Plain, 0}, Case{Rules::Hota, 0}, Case{Rules::Hota, 30}}) {
    SCOPED_TRACE("hota " + std::to_string(c.rules == Rules::Hota) + " pace " + std::to_string(c.pace));
    PacedGame game(LearningHero(c.rules, c.pace));
    game.run.TypeLevelUpCode();
    game.Settle();
    ASSERT_EQ(game.model.offers().front(), (Skill{kLearningSkill, 1}));
    game.run.Choose('1');
    EXPECT_EQ(game.model.changeDue().has_value(), c.pace > 0) << "the second dialog takes its time";
    game.Settle();
    const Hero& hero = game.model.heroes()[0];
    EXPECT_EQ(hero.skills.front(), (Skill{kLearningSkill, 1}));
    if (c.rules == Rules::Plain) {
      EXPECT_EQ(game.model.screen(), Screen::Map);
      EXPECT_EQ(hero.level, 2);
      continue;
    }
    EXPECT_EQ(game.model.screen(), Screen::LevelUp);
    EXPECT_EQ(hero.level, 3);
    std::vector<Skill> withLearning;
    DrawOffers(hero, withLearning);
    ASSERT_EQ(withLearning.front(), (Skill{kLearningSkill, 2})) << "the dialog would offer it";
    ASSERT_EQ(game.model.offers().size(), 2u);
    for (const Skill& offer : game.model.offers()) EXPECT_NE(offer.number, kLearningSkill);
    EXPECT_EQ(std::count_if(game.lines.begin(), game.lines.end(),
                            [](const std::string& line) { return line.rfind("offers 0 ", 0) == 0; }),
              2)
        << "the second dialog logs its offers";

    game.run.Choose('2');
    game.Settle();
    EXPECT_EQ(game.model.screen(), Screen::Map) << "another skill ends the level-ups";
    EXPECT_EQ(game.model.heroes()[0].level, 3);
    EXPECT_EQ(game.model.lostKeys(), 0u);
  }
}

// Left out, a skill is neither learnt nor upgraded, and the rest are drawn as
// before: two offers while any two remain.
TEST(LevelUpOffersWithout, NeverOfferTheSkillLeftOut) {
  for (int level = 2; level < 200; ++level) {
    const Hero learner{"Learner", 0xABCDu, level, {{kLearningSkill, 0}, {3, 1}}};
    std::vector<Skill> offers;
    DrawOffers(learner, offers, kLearningSkill);
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0], (Skill{3, 2})) << "the only upgrade left";
    EXPECT_NE(offers[1].number, kLearningSkill);
    EXPECT_EQ(offers[1].level, 0);

    const Hero novice{"Novice", 0xABCDu, level, {{3, 2}}};
    DrawOffers(novice, offers, kLearningSkill);
    ASSERT_EQ(offers.size(), 2u);
    for (const Skill& offer : offers) EXPECT_NE(offer.number, kLearningSkill) << level;
    EXPECT_NE(offers[0].number, offers[1].number);
  }
}

}  // namespace
}  // namespace vetlomar::training
