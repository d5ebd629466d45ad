// What a run will cost before it starts: the sum of its fixed waits, the
// cheat save's once and every driven path's, as the run makes them. The
// game's own time to answer comes on top; the run waits for none of it.
#pragma once

#include <cstdint>

#include "run/path_range.h"

namespace vetlomar::run {

// One path's waits at N level-ups, map size index s and hero index h: the
// reload, the level-ups and the closing Enter, with their clicks.
std::uint64_t PathWaitsMs(int levelCount, int s, int h);
// The cheat save's waits, once a run.
std::uint64_t CheatSaveWaitsMs(int s);
// The paths `plan` drives (in fast mode, the L path of every last pair
// that lies whole in it), and what their waits and the cheat save's sum to.
struct RunCost {
  std::uint32_t paths = 0;
  std::uint64_t waitsMs = 0;
};
RunCost CostOf(const RunPlan& plan, int levelCount, int s, int h);

}  // namespace vetlomar::run
