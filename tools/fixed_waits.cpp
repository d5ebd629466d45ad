#include "tools/fixed_waits.h"

#include "run/run_driver.h"
#include "skills/condition_slots.h"
#include "training/simulated_desktop.h"

namespace vetlomar::tools {
namespace {

// Writes nothing: only the clock matters.
class DiscardingStore final : public run::CaptureStore {
 public:
  std::optional<std::string> Write(const std::string&, const game::CaptureImage&) override {
    return std::nullopt;
  }
};

}  // namespace

std::uint64_t FixedWaitsAndClicks(const run::TRunSettings& settings) {
  training::SimOptions options;
  options.keepLog = false;
  options.renderCaptures = false;
  training::SimulatedDesktop desktop(std::move(options));
  run::FixedSettings fixed(settings);
  run::QuietUser user;
  DiscardingStore store;
  // Made from an empty picture, so no condition drops a path.
  const skills::ConditionSlots noSlotOn(skills::Picture{});
  run::ExecuteRun(desktop, {fixed, user, store, noSlotOn});
  // No start time is subtracted: each call makes its own desktop, so the clock holds this run
  // alone.
  return desktop.now();
}

}  // namespace vetlomar::tools
