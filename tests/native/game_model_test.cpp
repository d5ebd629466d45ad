/*
 * Drives the training game's model with the keys and clicks of a run and checks what it shows and
 * stores. RunSequences sends the input, and the tests then read the model's screen, heroes,
 * offers, saves, version and log. The models here are built with the default options, under which
 * a change of screen is instant, so a test can check the screen right after the key. The version
 * stands for what is visible: a key that does nothing must leave it alone, and a visible change
 * must raise it.
 */
#include "training/game_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/game_model_fixtures.h"

namespace vetlomar::training {
namespace {

using testing::ExpectCellPlain;
using testing::ExpectIconInCell;
using testing::RunSequences;

// Works out what a hero's skills should be after an offer is taken. A known skill is raised where
// it stands and a new one goes to the end, because the order decides the cells on the hero screen.
// With 23:1 8:0 as number:level, taking 8:1 gives 23:1 8:1, and taking 5:0 gives 23:1 8:0 5:0.
std::vector<Skill> WithOfferTaken(std::vector<Skill> skills, const Skill& offer) {
  for (Skill& skill : skills) {
    if (skill.number == offer.number) {
      skill.level = offer.level;
      return skills;
    }
  }
  skills.push_back(offer);
  return skills;
}

// GoogleTest builds a new fixture for each test, so saves and level-ups do not carry over. The
// model is declared before the sequences because they are constructed from it.
class TrainingGameModel : public ::testing::Test {
 protected:
  GameModel model;
  RunSequences run{model};
};

TEST_F(TrainingGameModel, CheatSaveStoresTheWholeGameUnderTheTypedName) {
  run.Key('H');  // a hero other than the first, so the save has to record it
  run.Key('S');
  EXPECT_EQ(model.screen(), Screen::SaveDialog);
  EXPECT_EQ(model.textLine(), "Training");
  // Letters reach the name only with Control held; a plain letter does nothing in this dialog.
  // They are added to the name already there instead of replacing it.
  for (const char letter : std::string("CHIT")) run.CtrlKey(static_cast<unsigned>(letter));
  EXPECT_EQ(model.textLine(), "TrainingCHIT");
  run.KeyAndClick(kKeyEnter);
  EXPECT_EQ(model.screen(), Screen::SaveNotice);
  run.KeyAndClick(kKeyEnter);
  EXPECT_EQ(model.screen(), Screen::Map);

  // A new game already holds one save, so the typed name adds a second. The 1 expected in it is
  // the selected hero, counted from 0, after the single H above.
  ASSERT_EQ(model.saves().size(), 2u);
  EXPECT_EQ(model.saves().front().name, "Training");
  EXPECT_EQ(model.saves().back(), (SavedGame{"TrainingCHIT", StartingHeroes(), 1}));
}

TEST_F(TrainingGameModel, ReloadReturnsToTheCheatSaveWithTheFirstHeroSelected) {
  run.CheatSave();
  // Kept as a copy, since the path below changes the model's own heroes.
  const std::vector<Hero> saved = model.heroes();

  run.Path(2, "0101");
  // Without this the comparison after the load would also pass if the path had changed nothing.
  EXPECT_NE(model.heroes(), saved);
  run.KeyAndClick(kKeyEnter);  // from the hero screen, as the next path starts
  run.Key('L');
  EXPECT_EQ(model.screen(), Screen::LoadDialog);
  // The dialog comes up with the cheat save's name already in place, so Enter alone loads it.
  EXPECT_EQ(model.textLine(), "TrainingCHIT");
  run.KeyAndClick(kKeyEnter);
  EXPECT_EQ(model.screen(), Screen::TurnNotice);
  // Neither Control+S nor a click closes the turn notice; it takes the Enter below to reach the
  // map.
  run.CtrlKey('S');
  run.Click();
  EXPECT_EQ(model.screen(), Screen::TurnNotice);
  run.KeyAndClick(kKeyEnter);

  EXPECT_EQ(model.screen(), Screen::Map);
  EXPECT_EQ(model.heroes(), saved);
  // The path was played with hero 2, so 0 shows that the load reset the selection.
  EXPECT_EQ(model.selectedHero(), 0);
  EXPECT_EQ(model.loadedSaveName(), "TrainingCHIT");
}

TEST_F(TrainingGameModel, APathLeavesTheChosenSkillsOnTheHeroScreen) {
  run.CheatSave();
  for (const int hero : {0, 5, 7}) {
    for (const std::string bits : {"000", "101", "0110011"}) {
      SCOPED_TRACE("hero " + std::to_string(hero) + " path " + bits);
      const std::vector<std::vector<Skill>> offersSeen = run.Path(hero, bits);

      // Starts from the starting skills on each pass, though the same hero has just played other
      // paths. This holds only if a path begins by going back to the save.
      std::vector<Skill> expected = StartingHeroes()[hero].skills;
      // A 0 takes the first offer and a 1 the second, so 101 takes second, first, second. A
      // missing second offer makes at() throw instead of reading past the end.
      for (std::size_t k = 0; k < bits.size(); ++k)
        expected = WithOfferTaken(expected, offersSeen[k].at(bits[k] == '0' ? 0 : 1));
      ASSERT_EQ(model.screen(), Screen::HeroScreen);
      EXPECT_EQ(model.selectedHero(), hero);
      EXPECT_EQ(model.heroes()[hero].skills, expected);
      EXPECT_EQ(model.heroes()[hero].level,
                StartingHeroes()[hero].level + static_cast<int>(bits.size()));
      // Cells count from 1 and the skills from 0: cell 1 shows expected[0]. Cells past the last
      // skill must be plain, which catches icons left over from a longer path.
      for (int cell = 1; cell <= kMaxSkills; ++cell) {
        if (cell <= static_cast<int>(expected.size())) {
          ExpectIconInCell(model, cell, expected[cell - 1], false);
        } else {
          ExpectCellPlain(model, cell);
        }
      }
    }
  }
}

TEST_F(TrainingGameModel, AReloadGivesTheSameOffersForTheSameSkills) {
  run.CheatSave();
  const auto first = run.Path(3, "0110");
  const auto again = run.Path(3, "0110");
  EXPECT_EQ(again, first);
  const std::vector<Skill> skills = model.heroes()[3].skills;
  // 0110 and 0111 part only at the last choice, and offers are drawn before the choice is made, so
  // even the fourth offers must agree.
  const auto other = run.Path(3, "0111");
  EXPECT_EQ(other[0], first[0]);
  EXPECT_EQ(other[3], first[3]) << "the first three choices were the same";

  // And the offers really depend on the choices before them.
  std::set<std::vector<Skill>> lastOffers;
  // The added 0 brings on a fourth level-up, whose offers follow from the three choices before it.
  // One set for all eight beginnings would mean that the choices do not matter.
  for (const std::string bits : {"000", "001", "010", "011", "100", "101", "110", "111"})
    lastOffers.insert(run.Path(3, bits + "0").back());
  EXPECT_GT(lastOffers.size(), 1u);
}

TEST_F(TrainingGameModel, HeroKeyCyclesThroughAllHeroes) {
  run.SelectHero(7);
  EXPECT_EQ(model.selectedHero(), 7);
  // Hero 7 is the last, so one more H wraps round to hero 0.
  run.Key('H');
  EXPECT_EQ(model.selectedHero(), 0);
  std::set<std::string> names;
  for (const Hero& hero : model.heroes()) names.insert(hero.name);
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kHeroCount));
}

