// The tests' name for the lossy game port of the tools (tools/lossy_game_port.h).
#pragma once

#include "tools/lossy_game_port.h"

namespace vetlomar::testing {

using tools::LossyGamePort;

}  // namespace vetlomar::testing
