/*
 * ScreenPixel works out one client pixel at a time from the shown state, with no frame buffer.
 * FullColourPixel hands the point to the hero screen, to the screen's dialog or, outside both, to
 * the map, and each painter tests layout rectangles in order, the first match giving the colour.
 * The one thing kept between calls is the icon table, built on first use and only read afterwards.
 * The 5-6-5 reduction comes last, whichever painter answered.
 */
#include "training/screen_drawing.h"

#include <array>

namespace vetlomar::training {
namespace {

constexpr std::uint32_t kOutside = 0xFFFFFFFFu;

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
constexpr std::uint32_t kWater = Rgb(32, 72, 160);
constexpr std::uint32_t kWave = Rgb(120, 168, 232);

// All 84 icons, drawn once: ScreenPixel reads them for every pixel of a cell.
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
  // Three levels per skill, in the gallery's order: skill 5 at level 2 gives 14. Number 0, as in a
  // default Skill, would index before the table.
  static int Index(int number, int level) { return (number - 1) * kLevelCount + level; }
  std::array<IconPixels, kSkillCount * kLevelCount> icons_;
};

const IconTable& Icons() {
  // A local static is initialised once even if threads arrive together, and the heap keeps the
  // table, some 650 KB, off the stack.
  static const auto* table = new IconTable;  // never destroyed: used until exit
  return *table;
}

std::uint32_t HeroScreenPixel(const ShownScreen& shown, int x, int y) {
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
  const std::vector<Skill>& skills = shown.heroes[shown.selectedHero].skills;
  // A hero with fewer than eight skills leaves the remaining cells as bare panel.
  if (cell >= skills.size()) return kHeroPanelFace;
  return Icons().Pixel(skills[cell], x - (column ? left1 : left0), dy % pitch);
}

std::uint32_t MapPixel(const ShownScreen& shown, int x, int y) {
  if (y >= kHeroBanner.top && y < kHeroBanner.bottom && x >= kHeroBanner.left) {
    const int dx = x - kHeroBanner.left;
    // Banners are 80 wide in steps of 90: x = 120 gives dx 100, banner 1, 10 pixels in. A
    // remainder of 80 or more is the gap, which falls through to the ground.
    const int banner = dx / kHeroBannerStep;
    if (banner < static_cast<int>(shown.heroes.size()) &&
        dx % kHeroBannerStep < kHeroBanner.right - kHeroBanner.left)
      return banner == shown.selectedHero ? kBannerSelected : kBanner;
  }
  // Adding 8 * 1024 keeps the sum positive for frames up to 1023 and, as a multiple of 8, leaves
  // the pattern in place; for the same reason the step from frame 1023 back to 0 shows no jump.
  if (shown.waterFrame >= 0 && kMapWater.Contains(x, y)) {
    // Slanting crests one pixel wide every eight, moving right one step a frame.
    return (x - kMapWater.left + (y - kMapWater.top) / 2 + 8 * 1024 - shown.waterFrame) % 8 == 0
               ? kWave
               : kWater;
  }
  if (shown.iconGallery && kGallery.Contains(x, y)) {
    // Contains keeps the index within 0 to 83. At (70, 320) both offsets are 50, so row 1, column
    // 1, index 15: skill 6 at level 0. Icons are 44 wide in a pitch of 46, so the point may still
    // lie in a gap.
    const int index = (y - kGallery.top) / 46 * kGalleryColumns + (x - kGallery.left) / 46;
    const Rect icon = GalleryIcon(index);
    if (icon.Contains(x, y)) {
      return Icons().Pixel(Skill{index / kLevelCount + 1, index % kLevelCount}, x - icon.left,
                           y - icon.top);
    }
  }
  return kMapGround;
}

std::uint32_t DialogPixel(const ShownScreen& shown, const Rect& dialog, int x, int y) {
  constexpr int kEdge = 3;
  if (x < dialog.left + kEdge || x >= dialog.right - kEdge || y < dialog.top + kEdge ||
      y >= dialog.bottom - kEdge)
    return kDialogEdge;
  if ((shown.screen == Screen::SaveDialog || shown.screen == Screen::CheatLine) &&
      kTextField.Contains(x, y))
    return kTextFieldFace;
  if (shown.screen == Screen::LevelUp) {
    const int offers = static_cast<int>(shown.offers.size());
    for (int offer = 0; offer < offers; ++offer) {
      const Rect icon = OfferIcon(offer, offers);
      // The icon is tested before its frame, whose rectangle covers the icon too and would
      // otherwise paint over it.
      if (icon.Contains(x, y))
        return shown.offerIcons ? Icons().Pixel(shown.offers[offer], x - icon.left, y - icon.top)
                                : kPickedFrame;
      const Rect frame{icon.left - 4, icon.top - 4, icon.right + 4, icon.bottom + 4};
      if (offer == shown.pickedOffer && frame.Contains(x, y)) return kPickedFrame;
    }
  }
  return kDialogFace;
}

std::uint32_t FullColourPixel(const ShownScreen& shown, int x, int y) {
  if (shown.screen == Screen::HeroScreen) return HeroScreenPixel(shown, x, y);
  // At the map DialogOf returns an empty rectangle, which contains no point, so control goes on to
  // MapPixel.
  if (const Rect dialog = DialogOf(shown.screen); dialog.Contains(x, y))
    return DialogPixel(shown, dialog, x, y);
  return MapPixel(shown, x, y);
}

}  // namespace

std::uint32_t ScreenPixel(const ShownScreen& shown, int x, int y) {
  if (x < 0 || y < 0 || x >= kClientWidth || y >= kClientHeight) return kOutside;
  const std::uint32_t color = FullColourPixel(shown, x, y);
  return shown.rgb565 ? To565(color) : color;
}

void PrepareScreenDrawing() { Icons(); }

}  // namespace vetlomar::training