TEST_F(TrainingGameModel, AnyOtherCheatTextOnlyClosesTheLine) {
  run.KeyAndClick(kKeyTab);
  for (const char letter : std::string("NWCNE")) run.CtrlKey(static_cast<unsigned>(letter));
  run.KeyAndClick(kKeyEnter);
  EXPECT_EQ(model.screen(), Screen::Map);
  EXPECT_EQ(model.heroes(), StartingHeroes());
}

// Through the model: learn whatever is new, then upgrade until nothing is left.
TEST_F(TrainingGameModel, LevelUpsRunOutOfOffersAtEightExpertSkills) {
  bool sawSingleOffer = false;
  int levelUps = 0;
  // The bound only keeps the test from running forever should the offers never end. The loop is
  // left by the break, with the empty level-up still on screen and not counted in levelUps.
  for (; levelUps < 40; ++levelUps) {
    run.TypeLevelUpCode();
    ASSERT_EQ(model.screen(), Screen::LevelUp);
    const std::vector<Skill> offers = model.offers();
    if (offers.empty()) break;
    // Level 0 marks a skill the hero does not have yet. Taking those first fills the eight places,
    // after which only upgrades can be offered.
    const bool secondIsNew = offers.size() == 2 && offers[1].level == 0;
    if (offers.size() == 1) {
      sawSingleOffer = true;
      const std::uint64_t before = model.version();
      run.CtrlKey('2');  // there is no second offer to pick
      EXPECT_EQ(model.pickedOffer(), 0);
      EXPECT_EQ(model.version(), before);
    }
    const std::vector<Skill> skills = model.heroes()[0].skills;
    run.Choose(secondIsNew ? '2' : '1');
    EXPECT_EQ(model.heroes()[0].skills, WithOfferTaken(skills, offers[secondIsNew ? 1 : 0]));
  }
  const Hero& hero = model.heroes()[0];
  ASSERT_EQ(hero.skills.size(), static_cast<std::size_t>(kMaxSkills));
  for (const Skill& skill : hero.skills) EXPECT_EQ(skill.level, 2);
  EXPECT_TRUE(sawSingleOffer);
  // Hero 0 starts with 23:1 8:0, which is three steps of the 24 that eight skills at level 2 need.
  // That leaves 21 level-ups with an offer, and the empty one makes 22.
  EXPECT_EQ(hero.level, StartingHeroes()[0].level + levelUps + 1) << "the empty level-up counts";

  run.KeyAndClick(kKeyEnter);
  EXPECT_EQ(model.screen(), Screen::Map);
  EXPECT_EQ(model.heroes()[0].skills, hero.skills);
}

