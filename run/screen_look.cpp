/*
 * Reads the game screen as a sparse grid of colours and judges by counting differing points which
 * screen it shows. ReadLook makes a Look, Learned narrows it to its steady points, and Shows
 * weighs two Differing counts against each other.
 */
#include "run/screen_look.h"

#include <algorithm>
#include <utility>

namespace vetlomar::run {

Look LookOf(std::vector<game::ColorRef> points) {
  Look look;
  // Sized before the move below, which leaves `points` without its contents.
  look.kept.assign(points.size(), true);
  look.points = std::move(points);
  return look;
}

// A point already left out of either look stays out, so learning again only narrows the look.
Look Learned(const Look& first, const Look& second) {
  if (first.points.size() != second.points.size()) return {};
  Look look = first;
  for (std::size_t i = 0; i < look.points.size(); ++i)
    look.kept[i] = first.kept[i] && second.kept[i] && first.points[i] == second.points[i];
  return look;
}

std::size_t Differing(const Look& a, const Look& b) {
  // Looks of unequal size count as differing in every point of the larger, so an empty `before`
  // sets the widest margin in Shows.
  if (a.points.size() != b.points.size()) return std::max(a.points.size(), b.points.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.points.size(); ++i)
    if (a.kept[i] && b.kept[i] && a.points[i] != b.points[i]) ++differing;
  return differing;
}

bool Shows(const Look& seen, const Look& target, const Look& before) {
  if (seen.points.size() != target.points.size()) return false;
  // With 400 points between `before` and `target`, 99 differing points still pass and 100 do not.
  // If `before` equals `target`, the strict comparison is never true.
  return Differing(seen, target) * 4 < Differing(before, target);
}

std::optional<Look> ReadLook(game::GamePort& port, game::DcHandle dc, game::WindowSize client,
                             game::ScreenOffset offset) {
  const int width = std::min(game::kGameClientSize.width, client.width - offset.x);
  const int height = std::min(game::kGameClientSize.height, client.height - offset.y);
  if (width <= 0 || height <= 0) return std::nullopt;
  const std::vector<game::ColorRef> area = port.ReadPixels(dc, offset.x, offset.y, width, height);
  // The indexing below relies on a full width by height block.
  if (area.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return std::nullopt;
  const game::ColorRef bits = port.KeptColorBits(dc);
  std::vector<game::ColorRef> points;
  points.reserve(static_cast<std::size_t>((width / kLookStep + 1) * (height / kLookStep + 1)));
  // Starting half a step in, an 800 by 600 area gives x and y from 5, so 80 by 60 points.
  for (int y = kLookStep / 2; y < height; y += kLookStep)
    for (int x = kLookStep / 2; x < width; x += kLookStep)
      points.push_back(area[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)] &
                       bits);
  return LookOf(std::move(points));
}

}  // namespace vetlomar::run
