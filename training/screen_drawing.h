// The training game's pixels: each screen as the window shows it, texts aside
// (the window system draws those, never over a skill cell): the map with its
// hero banners and its gallery of icons, the dialogs with the offered icons of
// a level-up, and the hero screen's eight skill cells. Also the client area's
// layout, which the window's texts follow.
#pragma once

#include <cstdint>
#include <vector>

#include "training/game_state.h"
#include "training/icon_art.h"

namespace vetlomar::training {

inline constexpr int kClientWidth = 800;
inline constexpr int kClientHeight = 600;

// Client-area layout, shared by these pixels and the window's texts.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  constexpr bool Contains(int x, int y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
};

inline constexpr int kCellSize = 36;

// The top left pixel of skill cell 1 to 8 (4 x column + row + 1). The places
// are the game's, stated a second time on purpose: the utility's own copy
// (skills/cell_checks.h) must agree with the game, and a wrong place shared by
// both would agree with itself.
constexpr Rect SkillCell(int cellNumber) {
  const int column = (cellNumber - 1) / 4;
  const int row = (cellNumber - 1) % 4;
  const int x = 86 + 143 * column;
  const int y = 287 + 48 * row;
  return {x, y, x + kCellSize, y + kCellSize};
}

inline constexpr Rect kDialog{200, 90, 600, 270};          // every other dialog and notice
inline constexpr Rect kTextField{230, 160, 570, 186};      // save name, cheat line
inline constexpr Rect kHeroPanel{70, 200, 730, 490};       // hero screen, under the cells
inline constexpr Rect kHeroBanner{20, 20, 100, 60};        // map: banner 0; the next 90 further right
inline constexpr int kHeroBannerStep = 90;

// The level-up dialog where the game draws it, with its offers' icons centred
// on the points a player clicks, a lone offer midway between them. Stated
// here a second time on purpose, as the cells are: the utility's own copy
// (run/offer_reading.h) must agree with the game.
inline constexpr Rect kLevelUpDialog{205, 65, 205 + 385, 65 + 470};
inline constexpr int kOfferClickY = 413;
inline constexpr int kOfferClickX[2] = {351, 449};
// The 44 by 44 icon of offer 0 or 1 of a dialog that shows `offers` of them.
constexpr Rect OfferIcon(int offer, int offers = 2) {
  const int centre = offers == 1 ? (kOfferClickX[0] + kOfferClickX[1]) / 2 : kOfferClickX[offer];
  const int x = centre - kIconSize / 2;
  const int y = kOfferClickY - kIconSize / 2;
  return {x, y, x + kIconSize, y + kIconSize};
}
// The dialog a screen shows; nothing at the map and the hero screen.
constexpr Rect DialogOf(Screen screen) {
  if (screen == Screen::Map || screen == Screen::HeroScreen) return {};
  return screen == Screen::LevelUp ? kLevelUpDialog : kDialog;
}

// A patch of water on the map, clear of the banners, the texts, the gallery
// and every dialog, whose waves move one step every 100 ms at pace > 0.
inline constexpr Rect kMapWater{690, 470, 770, 530};

// The map's gallery of icons: icon i (skill i / 3 + 1 at level i % 3) in
// rows of 14 from the top left.
inline constexpr int kGalleryColumns = 14;
inline constexpr Rect kGallery{20, 270, 20 + 46 * kGalleryColumns, 270 + 46 * 6};  // under the texts
constexpr Rect GalleryIcon(int index) {
  const int x = kGallery.left + 46 * (index % kGalleryColumns);
  const int y = kGallery.top + 46 * (index / kGalleryColumns);
  return {x, y, x + kIconSize, y + kIconSize};
}

// What the window shows at one moment: the model's state as the drawing reads
// it, made for each pixel read, so it holds the model's own vectors by reference.
struct ShownScreen {
  Screen screen;
  const std::vector<Hero>& heroes;
  int selectedHero;                  // an index into heroes
  const std::vector<Skill>& offers;  // at the LevelUp screen: 0 to 2 offers
  int pickedOffer;                   // 0 or 1
  bool iconGallery;                  // the map shows all 84 icons, see GalleryIcon
  bool rgb565;                       // the icons as a 16-bit 5-6-5 display shows them
  bool offerIcons = true;            // the level-up dialog's offers show their icons
  int waterFrame = -1;               // the water's step, 0 to 1023; -1: no water
};

// The colour (Win32 COLORREF) of one client-area pixel of `shown`. Outside the
// client area: 0xFFFFFFFF.
std::uint32_t ScreenPixel(const ShownScreen& shown, int x, int y);

// Draws the 84 icons the screens show, once for the process: a model calls it
// when it is made, so that no pixel read pays for the drawing.
void PrepareScreenDrawing();

}  // namespace vetlomar::training
