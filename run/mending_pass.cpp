/*
 * Drives the misfit paths again with longer waits, one pass for each call, and reports how the
 * pass ended. The count of passes lasts as long as the object, so one MendingPass must serve the
 * whole run.
 */
#include "run/mending_pass.h"

namespace vetlomar::run {
namespace {

// Back to the run's own waits however the pass ends, a failure included.
class Stretched {
 public:
  // The old factor is saved before the new one is set, so the destructor can put it back.
  Stretched(SlowerGame& game, unsigned factor) : game_(game), was_(game.factor()) {
    game_.SetFactor(factor);
  }
  ~Stretched() { game_.SetFactor(was_); }
  Stretched(const Stretched&) = delete;
  Stretched& operator=(const Stretched&) = delete;

 private:
  SlowerGame& game_;
  unsigned was_;
};

}  // namespace

std::optional<RunEnd> MendingPass::Drive(const std::vector<std::uint32_t>& misfits,
                                         const std::function<RunEnd(std::uint32_t)>& drivePath) {
  if (passes_ >= kMostPassesAgain) return std::nullopt;
  std::vector<std::uint32_t> paths;
  for (const std::uint32_t j : misfits)
    if (j >= plan_.range.first && j <= plan_.range.last) paths.push_back(j);
  // Returning before the count goes up means that a call with nothing to drive uses up no pass.
  if (paths.empty()) return std::nullopt;
  ++passes_;
  const Stretched slower(game_, kWaitFactorAgain);
  const auto count = static_cast<std::uint32_t>(paths.size());
  for (std::uint32_t at = 0; at < count; ++at) {
    user_.ShowProgress({at + 1, count, std::nullopt, true});
    // The first path that does not complete ends the pass with its own result, and the paths after
    // it are not driven.
    if (const RunEnd end = drivePath(paths[at]); end != RunEnd::Completed) return end;
  }
  return RunEnd::Completed;
}

}  // namespace vetlomar::run
