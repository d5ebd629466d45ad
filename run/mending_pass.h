// What a run does once it has driven its last path: the paths whose results
// do not fit the others' (a key or a level-up the game did not take) are
// driven again, every wait twice as long, and again once more if they still
// do not fit. Each new capture and result replaces the old, and the record
// is told the run's end again after each pass, so that it judges anew.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "run/path_range.h"
#include "run/run_services.h"
#include "run/slower_game.h"

namespace vetlomar::run {

// How many passes drive the paths that do not fit again, and how many times
// longer every wait of theirs is than the run's own.
inline constexpr int kMostPassesAgain = 2;
inline constexpr unsigned kWaitFactorAgain = 2;

class MendingPass {
 public:
  MendingPass(SlowerGame& game, RunUser& user, const RunPlan& plan)
      : game_(game), user_(user), plan_(plan) {}

  // The next pass, after the record found `misfits` not to fit: the paths
  // of the plan's range among them, each driven by `drivePath` (Completed to
  // go on). Nothing when there is no pass left or nothing to drive; else how
  // the pass ended. The waits are the run's own again afterwards.
  std::optional<RunEnd> Drive(const std::vector<std::uint32_t>& misfits,
                              const std::function<RunEnd(std::uint32_t)>& drivePath);

  int passes() const { return passes_; }

 private:
  SlowerGame& game_;
  RunUser& user_;
  RunPlan plan_;
  int passes_ = 0;
};

}  // namespace vetlomar::run