TEST_F(TrainingGameModel, PlainPicksWorkAsWellAsControlPicks) {
  run.TypeLevelUpCode();
  const std::vector<Skill> offers = model.offers();
  run.Key('2');
  EXPECT_EQ(model.pickedOffer(), 1);
  run.Key('1');
  EXPECT_EQ(model.pickedOffer(), 0);
  // The first offer is picked when the dialog opens, so ending on the second shows that Enter
  // takes the pick and not the default.
  run.Key('2');
  run.Key(kKeyEnter);
  EXPECT_EQ(model.heroes()[0].skills, WithOfferTaken(StartingHeroes()[0].skills, offers[1]));
}

// A key that must do nothing on the screen that setUp leads to. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits and underscores.
struct IdleKeyCase {
  const char* name;
  std::function<void(RunSequences&)> setUp;
  unsigned key;
  bool control;
};

class IdleKey : public ::testing::TestWithParam<IdleKeyCase> {};

TEST_P(IdleKey, ChangesNothing) {
  GameModel model;
  RunSequences run(model);
  GetParam().setUp(run);
  const GameModel before = model;
  // Sent straight to the model, because CtrlKey would send the Control key as well and the case is
  // about a single key.
  model.KeyDown(GetParam().key, GetParam().control);
  EXPECT_EQ(model.version(), before.version());
  EXPECT_EQ(model.screen(), before.screen());
  EXPECT_EQ(model.textLine(), before.textLine());
  EXPECT_EQ(model.heroes(), before.heroes());
  EXPECT_EQ(model.selectedHero(), before.selectedHero());
  EXPECT_EQ(model.offers(), before.offers());
  EXPECT_EQ(model.pickedOffer(), before.pickedOffer());
  EXPECT_EQ(model.saves(), before.saves());
}

