// The plan of a run over every path of N level-ups, in either mode.
#pragma once

#include "run/path_range.h"

namespace vetlomar::testing {

inline run::RunPlan Plan(int levels, bool fast) {
  const run::PathRange all = run::AllPaths(levels);
  return {all, all.first, fast};
}

}  // namespace vetlomar::testing
