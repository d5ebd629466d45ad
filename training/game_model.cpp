#include "training/game_model.h"

#include <algorithm>
#include <utility>

#include "training/level_up_offers.h"

namespace vetlomar::training {
namespace {

constexpr std::uint32_t kOutside = 0xFFFFFFFFu;
constexpr std::size_t kMaxTextLength = 48;

// Every colour below is one that a 5-6-5 display shows unchanged, so only the
// icons look different in 16-bit mode.
constexpr std::uint32_t Rgb(unsigned r, unsigned g, unsigned b) {
  return To565(r | g << 8 | b << 16);
}
constexpr std::uint32_t kMapGround = Rgb(56, 112, 48);
constexpr std::uint32_t kBanner = Rgb(136, 32, 32);
constexpr std::uint32_t kBannerSelected = Rgb(232, 200, 64);
constexpr std::uint32_t kDialogFace = Rgb(72, 56, 40);
constexpr std::uint32_t kDialogEdge = Rgb(216, 176, 96);
constexpr std::uint32_t kTextFieldFace = Rgb(24, 16, 8);
constexpr std::uint32_t kPickedFrame = Rgb(248, 236, 120);
constexpr std::uint32_t kHeroGround = Rgb(40, 32, 56);
constexpr std::uint32_t kHeroPanelFace = Rgb(88, 64, 40);

// All 84 icons, drawn once: PixelAt reads them for every pixel of a cell.
class IconTable {
 public:
  IconTable() {
    for (int number = 1; number <= kSkillCount; ++number)
      for (int level = 0; level < kLevelCount; ++level) icons_[Index(number, level)] = SkillIcon(number, level);
  }
  std::uint32_t Pixel(const Skill& skill, int x, int y) const {
    return icons_[Index(skill.number, skill.level)][y * kIconSize + x];
  }

 private:
  static int Index(int number, int level) { return (number - 1) * kLevelCount + level; }
  std::array<IconPixels, kSkillCount * kLevelCount> icons_;
};

const IconTable& Icons() {
  static const auto* table = new IconTable;  // never destroyed: used until exit
  return *table;
}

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
  Icons();
}

void GameModel::KeyDown(unsigned virtualKey, bool control) {
  if (log) log("key " + std::to_string(virtualKey) + " ctrl=" + (control ? "1" : "0"));
  const bool plain = !control;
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
  if (x < 0 || y < 0 || x >= kClientWidth || y >= kClientHeight) return kOutside;
  const std::uint32_t color = ScreenPixel(x, y);
  return options_.rgb565 ? To565(color) : color;
}

std::uint32_t GameModel::ScreenPixel(int x, int y) const {
  if (screen_ == Screen::HeroScreen) return HeroScreenPixel(x, y);
  if (screen_ != Screen::Map && kDialog.Contains(x, y)) return DialogPixel(x, y);
  return MapPixel(x, y);
}

std::uint32_t GameModel::HeroScreenPixel(int x, int y) const {
  if (!kHeroPanel.Contains(x, y)) return kHeroGround;
  // The icon of cell n covers its cell and a 4-pixel frame around it.
  const int left0 = SkillCell(1).left - kIconBorder;
  const int left1 = SkillCell(5).left - kIconBorder;
  int column;
  if (x >= left0 && x < left0 + kIconSize) {
    column = 0;
  } else if (x >= left1 && x < left1 + kIconSize) {
    column = 1;
  } else {
    return kHeroPanelFace;
  }
  const int top0 = SkillCell(1).top - kIconBorder;
  const int pitch = SkillCell(2).top - SkillCell(1).top;
  const int dy = y - top0;
  if (dy < 0 || dy >= 4 * pitch || dy % pitch >= kIconSize) return kHeroPanelFace;
  const std::size_t cell = static_cast<std::size_t>(column * 4 + dy / pitch);
  const std::vector<Skill>& skills = heroes_[selected_].skills;
  if (cell >= skills.size()) return kHeroPanelFace;
  return Icons().Pixel(skills[cell], x - (column ? left1 : left0), dy % pitch);
}

std::uint32_t GameModel::MapPixel(int x, int y) const {
  if (y >= kHeroBanner.top && y < kHeroBanner.bottom && x >= kHeroBanner.left) {
    const int dx = x - kHeroBanner.left;
    const int banner = dx / kHeroBannerStep;
    if (banner < static_cast<int>(heroes_.size()) &&
        dx % kHeroBannerStep < kHeroBanner.right - kHeroBanner.left)
      return banner == selected_ ? kBannerSelected : kBanner;
  }
  if (options_.iconGallery && kGallery.Contains(x, y)) {
    const int index = (y - kGallery.top) / 46 * kGalleryColumns + (x - kGallery.left) / 46;
    const Rect icon = GalleryIcon(index);
    if (icon.Contains(x, y)) {
      return Icons().Pixel(Skill{index / kLevelCount + 1, index % kLevelCount}, x - icon.left,
                           y - icon.top);
    }
  }
  return kMapGround;
}

std::uint32_t GameModel::DialogPixel(int x, int y) const {
  constexpr int kEdge = 3;
  if (x < kDialog.left + kEdge || x >= kDialog.right - kEdge || y < kDialog.top + kEdge ||
      y >= kDialog.bottom - kEdge)
    return kDialogEdge;
  if ((screen_ == Screen::SaveDialog || screen_ == Screen::CheatLine) && kTextField.Contains(x, y))
    return kTextFieldFace;
  if (screen_ == Screen::LevelUp) {
    for (int offer = 0; offer < static_cast<int>(offers_.size()); ++offer) {
      const Rect icon = OfferIcon(offer);
      if (icon.Contains(x, y)) return Icons().Pixel(offers_[offer], x - icon.left, y - icon.top);
      const Rect frame{icon.left - 4, icon.top - 4, icon.right + 4, icon.bottom + 4};
      if (offer == picked_ && frame.Contains(x, y)) return kPickedFrame;
    }
  }
  return kDialogFace;
}

}  // namespace vetlomar::training
