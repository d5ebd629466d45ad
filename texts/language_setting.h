// The language the player chose, kept in vetlomar.ini in the current folder:
//
//   [Vetlomar]
//   Language=en
//
// "en" or "ru". Whatever else the file holds, or no file at all, means
// Russian, the utility's language from the start.
#pragma once

#include <string>
#include <string_view>

#include "texts/language.h"

namespace vetlomar::texts {

inline constexpr const char* kLanguageSettingFile = "vetlomar.ini";

// The language the file's text names; Russian unless its [Vetlomar] section
// says "Language=en" (keys and section names with letter case aside, blanks
// around them and CR line ends allowed).
Language LanguageFromSetting(std::string_view text);

// The whole file that keeps `language`, CR LF line ends.
std::string LanguageSetting(Language language);

}  // namespace vetlomar::texts
