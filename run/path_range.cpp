/*
 * Reads the player's FROM-TO text in two steps and turns it into path indexes. ParsePathRange
 * checks the form alone and needs no level count; ResolvePathRange then takes its result, once the
 * count is known, and checks the bounds against it. Each step returns either its value or the text
 * of the error.
 */
#include "run/path_range.h"

#include <algorithm>
#include <charconv>

#include "run/choice_path.h"

namespace vetlomar::run {
namespace {

constexpr const char* kFormText =
    "Give the paths as FROM-TO, each a path number from 0 or a path's letters L and R, "
    "for example --paths 512-1023 or --paths LRRLLLLLLL-RRRRRRRRRR.";

// Seven digits reach at most 9999999, which fits 32 bits and still exceeds the last path of 20
// level-ups, 1048575.
bool IsNumber(const std::string& bound) {
  return !bound.empty() && bound.size() <= 7 &&
         std::all_of(bound.begin(), bound.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The path index of a bound, or the reason it names no path of this run.
std::variant<std::uint32_t, std::string> PathOf(const std::string& bound, int levelCount) {
  const std::uint32_t count = PathCount(levelCount);
  if (IsLetterForm(bound)) {
    // The length must match, because leading L's add nothing to the index: "R" and "LLR" would
    // both give 1.
    if (bound.size() != static_cast<std::size_t>(levelCount)) {
      return "The path " + Quoted(bound) + " has " + std::to_string(bound.size()) +
             " letters, but a path of this run has " + std::to_string(levelCount) +
             ", one for each level-up.";
    }
    return PathIndexOf(bound);
  }
  std::uint32_t index = 0;
  // The conversion's result is not looked at: the bound must have passed IsNumber in
  // ParsePathRange, so it is all digits and cannot overflow.
  std::from_chars(bound.data(), bound.data() + bound.size(), index);
  if (index >= count) {
    return "There is no path " + bound + ": a run of " + std::to_string(levelCount) +
           " level-ups has the paths 0 to " + std::to_string(count - 1) + ".";
  }
  return index;
}

}  // namespace

// Three level-ups have 8 paths, so the range is 0 to 7.
PathRange AllPaths(int levelCount) { return {0, PathCount(levelCount) - 1}; }

std::variant<PathRangeText, std::string> ParsePathRange(const std::string& text) {
  const std::size_t dash = text.find('-');
  // Exactly one dash is accepted, so "1-2-3" fails here. "-5" passes, but its empty first bound is
  // refused below.
  if (dash == std::string::npos || text.find('-', dash + 1) != std::string::npos)
    return "The paths to run, " + Quoted(text) + ", are not FROM-TO. " + kFormText;
  PathRangeText range{text.substr(0, dash), text.substr(dash + 1)};
  for (const std::string* bound : {&range.first, &range.last}) {
    if (!IsNumber(*bound) && !IsLetterForm(*bound)) {
      return "In the paths to run, " + Quoted(text) + ", " + Quoted(*bound) +
             " is neither a path number nor a path of the letters L and R. " + kFormText;
    }
  }
  return range;
}

// The bounds are resolved separately, so a number and letters may be mixed: "4-RRR" with three
// level-ups gives 4 to 7. When both are wrong, the first one's error is returned.
std::variant<PathRange, std::string> ResolvePathRange(const PathRangeText& text, int levelCount) {
  const auto first = PathOf(text.first, levelCount);
  if (const auto* error = std::get_if<std::string>(&first)) return *error;
  const auto last = PathOf(text.last, levelCount);
  if (const auto* error = std::get_if<std::string>(&last)) return *error;
  const PathRange range{std::get<std::uint32_t>(first), std::get<std::uint32_t>(last)};
  // Equal bounds are allowed and make a range of one path. The check also keeps PathRange::Count
  // from wrapping below zero.
  if (range.first > range.last) {
    return "The paths to run, " + Quoted(text.first + "-" + text.last) +
           ", start after they end: path " + std::to_string(range.first) + " comes after path " +
           std::to_string(range.last) + ".";
  }
  return range;
}

}  // namespace vetlomar::run
