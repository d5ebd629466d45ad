// The training game's model: a small stand-in for the real game that reacts to
// exactly the keys and clicks a run sends, and shows the selected hero's skills
// in the eight skill cells. Portable: the training game's window and the
// simulated desktop of the native tests both drive this one model.
//
// Keys, by screen (any key not listed changes nothing; clicks never change
// anything). Keys the run sends plainly must come without Control, letters
// typed into a text line must come with Control, exactly as a run sends them:
//   Map:        S opens the save dialog holding the loaded save's name; L opens
//               the load dialog; H selects the next hero (after the last comes
//               the first); Tab opens the cheat line; Enter opens the hero screen.
//   SaveDialog: Control+letter appends the upper-case letter (Ctrl+C,H,I,T turn
//               "Training" into "TrainingCHIT"); Enter saves the whole game under
//               that name as the newest save.
//   SaveNotice, TurnNotice: Enter closes.
//   LoadDialog: Enter loads the newest save and selects the first hero.
//   CheatLine:  Control+letter appends the upper-case letter; Enter closes the
//               line, and on kLevelUpCode the selected hero gains one level.
//   LevelUp:    1 or 2, with or without Control, picks an offer that exists;
//               Enter takes the picked one (the first unless 2 was pressed).
//   HeroScreen: Enter closes; L opens the load dialog.
// Escape, with or without Control, closes whatever shows over the map as the
// game's own key does: a dialog or the cheat line without acting on it (no
// save, no load, no level-up), the level-up dialog without taking an offer
// (the hero keeps the level), a notice, the hero screen. On the map it does
// nothing.
//
// A taken offer raises its skill in place, and a new skill takes the next free
// cell; the offers themselves follow the rules of level_up_offers.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "training/game_state.h"
#include "training/screen_drawing.h"  // the layout and the icons by which PixelAt is read

namespace vetlomar::training {

// The level-up cheat code and the key codes below are the game's, stated here
// a second time on purpose: the utility's own copies (run/run_driver.h,
// run/input.h) must agree with the game, and a wrong constant shared by both
// would agree with itself.
//
// The level-up cheat code: typed into the text line that Tab opens.
inline constexpr const char* kLevelUpCode = "NWCNEO";

// Virtual-key codes the model knows besides letters and digits.
inline constexpr unsigned kKeyTab = 9;
inline constexpr unsigned kKeyEnter = 13;
inline constexpr unsigned kKeyControl = 17;
inline constexpr unsigned kKeyEscape = 27;

struct SavedGame {
  std::string name;
  std::vector<Hero> heroes{};
  int selectedHero = 0;
  friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

struct ModelOptions {
  std::string saveName = "Training";
  bool rgb565 = false;  // draw the icons as a 16-bit 5-6-5 display shows them
  bool iconGallery = false;  // the map shows all 84 icons, see GalleryIcon
  // Off: the level-up dialog shows its offers without their icons, as a
  // dialog of another look would, where no icon file names anything.
  bool offerIcons = true;
  // The heroes of the new game; none: StartingHeroes(). Each has at least
  // one skill, at most kMaxSkills, and hero 0 is selected.
  std::vector<Hero> heroes{};
};

class GameModel {
 public:
  explicit GameModel(ModelOptions options = {});

  // One key-down as the window receives it; `control` is Control's state.
  void KeyDown(unsigned virtualKey, bool control);
  // WM_LBUTTONDOWN / WM_LBUTTONUP at client (0, 0).
  void MouseDown();
  void MouseUp();

  Screen screen() const;
  const std::string& textLine() const;  // the save name or the cheat line; at the
                                        // load dialog the newest save's name
  const std::vector<Hero>& heroes() const;
  int selectedHero() const;
  const std::vector<Skill>& offers() const;  // at the LevelUp screen: 0 to 2 offers
  int pickedOffer() const;                   // 0 or 1
  const std::vector<SavedGame>& saves() const;  // oldest first; the loaded one at start
  const std::string& loadedSaveName() const;

  // Increases with every change of what the window shows.
  std::uint64_t version() const;

  // The colour (Win32 COLORREF) of one client-area pixel as the window shows it,
  // texts aside (the training game draws those with the window system, never
  // over a skill cell). Outside the client area: 0xFFFFFFFF.
  std::uint32_t PixelAt(int x, int y) const;

  // Called with one line for every key and click received, for the hero's
  // skills each time the hero screen opens (hero = index 0 to 7, skills in
  // cell order), and for the offers each time the level-up dialog opens:
  //   "key <vk> ctrl=<0|1>", "mouse down", "mouse up",
  //   "skills <hero> <number>:<level> <number>:<level> ...",
  //   "offers <hero> <number>:<level> ..." (none, one or two)
  std::function<void(const std::string&)> log;

 private:
  void OnMapKey(unsigned key, bool control);
  void OnTextKey(unsigned key, bool control);
  void OnLevelUpKey(unsigned key, bool control);
  void Show(Screen screen);
  void OpenLoadDialog();
  void Save();
  void LoadNewest();
  void SubmitCheatLine();
  void TakePickedOffer();
  void Changed() { ++version_; }

  ModelOptions options_;
  Screen screen_ = Screen::Map;
  std::string text_;
  std::vector<Hero> heroes_;
  int selected_ = 0;
  std::vector<Skill> offers_;
  int picked_ = 0;
  std::vector<SavedGame> saves_;
  std::string loadedName_;
  std::uint64_t version_ = 0;
};

// The heroes of a new training game, in the order H cycles through them.
std::vector<Hero> StartingHeroes();

}  // namespace vetlomar::training
