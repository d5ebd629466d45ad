// The utility's command line: nothing, or the paths every run drives,
// --paths FROM-TO, to share one long run between several machines.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "run/path_range.h"

namespace vetlomar::ui {

struct StartOptions {
  std::optional<run::PathRangeText> paths;
  friend bool operator==(const StartOptions&, const StartOptions&) = default;
};

// The arguments after the program's name; the error box's text for anything
// else than one --paths FROM-TO (or --paths=FROM-TO) with a well-formed range.
std::variant<StartOptions, std::string> ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace vetlomar::ui
