// Which paths a fast run drives, and how far it is. Of every last pair (the
// two paths that differ only in their last choice) it drives the one whose
// last choice is the first offer, L, and derives its sibling from that
// path's last dialog; a sibling that cannot be derived is driven, and after
// kMostUnreadDialogs such pairs the run drives every path that is left.
#pragma once

#include <cstdint>

#include "run/path_range.h"
#include "run/run_services.h"

namespace vetlomar::run {

// Dialogs a fast run may fail to read before it drives every path: one or
// two are a game that was slow to draw; more say that this game's dialog is
// not one the run can read.
inline constexpr int kMostUnreadDialogs = 3;

class FastPairs {
 public:
  explicit FastPairs(const RunPlan& plan);

  // Whether, once path `j` is driven, the path after it is to be derived
  // rather than driven.
  bool DerivesAfter(std::uint32_t j) const;
  // The sibling of a driven path could not be derived, and is driven. True
  // when that makes the run drive every path from now on.
  bool CouldNotDerive();
  // Path `j` is about to be driven; `elapsedMs` since the first path of this
  // run began. Counted in paths driven: those a full run drives, or a fast
  // run's L paths and the siblings it had to drive.
  RunProgress Progress(std::uint32_t j, std::uint64_t elapsedMs);

 private:
  // The paths of `from` to `to` that the run, starting at `from` now, drives.
  std::uint32_t Drives(std::uint32_t from, std::uint32_t to) const;

  RunPlan plan_;
  bool fast_;
  int unread_ = 0;
  std::uint32_t before_ = 0;  // the range's paths before the plan's start, as driven
  std::uint32_t driven_ = 0;  // this run's, so far
};

}  // namespace vetlomar::run
