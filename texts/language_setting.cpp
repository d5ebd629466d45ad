#include "texts/language_setting.h"

#include <algorithm>
#include <cctype>

namespace vetlomar::texts {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

Language LanguageFromSetting(std::string_view text) {
  Language language = Language::Russian;
  bool inSection = false;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.starts_with('[')) {
      inSection = line.ends_with(']') && SameLetters(Trimmed(line.substr(1, line.size() - 2)),
                                                     "Vetlomar");
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inSection || equals == std::string_view::npos) continue;
    if (!SameLetters(Trimmed(line.substr(0, equals)), "Language")) continue;
    const std::string_view value = Trimmed(line.substr(equals + 1));
    language = SameLetters(value, "en") ? Language::English : Language::Russian;
  }
  return language;
}

std::string LanguageSetting(Language language) {
  return std::string("[Vetlomar]\r\nLanguage=") + (language == Language::English ? "en" : "ru") +
         "\r\n";
}

}  // namespace vetlomar::texts
