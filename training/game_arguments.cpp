/*
 * Turns option and value pairs into the settings the game starts with, or into one message naming
 * the option that was wrong. The settings begin at their defaults and each pair overwrites its own
 * fields. The first bad pair ends the reading, and the pairs read before it are dropped with it.
 */
#include "training/game_arguments.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "training/game_waits.h"

namespace vetlomar::training {
namespace {

// A whole decimal number from 0 to `most`.
std::optional<std::uint64_t> ParseNumber(const std::string& value, std::uint64_t most) {
  // For an unsigned type from_chars takes no sign, space or prefix and reports overflow. The test
  // on the end pointer refuses trailing text, so "12x" and "-1" both give none.
  std::uint64_t number = 0;
  const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (value.empty() || failure != std::errc() || end != value.data() + value.size() ||
      number > most)
    return std::nullopt;
  return number;
}

// "<width>x<height>", each from 1 to 4096.
bool ParseClientSize(const std::string& value, GameArguments& arguments) {
  int width = 0, height = 0;
  char separator = 0, rest = 0;
  // The fourth conversion is there to catch trailing text: "800x600" fills three fields,
  // "800x600a" fills four and is refused.
  if (std::sscanf(value.c_str(), "%d%c%d%c", &width, &separator, &height, &rest) != 3 ||
      separator != 'x' || width < 1 || height < 1 || width > 4096 || height > 4096)
    return false;
  arguments.clientWidth = width;
  arguments.clientHeight = height;
  return true;
}

}  // namespace

// External linkage comes from the extern declaration in the header; a const at namespace scope is
// otherwise private to its source.
const char* const kGameUsage =
    "usage: training-game.exe [--title russian|english] [--log <file>] [--colors 565] "
    "[--save <name>] [--ansi-title cp1251] [--client <width>x<height>] [--map icons] "
    "[--pace <percent 0-1000>] [--map-size 0-3] [--seed <number>] [--rules plain|hota]\n";

std::optional<GameArguments> ParseGameArguments(const std::vector<std::string>& argv,
                                                std::string& error) {
  GameArguments arguments;
  for (std::size_t i = 0; i < argv.size(); i += 2) {
    const std::string& option = argv[i];
    // Whatever follows an option is its value, even if it looks like an option: "--log --seed"
    // logs to a file named "--seed".
    if (i + 1 >= argv.size()) {
      error = option + " wants a value";
      return std::nullopt;
    }
    const std::string& value = argv[i + 1];
    const auto wrong = [&](const char* wanted) -> std::optional<GameArguments> {
      error = option + " takes " + wanted + ", not \"" + value + "\"";
      return std::nullopt;
    };
    // Branches that test the value too let a wrong one fall to the last else, so "--title french"
    // reports "does not know --title french".
    if (option == "--title" && value == "russian") {
      arguments.title = game::kRussianGameTitle;
      arguments.words = &kRussianScreens;
    } else if (option == "--title" && value == "english") {
      arguments.title = game::kEnglishGameTitle;
      arguments.words = &kEnglishScreens;
    } else if (option == "--log") {
      arguments.logPath = value;
    } else if (option == "--colors" && value == "565") {
      arguments.model.rgb565 = true;
    } else if (option == "--map" && value == "icons") {
      arguments.model.iconGallery = true;
    } else if (option == "--save" && !value.empty()) {
      arguments.model.saveName = value;
    } else if (option == "--ansi-title" && value == "cp1251") {
      arguments.ansiTitle = true;
    } else if (option == "--client") {
      if (!ParseClientSize(value, arguments)) return wrong("<width>x<height>, each 1 to 4096");
    } else if (option == "--pace") {
      const auto pace = ParseNumber(value, kMaxPace);
      if (!pace) return wrong("a percent from 0 to 1000");
      arguments.model.pace = static_cast<unsigned>(*pace);
    } else if (option == "--map-size") {
      const auto size = ParseNumber(value, kMaxMapSize);
      if (!size) return wrong("a map size index from 0 to 3");
      arguments.model.mapSize = static_cast<int>(*size);
    } else if (option == "--seed") {
      // The limit is the type's own largest value, so only the overflow check in ParseNumber can
      // refuse a number for its size.
      const auto seed = ParseNumber(value, ~std::uint64_t{0});
      if (!seed) return wrong("a whole number from 0");
      arguments.model.seed = *seed;
    } else if (option == "--rules") {
      if (value != "plain" && value != "hota") return wrong("plain or hota");
      arguments.model.rules = value == "hota" ? Rules::Hota : Rules::Plain;
    } else {
      error = "does not know " + option + " " + value;
      return std::nullopt;
    }
  }
  return arguments;
}

}  // namespace vetlomar::training
