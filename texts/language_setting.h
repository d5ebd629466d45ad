// The language the player chose, kept in vetlomar.ini in the current folder:
//
//   [Vetlomar]
//   Language=en
//
// "en" or "ru". Whatever else the file holds, or no file at all, means
// Russian, the utility's language from the start. The file may hold other
// lines too (the player's own, or another program's): the switch changes its
// own key and keeps them, in the file's own encoding and line ends.
#pragma once

#include <string>
#include <string_view>

#include "texts/language.h"

namespace vetlomar::texts {

inline constexpr const char* kLanguageSettingFile = "vetlomar.ini";

// The file's bytes as UTF-8 text: UTF-8 with or without its byte-order mark,
// or UTF-16 in either byte order with its mark (as Notepad saves them).
std::string IniText(std::string_view bytes);

// The language the file's bytes name; Russian unless its [Vetlomar] section
// says "Language=en" (keys and section names with letter case aside, blanks
// around them, and CR LF, LF or CR line ends allowed).
Language LanguageFromSetting(std::string_view bytes);

// The whole file that keeps `language`: `former`, the bytes the file held
// (empty when there was none), with the [Vetlomar] section's Language lines
// set to it, or with the line added to that section, or the section added at
// the end; every other line as it was, in the former file's encoding. A new
// file is UTF-8 with CR LF line ends.
std::string LanguageSetting(Language language, std::string_view former = {});

}  // namespace vetlomar::texts
