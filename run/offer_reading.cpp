#include "run/offer_reading.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "skills/icon_match.h"

namespace vetlomar::run {
namespace {

constexpr int kHalf = skills::kIconSide / 2;
// The area read: from the left offer's frame to the right one's, with the
// search's margin all round.
constexpr int kAreaLeft = kOfferClickX[0] - kHalf - kOfferSearch;
constexpr int kAreaTop = kOfferClickY - kHalf - kOfferSearch;
constexpr int kAreaWidth = kOfferClickX[1] + kHalf + kOfferSearch - kAreaLeft;
constexpr int kAreaHeight = skills::kIconSide + 2 * kOfferSearch;
constexpr int kSide = 2 * kOfferSearch + 1;

struct Shift {
  int dx = 0, dy = 0;
};

// The shifts around the expected corner, nearest first, so that a dialog
// drawn where it is expected is named at the first try.
std::array<Shift, kSide * kSide> ShiftsNearestFirst() {
  std::array<Shift, kSide * kSide> shifts{};
  std::size_t at = 0;
  for (int dy = -kOfferSearch; dy <= kOfferSearch; ++dy)
    for (int dx = -kOfferSearch; dx <= kOfferSearch; ++dx) shifts[at++] = {dx, dy};
  std::stable_sort(shifts.begin(), shifts.end(), [](Shift a, Shift b) {
    return std::abs(a.dx) + std::abs(a.dy) < std::abs(b.dx) + std::abs(b.dy);
  });
  return shifts;
}

// The icon the frame centred on `centreX` shows, looked for at each shift;
// kOfferNotNamed when none names it anywhere.
int NameAt(const std::vector<game::ColorRef>& area, int centreX, const skills::IconFiles& icons) {
  static const auto kShifts = ShiftsNearestFirst();
  skills::IconImage square(skills::kIconPixels);
  for (const Shift shift : kShifts) {
    const int left = centreX - kHalf + shift.dx - kAreaLeft;
    const int top = kOfferSearch + shift.dy;
    for (int y = 0; y < skills::kIconSide; ++y) {
      const auto row = area.begin() + static_cast<std::ptrdiff_t>((top + y) * kAreaWidth + left);
      std::copy(row, row + skills::kIconSide,
                square.begin() + static_cast<std::ptrdiff_t>(y * skills::kIconSide));
    }
    const skills::CellMatch match = skills::Recognise(square, icons);
    if (match.Named()) return match.icon;
  }
  return kOfferNotNamed;
}

}  // namespace

DialogOffers ReadDialogOffers(game::GamePort& port, game::DcHandle dc, game::ScreenOffset offset,
                              const skills::IconFiles& icons) {
  const std::vector<game::ColorRef> area =
      port.ReadPixels(dc, kAreaLeft + offset.x, kAreaTop + offset.y, kAreaWidth, kAreaHeight);
  if (area.size() != static_cast<std::size_t>(kAreaWidth) * kAreaHeight) return {};
  DialogOffers offers{NameAt(area, kOfferClickX[0], icons), NameAt(area, kOfferClickX[1], icons)};
  if (!offers.AnyNamed()) offers.first = NameAt(area, (kOfferClickX[0] + kOfferClickX[1]) / 2, icons);
  // One side named and the other not: an offer whose icon no file names, or
  // a dialog half drawn. Taken for a lone offer it would name the wrong
  // choice; it is a dialog not read.
  else if (offers.first == kOfferNotNamed || offers.second == kOfferNotNamed) return {};
  return offers;
}

}  // namespace vetlomar::run
