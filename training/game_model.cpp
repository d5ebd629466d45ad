#include "training/game_model.h"

#include <algorithm>
#include <utility>

#include "training/level_up_offers.h"

namespace vetlomar::training {
namespace {

constexpr std::size_t kMaxTextLength = 48;

bool IsLetter(unsigned key) { return key >= 'A' && key <= 'Z'; }

}  // namespace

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

GameModel::GameModel(ModelOptions options)
    : options_(std::move(options)),
      heroes_(options_.heroes.empty() ? StartingHeroes() : options_.heroes),
      loadedName_(options_.saveName) {
  text_.reserve(kMaxTextLength);
  offers_.reserve(2);
  saves_.push_back({options_.saveName, heroes_, 0});
  PrepareScreenDrawing();
}

void GameModel::KeyDown(unsigned virtualKey, bool control) {
  if (log) log("key " + std::to_string(virtualKey) + " ctrl=" + (control ? "1" : "0"));
  const bool plain = !control;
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

void GameModel::MouseDown() {
  if (log) log("mouse down");
}

void GameModel::MouseUp() {
  if (log) log("mouse up");
}

void GameModel::OnMapKey(unsigned key, bool control) {
  if (control) return;
  switch (key) {
    case 'S':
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
    if (pick < static_cast<int>(offers_.size()) && pick != picked_) {
      picked_ = pick;
      Changed();
    }
  } else if (!control && key == kKeyEnter) {
    TakePickedOffer();
    Show(Screen::Map);
  }
}

void GameModel::Show(Screen screen) {
  screen_ = screen;
  Changed();
}

void GameModel::OpenLoadDialog() {
  text_ = saves_.back().name;
  Show(Screen::LoadDialog);
}

void GameModel::Save() {
  SavedGame* slot = nullptr;
  for (auto it = saves_.begin(); it != saves_.end(); ++it) {
    if (it->name == text_) {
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
  selected_ = 0;
  loadedName_ = save.name;
  offers_.clear();
  Show(Screen::TurnNotice);
}

void GameModel::SubmitCheatLine() {
  if (text_ == kLevelUpCode) {
    Hero& hero = heroes_[selected_];
    ++hero.level;
    DrawOffers(hero, offers_);
    picked_ = 0;
    Show(Screen::LevelUp);
    if (log) {
      std::string line = "offers " + std::to_string(selected_);
      for (const Skill& offer : offers_)
        line += " " + std::to_string(offer.number) + ":" + std::to_string(offer.level);
      log(line);
    }
  } else {
    Show(Screen::Map);
  }
}

void GameModel::TakePickedOffer() {
  if (offers_.empty()) return;
  const Skill offer = offers_[picked_];
  std::vector<Skill>& skills = heroes_[selected_].skills;
  for (Skill& skill : skills) {
    if (skill.number == offer.number) {
      skill.level = offer.level;
      return;
    }
  }
  skills.push_back(offer);
}

Screen GameModel::screen() const { return screen_; }
const std::string& GameModel::textLine() const { return text_; }
const std::vector<Hero>& GameModel::heroes() const { return heroes_; }
int GameModel::selectedHero() const { return selected_; }
const std::vector<Skill>& GameModel::offers() const { return offers_; }
int GameModel::pickedOffer() const { return picked_; }
const std::vector<SavedGame>& GameModel::saves() const { return saves_; }
const std::string& GameModel::loadedSaveName() const { return loadedName_; }
std::uint64_t GameModel::version() const { return version_; }

std::uint32_t GameModel::PixelAt(int x, int y) const {
  return ScreenPixel({.screen = screen_, .heroes = heroes_, .selectedHero = selected_,
                      .offers = offers_, .pickedOffer = picked_,
                      .iconGallery = options_.iconGallery, .rgb565 = options_.rgb565,
                      .offerIcons = options_.offerIcons},
                     x, y);
}

}  // namespace vetlomar::training
