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
// cell; the offers themselves follow the rules of level_up_offers.h. Under
// the HotA rules, taking Learning raises the hero one more level at once and
// shows another level-up dialog, in which Learning is not offered.
//
// Time: at pace 0 every change of screen is instant. At pace P the host gives
// the model its clock (AdvanceTo), and a key that changes the screen starts a
// change that takes P % of the run's fixed wait for it (game_waits.h), with a
// jitter of up to 10 % either way drawn from the seed: S's save dialog, the
// save's notice, L's load dialog, the load itself (the load and map waits
// together), the level-up dialog (the cheat wait of the selected hero), its
// second dialog under HotA, and the hero screen. Until the change completes
// the window still shows the screen before it, and keys and clicks that
// arrive meanwhile are lost, as the real game loses them; a change completes
// at its due time, and later keys act on the new screen. The other changes
// (closing a notice, the cheat line, a taken offer) are instant.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

enum class Rules {
  Plain,  // the game as it ships
  Hota,   // the HotA rules: Learning gives one more level at once
};

// The level-up skill that the HotA rules treat apart: Learning.
inline constexpr int kLearningSkill = 22;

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
  // How fast the game changes its screen, in percent of the run's fixed wait
  // for each change; 0: at once (and then the clock is never read).
  unsigned pace = 0;
  int mapSize = 0;  // 0 to 3, as the run's map size index: longer waits
  std::uint64_t seed = 0;  // of the changes' jitter
  Rules rules = Rules::Plain;
};

// "Map", "SaveDialog", ... as Screen names them; the log's screen lines use it.
const char* ScreenName(Screen screen);

class GameModel {
 public:
  // Throws std::invalid_argument for a map size outside 0 to 3.
  explicit GameModel(ModelOptions options = {});

  // The host's clock, in milliseconds, never going back: keys and clicks
  // arrive at the time last given, and a change of screen due by then
  // completes, at its due time. At pace 0 nothing depends on it.
  void AdvanceTo(std::uint64_t milliseconds);
  std::uint64_t now() const;
  // When the change of screen under way completes; none: no change under way.
  std::optional<std::uint64_t> changeDue() const;
  // Keys (Control included) and mouse messages lost during changes of screen.
  std::uint64_t lostKeys() const;
  std::uint64_t lostClicks() const;  // each mouse down and each mouse up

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

  // Increases with every change of what the window shows; at pace > 0 also
  // with every step of the map's water.
  std::uint64_t version() const;
  // Increases with every change of what the window shows but the water's
  // steps: while it stays, only kMapWater needs drawing again.
  std::uint64_t screenVersion() const { return screenVersion_; }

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
  // and, at pace > 0 only, for every key and click lost and every screen as
  // it shows (t: the model's clock):
  //   "lost key <vk> ctrl=<0|1>", "lost mouse down", "lost mouse up",
  //   "screen <ScreenName> t=<ms>"
  std::function<void(const std::string&)> log;

 private:
  // A change of screen under way: the key that started it acts when it is
  // due, or the second level-up dialog of the HotA rules shows.
  struct Change {
    std::uint64_t due = 0;
    unsigned key = 0;
    bool control = false;
    bool extraLevelUp = false;
  };

  void Act(unsigned key, bool control);
  // The run's wait for the change of screen that this key starts here; 0: none.
  unsigned WaitFor(unsigned key, bool control) const;
  void Begin(Change change, unsigned wait);
  int WaterFrame() const;
  void OnMapKey(unsigned key, bool control);
  void OnTextKey(unsigned key, bool control);
  void OnLevelUpKey(unsigned key, bool control);
  void Show(Screen screen);
  void OpenLoadDialog();
  void Save();
  void LoadNewest();
  void SubmitCheatLine();
  void LevelUp(int without);
  bool TakePickedOffer();  // whether it was Learning
  void Changed() {
    ++version_;
    ++screenVersion_;
  }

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
  std::uint64_t screenVersion_ = 0;
  std::uint64_t now_ = 0;
  std::optional<Change> change_;
  std::uint64_t jitter_;  // the state of the jitter's generator
  std::uint64_t lostKeys_ = 0;
  std::uint64_t lostClicks_ = 0;
};

// The heroes of a new training game, in the order H cycles through them.
std::vector<Hero> StartingHeroes();

}  // namespace vetlomar::training
