/*
 * Plays the game as a set of screens moved by keys and by a clock that the caller advances. A key
 * either acts at once or, when its screen change takes time, is parked as the one pending change,
 * which AdvanceTo carries out when it falls due. Keys and clicks that come in between are counted
 * as lost. With pace 0 nothing is ever pending and the water stands still, so the clock alters
 * nothing on the screen.
 */
#include "training/game_model.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "training/game_waits.h"
#include "training/level_up_offers.h"

namespace vetlomar::training {
namespace {

// Typing stops at this length, and the constructor reserves it, so typed letters do not make the
// text line allocate.
constexpr std::size_t kMaxTextLength = 48;

// The map's water takes one step this often.
constexpr std::uint64_t kWaterStep = 100;

// Virtual key codes of letters equal their capital ASCII codes, which lets OnTextKey store the key
// as a character.
bool IsLetter(unsigned key) { return key >= 'A' && key <= 'Z'; }

// splitmix64, as the offers draw theirs.
std::uint64_t NextDraw(std::uint64_t& state) {
  // The state moves on with each draw, so one seed and the same sequence of timed changes give the
  // same jitter.
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

const ModelOptions& Checked(const ModelOptions& options) {
  if (options.mapSize < 0 || options.mapSize > kMaxMapSize)
    throw std::invalid_argument("the map size is " + std::to_string(options.mapSize) +
                                ", not 0 to 3");
  return options;
}

}  // namespace

const char* ScreenName(Screen screen) {
  switch (screen) {
    case Screen::Map: return "Map";
    case Screen::SaveDialog: return "SaveDialog";
    case Screen::SaveNotice: return "SaveNotice";
    case Screen::LoadDialog: return "LoadDialog";
    case Screen::TurnNotice: return "TurnNotice";
    case Screen::CheatLine: return "CheatLine";
    case Screen::LevelUp: return "LevelUp";
    case Screen::HeroScreen: return "HeroScreen";
  }
  return "?";
}

std::vector<Hero> StartingHeroes() {
  return {
      {"Arvel", 0x5D1C0A31u, 3, {{23, 1}, {8, 0}}},
      {"Brisa", 0x0BADC0DEu, 1, {{16, 0}}},
      {"Corvin", 0x7F4A7C15u, 5, {{13, 2}, {9, 0}}},
      {"Dalia", 0x31415926u, 2, {{1, 1}, {4, 0}}},
      {"Eskil", 0x27182818u, 4, {{24, 0}, {20, 1}}},
      {"Fenna", 0x16180339u, 6, {{28, 2}}},
      {"Gorm", 0x69696969u, 2, {{11, 0}, {21, 2}}},
      {"Hilde", 0x0C0FFEE5u, 1, {{19, 1}, {22, 0}}},
  };
}

// The other members here are built from options_, so options_ must be declared before them in the
// class: members are initialised in order of declaration, not in the order of this list.
GameModel::GameModel(ModelOptions options)
    : options_(Checked(options)),
      heroes_(options_.heroes.empty() ? StartingHeroes() : options_.heroes),
      loadedName_(options_.saveName),
      jitter_(options_.seed) {
  text_.reserve(kMaxTextLength);
  offers_.reserve(2);
  // The list starts with one save and none is ever removed, so saves_.back() is valid for the load
  // dialog even before the first save.
  saves_.push_back({options_.saveName, heroes_, 0});
  PrepareScreenDrawing();
}

void GameModel::AdvanceTo(std::uint64_t milliseconds) {
  if (milliseconds < now_) return;
  const int frame = WaterFrame();
  // A completed change may start the next one (the HotA rules' second dialog).
  while (change_ && change_->due <= milliseconds) {
    // Copied and cleared before it acts: the due time is still needed below, and a change begun by
    // the action would be wiped by a later reset.
    const Change change = *change_;
    change_.reset();
    // The action happens at its due time, not at the caller's: with a change due at 250,
    // AdvanceTo(1000) logs the new screen with t=250.
    now_ = change.due;
    if (change.extraLevelUp) {
      LevelUp(kLearningSkill);
    } else {
      Act(change.key, change.control);
    }
  }
  now_ = milliseconds;
  if (WaterFrame() != frame) ++version_;  // the water alone
}

void GameModel::KeyDown(unsigned virtualKey, bool control) {
  // Built only for a log: a very long run keeps none.
  const auto line = [&] { return "key " + std::to_string(virtualKey) + " ctrl=" + (control ? "1" : "0"); };
  if (change_) {
    ++lostKeys_;
    if (log) log("lost " + line());
    return;
  }
  // Logged before the key acts, so a log listener that asks for screen() sees the screen the key
  // was pressed on. RunInMode relies on this to tell which dialog an Enter belongs to.
  if (log) log(line());
  if (const unsigned wait = WaitFor(virtualKey, control); wait > 0 && options_.pace > 0) {
    Begin({.key = virtualKey, .control = control}, wait);
    return;
  }
  Act(virtualKey, control);
}

// Gives a wait only to keys that the handlers act on in the same screen; a wait for an ignored key
// would lose the keys after it for nothing. A new timed key has to be added both here and in its
// handler.
unsigned GameModel::WaitFor(unsigned key, bool control) const {
  if (control) return 0;
  const int s = options_.mapSize;
  switch (screen_) {
    case Screen::Map:
      if (key == 'S') return SaveDialogWait(s);
      if (key == 'L') return kLoadDialogWait;
      if (key == kKeyEnter) return kHeroScreenWait;
      return 0;
    case Screen::SaveDialog:
      return key == kKeyEnter ? SaveConfirmWait(s) : 0;
    case Screen::LoadDialog:
      // Loading and drawing the map count as one change, so the load dialog stays up until both
      // waits are over.
      return key == kKeyEnter ? LoadWait(s) + MapWait(s) : 0;
    case Screen::CheatLine:
      // Any other text closes the cheat line at once.
      return key == kKeyEnter && text_ == kLevelUpCode ? CheatWait(selected_) : 0;
    case Screen::HeroScreen:
      return key == 'L' ? kLoadDialogWait : 0;
    default:
      return 0;
  }
}

void GameModel::Begin(Change change, unsigned wait) {
  // P % of the wait, times 0.9 to 1.1.
  const std::uint64_t permille = 900 + NextDraw(jitter_) % 201;
  change.due = now_ + std::uint64_t{wait} * options_.pace * permille / 100000;
  change_ = change;
}

int GameModel::WaterFrame() const {
  // At 250 ms this is frame 2; the count starts over after 102400 ms. The constant -1 at pace 0
  // keeps AdvanceTo from seeing a new frame.
  return options_.pace > 0 ? static_cast<int>(now_ / kWaterStep % 1024) : -1;
}

void GameModel::Act(unsigned virtualKey, bool control) {
  const bool plain = !control;
  // Escape works with or without Control. Leaving a level-up this way takes no skill, though the
  // level is already counted.
  if (virtualKey == kKeyEscape) {
    if (screen_ != Screen::Map) Show(Screen::Map);
    return;
  }
  switch (screen_) {
    case Screen::Map:
      OnMapKey(virtualKey, control);
      break;
    case Screen::SaveDialog:
    case Screen::CheatLine:
      OnTextKey(virtualKey, control);
      break;
    case Screen::SaveNotice:
    case Screen::TurnNotice:
      if (plain && virtualKey == kKeyEnter) Show(Screen::Map);
      break;
    case Screen::LoadDialog:
      if (plain && virtualKey == kKeyEnter) LoadNewest();
      break;
    case Screen::LevelUp:
      OnLevelUpKey(virtualKey, control);
      break;
    case Screen::HeroScreen:
      if (plain && virtualKey == kKeyEnter) Show(Screen::Map);
      if (plain && virtualKey == 'L') OpenLoadDialog();
      break;
  }
}

// Clicks change nothing in the game; they are only logged or counted. Press and release count
// apart, so a click wholly inside a change adds two.
void GameModel::MouseDown() {
  if (change_) {
    ++lostClicks_;
    if (log) log("lost mouse down");
  } else if (log) {
    log("mouse down");
  }
}

void GameModel::MouseUp() {
  if (change_) {
    ++lostClicks_;
    if (log) log("lost mouse up");
  } else if (log) {
    log("mouse up");
  }
}

void GameModel::OnMapKey(unsigned key, bool control) {
  if (control) return;
  switch (key) {
    case 'S':
      // Typed letters are appended to the loaded save's name; Enter without typing overwrites that
      // save.
      text_ = loadedName_;
      Show(Screen::SaveDialog);
      break;
    case 'L':
      OpenLoadDialog();
      break;
    case 'H':
      selected_ = (selected_ + 1) % static_cast<int>(heroes_.size());
      Changed();
      break;
    case kKeyTab:
      text_.clear();
      Show(Screen::CheatLine);
      break;
    case kKeyEnter:
      Show(Screen::HeroScreen);
      if (log) {
        std::string line = "skills " + std::to_string(selected_);
        for (const Skill& skill : heroes_[selected_].skills)
          line += " " + std::to_string(skill.number) + ":" + std::to_string(skill.level);
        log(line);
      }
      break;
    default:
      break;
  }
}

void GameModel::OnTextKey(unsigned key, bool control) {
  // Letters are typed with Control held; plain ones are ignored.
  if (control && IsLetter(key)) {
    if (text_.size() < kMaxTextLength) {
      text_.push_back(static_cast<char>(key));
      Changed();
    }
  } else if (!control && key == kKeyEnter) {
    if (screen_ == Screen::SaveDialog) {
      Save();
    } else {
      SubmitCheatLine();
    }
  }
}

void GameModel::OnLevelUpKey(unsigned key, bool control) {
  if (key == '1' || key == '2') {
    const int pick = static_cast<int>(key - '1');
    // With a single offer the key 2 does nothing, which keeps picked_ inside the list.
    if (pick < static_cast<int>(offers_.size()) && pick != picked_) {
      picked_ = pick;
      Changed();
    }
  } else if (!control && key == kKeyEnter) {
    // TakePickedOffer must stay the left operand: it stores the skill, and behind the rules test
    // it would be skipped under the plain rules.
    if (!TakePickedOffer() || options_.rules != Rules::Hota) {
      Show(Screen::Map);
    } else if (options_.pace > 0) {
      // The level-up screen stays up during this wait, and keys pressed then are lost.
      Begin({.extraLevelUp = true}, CheatWait(selected_));
    } else {
      LevelUp(kLearningSkill);
    }
  }
}

void GameModel::Show(Screen screen) {
  screen_ = screen;
  Changed();
  if (options_.pace > 0 && log)
    log(std::string("screen ") + ScreenName(screen) + " t=" + std::to_string(now_));
}

void GameModel::OpenLoadDialog() {
  text_ = saves_.back().name;
  Show(Screen::LoadDialog);
}

void GameModel::Save() {
  SavedGame* slot = nullptr;
  for (auto it = saves_.begin(); it != saves_.end(); ++it) {
    if (it->name == text_) {
      // Saving A over A, B, C leaves B, C, A, so the last entry is always the newest, as the load
      // dialog and LoadNewest expect.
      std::rotate(it, it + 1, saves_.end());  // an overwritten save becomes the newest
      slot = &saves_.back();
      break;
    }
  }
  if (!slot) slot = &saves_.emplace_back();
  slot->name = text_;
  slot->heroes = heroes_;
  slot->selectedHero = selected_;
  Show(Screen::SaveNotice);
}

void GameModel::LoadNewest() {
  const SavedGame& save = saves_.back();
  heroes_ = save.heroes;  // assigns in place: no allocation once the sizes match
  // A load selects the first hero whichever was selected at the save, so the hero at index 3 takes
  // three presses of H.
  selected_ = 0;
  loadedName_ = save.name;
  offers_.clear();
  Show(Screen::TurnNotice);
}

void GameModel::SubmitCheatLine() {
  if (text_ == kLevelUpCode) {
    // Skills are numbered from 1, so 0 leaves none out.
    LevelUp(0);
  } else {
    Show(Screen::Map);
  }
}

// The selected hero gains a level and is offered skills other than `without`.
void GameModel::LevelUp(int without) {
  Hero& hero = heroes_[selected_];
  // Raised first, so DrawOffers is given the hero at the new level.
  ++hero.level;
  DrawOffers(hero, offers_, without);
  picked_ = 0;
  // Shown before the offers are logged, so a listener that gets the "offers" line already finds
  // the LevelUp screen.
  Show(Screen::LevelUp);
  if (log) {
    std::string line = "offers " + std::to_string(selected_);
    for (const Skill& offer : offers_)
      line += " " + std::to_string(offer.number) + ":" + std::to_string(offer.level);
    log(line);
  }
}

bool GameModel::TakePickedOffer() {
  if (offers_.empty()) return false;
  const Skill offer = offers_[picked_];
  std::vector<Skill>& skills = heroes_[selected_].skills;
  const auto known = std::find_if(skills.begin(), skills.end(),
                                  [&](const Skill& skill) { return skill.number == offer.number; });
  // A known skill keeps its place and a new one goes to the end: with 23:1 and 8:0, taking 8:1
  // gives 23:1 8:1, and taking 5:0 gives 23:1 8:0 5:0. Watched runs compare the skills cell by
  // cell in this order.
  if (known != skills.end()) {
    known->level = offer.level;
  } else {
    skills.push_back(offer);
  }
  return offer.number == kLearningSkill;
}

Screen GameModel::screen() const { return screen_; }
const std::string& GameModel::textLine() const { return text_; }
// A reference to the live list, which later keys alter; a caller that wants the skills of one
// moment has to copy them.
const std::vector<Hero>& GameModel::heroes() const { return heroes_; }
int GameModel::selectedHero() const { return selected_; }
const std::vector<Skill>& GameModel::offers() const { return offers_; }
int GameModel::pickedOffer() const { return picked_; }
const std::vector<SavedGame>& GameModel::saves() const { return saves_; }
const std::string& GameModel::loadedSaveName() const { return loadedName_; }
std::uint64_t GameModel::version() const { return version_; }
std::uint64_t GameModel::now() const { return now_; }
// Advancing exactly to this time is enough to complete the change.
std::optional<std::uint64_t> GameModel::changeDue() const {
  return change_ ? std::optional(change_->due) : std::nullopt;
}
std::uint64_t GameModel::lostKeys() const { return lostKeys_; }
std::uint64_t GameModel::lostClicks() const { return lostClicks_; }

std::uint32_t GameModel::PixelAt(int x, int y) const {
  // Each pixel is worked out from the state as it is now. The text line is not passed on, so typed
  // letters do not reach the picture from here.
  return ScreenPixel({.screen = screen_, .heroes = heroes_, .selectedHero = selected_,
                      .offers = offers_, .pickedOffer = picked_,
                      .iconGallery = options_.iconGallery, .rgb565 = options_.rgb565,
                      .offerIcons = options_.offerIcons, .waterFrame = WaterFrame()},
                     x, y);
}

}  // namespace vetlomar::training
