// The keys of a run and their waits, as the game is driven by them: the cheat
// save, the reload that opens each path, the hero selection, a level-up's
// cheat code and choice, and the Enter that shows the hero screen. Which key
// comes when is here; how one key is pressed is the input primitives'.
#pragma once

#include <cstdint>

#include "game/game_port.h"
#include "run/run_services.h"
#include "run/watching_game.h"

namespace vetlomar::run {

class PathKeys {
 public:
  // `window` is read at each key: the run finds the window again before
  // every level-up.
  PathKeys(WatchingGame& game, RunSettingsSource& settings, const game::WindowHandle& window)
      : game_(game), settings_(settings), window_(window) {}

  void StoreCheatSave();
  // From the screen the last path left to the map of the cheat save.
  void Reload();
  void SelectHero();
  // Tab, the cheat code's letters and Enter.
  void TypeLevelUpCode();
  void CheatWait();
  // Ctrl+1 for the first offer, Ctrl+2 for the second, then Enter. A
  // watching run may find another dialog shown at once
  // (WatchingGame::DialogAgain), which the next choice answers.
  void Choose(bool firstSkill);
  // The wait before the closing Enter, and the one after it.
  void SettleBeforeHeroScreen();
  void OpenHeroScreen();
  void SettleOnHeroScreen();

  // Gives the foreground back to the game after a box of ours took it. The
  // window system hands it over when the game's own thread takes the
  // activation, a moment after the call returns, so the guard that follows
  // waits for that, briefly; it still fails if the game never comes back.
  void HandForegroundBack();

 private:
  WatchingGame& game_;
  RunSettingsSource& settings_;
  const game::WindowHandle& window_;
};

}  // namespace vetlomar::run
