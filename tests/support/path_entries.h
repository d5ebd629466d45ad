// Index entries for the results tests: a path with the cells it shows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "results/path_index.h"
#include "skills/icon_set.h"

namespace vetlomar::testing {

constexpr int IconOf(int skill, int level) { return skills::IconIndexOf({skill, level}); }

// The first cells show `shown`, the rest nothing.
inline results::PathEntry Entry(std::uint32_t number, std::string letters, run::PathResult result,
                                std::vector<results::CellName> shown) {
  results::PathEntry entry{number, std::move(letters), result, {}};
  std::copy(shown.begin(), shown.end(), entry.cells.begin());
  return entry;
}

}  // namespace vetlomar::testing
