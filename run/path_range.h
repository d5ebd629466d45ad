// Which paths a run drives: all 2^N of them, or a range that the player gives
// on the command line (--paths FROM-TO) to share the work of one run between
// several machines; and, for a run that goes on where an earlier one was cut
// short, the path it starts at.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace vetlomar::run {

// Paths first to last, inclusive, by their index j.
struct PathRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  std::uint32_t Count() const { return last - first + 1; }
  friend bool operator==(const PathRange&, const PathRange&) = default;
};

// Every path of a run over `levelCount` level-ups.
PathRange AllPaths(int levelCount);

// The range's two bounds as the player wrote them, each a path number or a
// letter form: "512-1023", "LRRLLLLLLL-RRRRRRRRRR".
struct PathRangeText {
  std::string first;
  std::string last;
  friend bool operator==(const PathRangeText&, const PathRangeText&) = default;
};

// The form alone, before N is known; the error box's text when it is not
// FROM-TO with each bound a number or a word of L and R.
std::variant<PathRangeText, std::string> ParsePathRange(const std::string& text);

// The range for a run of `levelCount` level-ups; the error box's text when a
// letter form has another length, a number lies beyond the last path, or the
// range starts after it ends.
std::variant<PathRange, std::string> ResolvePathRange(const PathRangeText& text, int levelCount);

// What a run drives: the paths of `range` from `start` on, in order.
struct RunPlan {
  PathRange range;
  std::uint32_t start = 0;  // range.first, or where an earlier run was cut short
  // Fast mode: of every last pair only the path whose last choice is the
  // first offer is driven; its sibling follows from that path's last dialog.
  bool fast = false;
  // Watching: each wait of a path ends as soon as the game shows the screen
  // that comes next (run/watching_game.h), not after its fixed time.
  bool watch = false;
  bool Resumed() const { return start != range.first; }
};

}  // namespace vetlomar::run