// A new model opens on the map, so there is nothing to press.
void AtMap(RunSequences&) {}
void AtSaveDialog(RunSequences& run) { run.Key('S'); }
// Works without saving first, as a new game has a save to load.
void AtTurnNotice(RunSequences& run) {
  run.Key('L');
  run.Key(kKeyEnter);
}
void AtCheatLine(RunSequences& run) { run.Key(kKeyTab); }
void AtLevelUp(RunSequences& run) { run.TypeLevelUpCode(); }
void AtHeroScreen(RunSequences& run) { run.Key(kKeyEnter); }

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleKey,
    ::testing::Values(
        IdleKeyCase{"ControlS_AtTurnNotice", AtTurnNotice, 'S', true},
        IdleKeyCase{"Control_AtTurnNotice", AtTurnNotice, kKeyControl, true},
        IdleKeyCase{"Control_OnMap", AtMap, kKeyControl, true},
        IdleKeyCase{"ControlS_OnMap", AtMap, 'S', true},
        IdleKeyCase{"ControlH_OnMap", AtMap, 'H', true},
        IdleKeyCase{"Digit_OnMap", AtMap, '1', true},
        IdleKeyCase{"PlainLetter_InSaveDialog", AtSaveDialog, 'C', false},
        IdleKeyCase{"ControlEnter_InSaveDialog", AtSaveDialog, kKeyEnter, true},
        IdleKeyCase{"Tab_InCheatLine", AtCheatLine, kKeyTab, false},
        IdleKeyCase{"Digit_InCheatLine", AtCheatLine, '1', true},
        IdleKeyCase{"H_OnHeroScreen", AtHeroScreen, 'H', false},
        IdleKeyCase{"S_OnHeroScreen", AtHeroScreen, 'S', false},
        IdleKeyCase{"Tab_OnHeroScreen", AtHeroScreen, kKeyTab, false},
        IdleKeyCase{"PickAgain_AtLevelUp", AtLevelUp, '1', true},
        IdleKeyCase{"Three_AtLevelUp", AtLevelUp, '3', true},
        IdleKeyCase{"L_AtLevelUp", AtLevelUp, 'L', false},
        IdleKeyCase{"L_AtTurnNotice", AtTurnNotice, 'L', false},
        IdleKeyCase{"Escape_OnMap", AtMap, kKeyEscape, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Escape, Control held or not, closes whatever shows over the map and acts
// on none of it: the save name typed, the load, the level-up code typed, the
// offer picked (the hero keeps the level that the dialog came with).
TEST_F(TrainingGameModel, EscapeClosesEveryScreenOverTheMapActingOnNothing) {
  const auto typedSaveName = [](RunSequences& run) {
    run.Key('S');
    for (const char letter : {'C', 'H', 'I', 'T'}) run.CtrlKey(static_cast<unsigned>(letter));
  };
  const auto loadDialog = [](RunSequences& run) { run.Key('L'); };
  const auto typedCode = [](RunSequences& run) {
    run.KeyAndClick(kKeyTab);
    for (const char* letter = kLevelUpCode; *letter; ++letter)
      run.CtrlKey(static_cast<unsigned>(*letter));
  };
  // Picks the offer that is not the default, so that the skills would show it if Escape took it.
  const auto pickedSecond = [](RunSequences& run) {
    run.TypeLevelUpCode();
    run.Key('2');
  };
  const std::function<void(RunSequences&)> setUps[] = {
      typedSaveName, loadDialog, AtTurnNotice, typedCode, pickedSecond, AtHeroScreen};
  for (const auto& setUp : setUps) {
    for (const bool control : {false, true}) {
      GameModel fresh;
      std::vector<std::string> log;
      fresh.log = [&log](const std::string& line) { log.push_back(line); };
      RunSequences on(fresh);
      on.Key('H');  // a load would select the first hero again
      setUp(on);
      SCOPED_TRACE(static_cast<int>(fresh.screen()));
      ASSERT_NE(fresh.screen(), Screen::Map);
      // Copied after the set-up, so the load behind the turn notice and the level gained with the
      // dialog are already in it and must survive Escape.
      const GameModel before = fresh;
      fresh.KeyDown(kKeyEscape, control);
      // The key is logged although it only closes the screen, and closing it adds no line of its
      // own.
      EXPECT_EQ(log.back(), std::string("key 27 ctrl=") + (control ? "1" : "0"));
      EXPECT_EQ(fresh.screen(), Screen::Map);
      EXPECT_EQ(fresh.heroes(), before.heroes());
      EXPECT_EQ(fresh.selectedHero(), before.selectedHero());
      EXPECT_EQ(fresh.saves(), before.saves());
      EXPECT_EQ(fresh.loadedSaveName(), before.loadedSaveName());
    }
  }
}

TEST_F(TrainingGameModel, ClicksChangeNothingOnAnyScreen) {
  for (const auto setUp : {AtMap, AtSaveDialog, AtTurnNotice, AtCheatLine, AtLevelUp, AtHeroScreen}) {
    GameModel fresh;
    RunSequences freshRun(fresh);
    setUp(freshRun);
    const std::uint64_t version = fresh.version();
    const Screen screen = fresh.screen();
    freshRun.Click();
    EXPECT_EQ(fresh.version(), version);
    EXPECT_EQ(fresh.screen(), screen);
  }
}

TEST_F(TrainingGameModel, EveryVisibleChangeRaisesTheVersion) {
  std::uint64_t last = model.version();
  // Moves the mark forward after each check, so a step is measured against the one before it and
  // cannot pass on an earlier rise.
  auto expectRaised = [&](const char* what) {
    EXPECT_GT(model.version(), last) << what;
    last = model.version();
  };
  run.Key('S'), expectRaised("save dialog");
  run.CtrlKey('C'), expectRaised("letter typed");
  run.Key(kKeyEnter), expectRaised("saved");
  run.Key(kKeyEnter), expectRaised("notice closed");
  run.Key('H'), expectRaised("next hero");
  run.TypeLevelUpCode(), expectRaised("level-up");
  run.Key('2'), expectRaised("second offer picked");
  run.Key(kKeyEnter), expectRaised("offer taken");
  run.Key(kKeyEnter), expectRaised("hero screen");
}

TEST_F(TrainingGameModel, LogsEveryKeyAndClickAndTheSkillsOnTheHeroScreen) {
  std::vector<std::string> lines;
  model.log = [&](const std::string& line) { lines.push_back(line); };
  run.CtrlKey('S');
  run.KeyAndClick(kKeyEnter);
  run.Key(kKeyEnter);
  run.Key('H');
  run.Key(kKeyEnter);
  // Control+S does nothing on the map but is still logged, as 17 for Control and 83 for S. The
  // skills line, hero and then number:level pairs, comes when Enter opens the hero screen, ahead
  // of the click, and not when Enter closes it.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "key 17 ctrl=1", "key 83 ctrl=1", "key 13 ctrl=0", "skills 0 23:1 8:0",
                       "mouse down", "mouse up", "key 13 ctrl=0", "key 72 ctrl=0",
                       "key 13 ctrl=0", "skills 1 16:0"}));
}

}  // namespace
}  // namespace vetlomar::training
