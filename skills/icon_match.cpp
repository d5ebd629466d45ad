/*
 * Compares an icon square from the screen with the icon files and says which one it shows.
 * Recognise first looks for a file whose inner square is equal in every bit, and only without one
 * ranks the files by their count of stray pixels. A ranked match must be near enough and clearly
 * ahead of the second best. FramedLikeAnIcon looks at the frame alone, for squares that matched no
 * file.
 */
#include "skills/icon_match.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "skills/condition_slots.h"

namespace vetlomar::skills {
namespace {

int Channel(game::ColorRef color, int shift) { return static_cast<int>((color >> shift) & 0xFFu); }

// One channel past the tolerance is enough. The top byte is not compared, so kInvalidColor counts
// as white here, unlike in CellEquals.
bool Strays(game::ColorRef a, game::ColorRef b) {
  for (const int shift : {0, 8, 16}) {
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > kChannelTolerance) return true;
  }
  return false;
}

// Index 180 is x = 4, y = 4, the first pixel inside.
constexpr bool InCell(std::size_t at) {
  const auto x = static_cast<int>(at % kIconSide);
  const auto y = static_cast<int>(at / kIconSide);
  return x >= kTemplateInset && y >= kTemplateInset && x < kTemplateInset + kTemplateSide &&
         y < kTemplateInset + kTemplateSide;
}

// The inner square of both equal in every bit, as a run's checks compare a
// cell with a template cut from the file.
bool CellEquals(std::span<const game::ColorRef> screen, std::span<const game::ColorRef> file) {
  for (int y = kTemplateInset; y < kTemplateInset + kTemplateSide; ++y) {
    const auto row = static_cast<std::size_t>(y) * kIconSide + kTemplateInset;
    if (!std::equal(screen.begin() + static_cast<std::ptrdiff_t>(row),
                    screen.begin() + static_cast<std::ptrdiff_t>(row + kTemplateSide),
                    file.begin() + static_cast<std::ptrdiff_t>(row)))
      return false;
  }
  return true;
}

// No file strays less than this and still matters: it can be neither the
// icon nor within the margin of one.
constexpr int kFarCap = kMostStrayPixels + kClearMargin;

// The stray count of an exact match can be above 0, since it takes in the frame, which CellEquals
// skips.
CellMatch ExactMatch(std::span<const game::ColorRef> screen, const IconFiles& files) {
  CellMatch match;
  for (int index = 0; index < kIconCount; ++index) {
    const auto& file = files.icons[static_cast<std::size_t>(index)];
    if (!file || !CellEquals(screen, *file)) continue;
    if (match.icon < 0) {
      match = {Recognition::Exact, index, StrayPixels(screen, *file), -1, 0};
    } else {
      // Two files with the same template: a run cannot tell them apart either.
      match.kind = Recognition::TooClose;
      match.runnerUp = index;
      match.runnerUpStray = StrayPixels(screen, *file);
      return match;
    }
  }
  return match;
}

CellMatch NearestMatch(std::span<const game::ColorRef> screen, const IconFiles& files) {
  CellMatch match;
  constexpr int kFar = std::numeric_limits<int>::max();
  match.stray = kFar;
  match.runnerUpStray = kFar;
  for (int index = 0; index < kIconCount; ++index) {
    const auto& file = files.icons[static_cast<std::size_t>(index)];
    if (!file) continue;
    // A count cut off at kFarCap + 1 cannot change the verdict: against a best of at most
    // kMostStrayPixels it still leaves more than kClearMargin between them.
    const int stray = StrayPixels(screen, *file, kFarCap);
    if (stray < match.stray) {
      // The former best becomes the runner-up. Strays of 30, 10 and 20 in turn end with 10 as best
      // and 20 as runner-up.
      match.runnerUp = match.icon;
      match.runnerUpStray = match.stray;
      match.icon = index;
      match.stray = stray;
    } else if (stray < match.runnerUpStray) {
      match.runnerUp = index;
      match.runnerUpStray = stray;
    }
  }
  if (match.icon < 0 || match.stray > kMostStrayPixels) {
    match.kind = Recognition::NoIcon;
  } else if (match.runnerUp >= 0 && match.runnerUpStray - match.stray < kClearMargin) {
    match.kind = Recognition::TooClose;
  } else {
    match.kind = Recognition::Near;
  }
  return match;
}

}  // namespace

int StrayPixels(std::span<const game::ColorRef> screen, std::span<const game::ColorRef> file,
                int cap) {
  int stray = 0;
  // Counts up to cap are exact; anything beyond comes back as cap + 1. Both spans must hold
  // kIconPixels colours.
  for (std::size_t i = 0; i < kIconPixels && stray <= cap; ++i) stray += Strays(screen[i], file[i]);
  return stray;
}

// Two files with equal templates also end here as TooClose, without a ranking.
CellMatch Recognise(std::span<const game::ColorRef> screen, const IconFiles& files) {
  if (CellMatch exact = ExactMatch(screen, files); exact.icon >= 0) return exact;
  return NearestMatch(screen, files);
}

// Counts strays in the 640 frame pixels only (44 x 44 less 36 x 36), against the same limit as a
// whole icon. One fitting file is enough; with no file loaded the answer is false.
bool FramedLikeAnIcon(std::span<const game::ColorRef> screen, const IconFiles& files) {
  for (const auto& file : files.icons) {
    if (!file) continue;
    int stray = 0;
    for (std::size_t i = 0; i < kIconPixels && stray <= kMostStrayPixels; ++i)
      stray += !InCell(i) && Strays(screen[i], (*file)[i]);
    if (stray <= kMostStrayPixels) return true;
  }
  return false;
}

}  // namespace vetlomar::skills
