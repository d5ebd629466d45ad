#include "run/run_cost.h"

#include "run/fast_pairs.h"
#include "run/run_driver.h"

namespace vetlomar::run {
namespace {

// A key with a click after it: the click's two waits of 50.
constexpr std::uint64_t kClick = 100;

}  // namespace

std::uint64_t PathWaitsMs(int levelCount, int s, int h) {
  // The reload: 250, Enter, 250, L, 250, Enter, the load, Ctrl+S with a
  // click, 900, Enter, the map.
  const std::uint64_t reload = 250 + kClick + 250 + 250 + kClick + LoadWait(s) + kClick + 900 +
                               kClick + MapWait(s);
  // A level-up: Tab, the code's six letters 25 apart, Enter, the cheat
  // wait, the choice and Enter.
  const std::uint64_t levelUp = kClick + 6 * 25 + kClick + CheatWait(h) + kClick;
  const std::uint64_t closing = 250 + kClick + 250;
  return reload + static_cast<std::uint64_t>(levelCount) * levelUp + closing;
}

std::uint64_t CheatSaveWaitsMs(int s) {
  return SaveDialogWait(s) + kClick + SaveConfirmWait(s) + kClick + SaveSettleWait(s) + 500;
}

RunCost CostOf(const RunPlan& plan, int levelCount, int s, int h) {
  const std::uint32_t paths = FastPairs(plan).Progress(plan.start, 0).paths;
  return {paths, CheatSaveWaitsMs(s) + paths * PathWaitsMs(levelCount, s, h)};
}

}  // namespace vetlomar::run
