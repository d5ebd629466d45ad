/*
 * Builds the window's texts that depend on a value: CountForm picks the word PathCountText puts
 * after its number, and StopMessage fills its pattern through Filled.
 */
#include "texts/window_texts.h"

namespace vetlomar::texts {

std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  const auto* value = values.begin();
  for (std::size_t at = 0; at < pattern.size();) {
    const std::size_t hole = pattern.find("{}", at);
    if (hole == std::string_view::npos || value == values.end()) {
      text += pattern.substr(at);
      break;
    }
    text += pattern.substr(at, hole - at);
    text += *value++;
    // Only the pattern is searched, so a "{}" inside a value stays as it is.
    at = hole + 2;
  }
  return text;
}

std::string PathCountText(std::uint64_t count, Language language) {
  // Two entries are enough, as CountForm never gives 2 for English.
  static constexpr const char* kEnglish[] = {" path", " paths"};
  static constexpr const char* kRussian[] = {" путь", " пути", " путей"};
  const std::size_t form = CountForm(count, language);
  return std::to_string(count) + (language == Language::English ? kEnglish : kRussian)[form];
}

std::string StopMessage(int stopSlotNumber, int cellNumber) {
  const char* ordinal = stopSlotNumber == 1 ? "1-st" : stopSlotNumber == 2 ? "2-nd" : "3-rd";
  return Filled("{} required skill is found in the {}-th cell!",
                {ordinal, std::to_string(cellNumber)});
}

std::size_t CountForm(std::uint64_t count, Language language) {
  if (language == Language::English) return count == 1 ? 0 : 1;
  // Tested before the last digit: 111 ends in 1 but leaves 11 here, so it takes form 2, while 121
  // goes on to form 0.
  if (count % 100 >= 11 && count % 100 <= 14) return 2;
  if (count % 10 == 1) return 0;
  return count % 10 >= 2 && count % 10 <= 4 ? 1 : 2;
}

}  // namespace vetlomar::texts
