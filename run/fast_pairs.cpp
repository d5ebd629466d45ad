#include "run/fast_pairs.h"

namespace vetlomar::run {
namespace {

bool IsL(std::uint32_t j) { return j % 2 == 0; }

}  // namespace

FastPairs::FastPairs(const RunPlan& plan) : plan_(plan), fast_(plan.fast) {
  if (plan.start > plan.range.first) before_ = Drives(plan.range.first, plan.start - 1);
}

bool FastPairs::DerivesAfter(std::uint32_t j) const {
  return fast_ && IsL(j) && j < plan_.range.last;
}

bool FastPairs::CouldNotDerive() {
  if (!fast_ || ++unread_ < kMostUnreadDialogs) return false;
  fast_ = false;
  return true;
}

std::uint32_t FastPairs::Drives(std::uint32_t from, std::uint32_t to) const {
  if (from > to) return 0;
  if (!fast_) return to - from + 1;
  // `from` itself, then the L paths after it: an R path after `from` has
  // its L before it.
  return 1 + to / 2 - from / 2;
}

RunProgress FastPairs::Progress(std::uint32_t j, std::uint64_t elapsedMs) {
  const std::uint32_t left = Drives(j, plan_.range.last);
  RunProgress progress{before_ + driven_ + 1, before_ + driven_ + left, std::nullopt};
  if (driven_ >= 2) progress.leftMs = elapsedMs / driven_ * left;
  ++driven_;
  return progress;
}

}  // namespace vetlomar::run
