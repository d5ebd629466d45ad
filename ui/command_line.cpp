/*
 * Turns the argument list into start options in one pass, stopping at the first problem and
 * returning its text instead.
 */
#include "ui/command_line.h"

namespace vetlomar::ui {

std::variant<StartOptions, std::string> ParseCommandLine(const std::vector<std::string>& arguments) {
  constexpr const char* kUsage = "The utility takes one option: --paths FROM-TO.";
  StartOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string value;
    if (arguments[i] == "--paths") {
      if (i + 1 == arguments.size()) return std::string("--paths needs the paths to run. ") + kUsage;
      // The increment consumes the value, so the loop does not take it for an argument.
      value = arguments[++i];
    } else if (arguments[i].rfind("--paths=", 0) == 0) {
      // 8 is the length of "--paths=", so "--paths=X" yields "X".
      value = arguments[i].substr(8);
    } else {
      return "Unknown argument \"" + arguments[i] + "\". " + kUsage;
    }
    // Tested before parsing, so a second --paths is reported as a repeat even when its range is
    // malformed.
    if (options.paths) return std::string("--paths is given twice. ") + kUsage;
    const auto range = run::ParsePathRange(value);
    if (const auto* error = std::get_if<std::string>(&range)) return *error;
    options.paths = std::get<run::PathRangeText>(range);
  }
  return options;
}

}  // namespace vetlomar::ui
