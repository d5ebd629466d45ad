/*
 * Turns each stage of a run into key presses, clicks and waits, naming most stages to the watching
 * game through Step. The run driver calls StoreCheatSave once, then for each path Reload,
 * SelectHero, the level-ups and the hero screen's three calls. run/run_cost.cpp adds up the same
 * waits by hand, so a wait or click changed here must change there too.
 */
#include "run/path_keys.h"

#include "run/input.h"
#include "run/run_driver.h"

namespace vetlomar::run {

// Milliseconds, growing with the map size index: at s = 2 the two save waits, the settling, the
// load and the map take 1000, 450, 550, 800 and 2300.
unsigned SaveDialogWait(int s) { return 100u * static_cast<unsigned>(s) + 800u; }
unsigned SaveConfirmWait(int s) { return 100u * static_cast<unsigned>(s) + 250u; }
unsigned SaveSettleWait(int s) { return 150u * static_cast<unsigned>(s) + 250u; }
unsigned LoadWait(int s) { return 100u * static_cast<unsigned>(s) + 600u; }
unsigned MapWait(int s) { return 500u * static_cast<unsigned>(s) + 1300u; }
unsigned CheatWait(int h) { return 10u * static_cast<unsigned>(h) + 50u; }

namespace {

// Virtual-key codes of letters and digits equal their uppercase ASCII codes; a lowercase 's' would
// be F4.
constexpr std::uint8_t Key(char c) { return static_cast<std::uint8_t>(c); }

constexpr int kHandBackStep = 10;
constexpr int kHandBackLimit = 1000;

}  // namespace

void PathKeys::StoreCheatSave() {
  game_.Step(PathStep::CheatSave);
  game_.SetForeground(window_);
  PressKey(game_, Key('S'), 0);
  Wait(game_, SaveDialogWait(settings_.MapSizeIndex()));
  for (const char letter : {'C', 'H', 'I', 'T'}) PressCtrlKey(game_, Key(letter), 0);
  PressKeyAndClick(game_, window_, kKeyEnter, 0);
  Wait(game_, SaveConfirmWait(settings_.MapSizeIndex()));
  PressKeyAndClick(game_, window_, kKeyEnter, 0);
  Wait(game_, SaveSettleWait(settings_.MapSizeIndex()));
  Wait(game_, 500);
}

void PathKeys::Reload() {
  game_.Step(PathStep::Reload);
  Wait(game_, 250);
  PressKeyAndClick(game_, window_, kKeyEnter, 0);
  Wait(game_, 250);
  PressKey(game_, Key('L'), 0);
  Wait(game_, 250);
  PressKeyAndClick(game_, window_, kKeyEnter, 0);
  // The save is loading: whatever screen the path began at, from here on
  // every path shows the same.
  game_.SameFromHere();
  Wait(game_, LoadWait(settings_.MapSizeIndex()));
  PressCtrlKey(game_, Key('S'), 0);
  ClickAtOrigin(game_, window_);
  Wait(game_, 900);
  PressKeyAndClick(game_, window_, kKeyEnter, 0);
  Wait(game_, MapWait(settings_.MapSizeIndex()));
}

void PathKeys::SelectHero() {
  // The hero index is the number of presses, so index 0 sends none.
  for (int i = 0, h = settings_.HeroIndex(); i < h; ++i) PressKey(game_, Key('H'), 0);
}

void PathKeys::TypeLevelUpCode() {
  game_.Step(PathStep::LevelUpCode);
  PressKeyAndClick(game_, window_, kKeyTab, 0);
  for (const char* letter = kLevelUpCode; *letter != '\0'; ++letter) {
    PressCtrlKey(game_, Key(*letter), 0);
    Wait(game_, 25);
  }
  PressKeyAndClick(game_, window_, kKeyEnter, 0);
}

// Without `run::` the name would find this member, which takes no argument.
void PathKeys::CheatWait() { Wait(game_, run::CheatWait(settings_.HeroIndex())); }

void PathKeys::Choose(bool firstSkill) {
  game_.Step(PathStep::Choice);
  PressCtrlKey(game_, firstSkill ? Key('1') : Key('2'), 0);
  PressKeyAndClick(game_, window_, kKeyEnter, 0);
}

void PathKeys::SettleBeforeHeroScreen() {
  game_.Step(PathStep::HeroScreen);
  Wait(game_, 250);
}

void PathKeys::OpenHeroScreen() { PressKeyAndClick(game_, window_, kKeyEnter, 0); }

void PathKeys::SettleOnHeroScreen() { Wait(game_, 250); }

void PathKeys::HandForegroundBack() {
  game_.SetForeground(window_);
  // At most 100 polls of 10 ms; running out is not reported, so the caller must check the
  // foreground itself.
  for (int waited = 0; waited < kHandBackLimit && game_.Foreground() != window_;
       waited += kHandBackStep) {
    Wait(game_, kHandBackStep);
  }
}

}  // namespace vetlomar::run
