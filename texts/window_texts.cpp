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

}  // namespace vetlomar::texts
