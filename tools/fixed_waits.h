// What a whole run's fixed waits and clicks add up to, in milliseconds: the
// run on a simulated desktop, whose clock moves only by them. Every path is
// kept, and nothing is written. The demo's benchmark sets the wall time of a
// real run against it.
#pragma once

#include <cstdint>

#include "run/run_services.h"

namespace vetlomar::tools {

std::uint64_t FixedWaitsAndClicks(const run::TRunSettings& settings);

}  // namespace vetlomar::tools
