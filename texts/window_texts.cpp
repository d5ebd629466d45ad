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
    at = hole + 2;
  }
  return text;
}

std::string PathCountText(std::uint64_t count, Language language) {
  const std::string number = std::to_string(count);
  if (language == Language::English) return number + (count == 1 ? " path" : " paths");
  const std::uint64_t tens = count % 100;
  const std::uint64_t units = count % 10;
  if (units == 1 && tens != 11) return number + " путь";
  if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) return number + " пути";
  return number + " путей";
}

std::string StopMessage(int stopSlotNumber, int cellNumber) {
  const char* ordinal = stopSlotNumber == 1 ? "1-st" : stopSlotNumber == 2 ? "2-nd" : "3-rd";
  return Filled("{} required skill is found in the {}-th cell!",
                {ordinal, std::to_string(cellNumber)});
}

std::size_t CountForm(std::uint64_t count, Language language) {
  if (language == Language::English) return count == 1 ? 0 : 1;
  if (count % 100 >= 11 && count % 100 <= 14) return 2;
  if (count % 10 == 1) return 0;
  return count % 10 >= 2 && count % 10 <= 4 ? 1 : 2;
}

}  // namespace vetlomar::texts
