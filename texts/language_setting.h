// The player's choices, kept in vetlomar.ini in the current folder:
//
//   [Vetlomar]
//   Language=en
//   Watch=1
//
// Language "en" or "ru": whatever else the file holds, or no file at all,
// means Russian, the utility's language from the start. Watch "1" watches
// the game; anything else, or no key, does not. The file may hold other
// lines too (the player's own, or another program's): a switch changes its
// own key and keeps them, in the file's own encoding and line ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "texts/language.h"

namespace vetlomar::texts {

inline constexpr const char* kLanguageSettingFile = "vetlomar.ini";
inline constexpr const char* kLanguageKey = "Language";
inline constexpr const char* kWatchKey = "Watch";

// The file's bytes as UTF-8 text: UTF-8 with or without its byte-order mark,
// or UTF-16 in either byte order with its mark (as Notepad saves them).
std::string IniText(std::string_view bytes);

// The value of `key` in the file's [Vetlomar] section, its blanks around it
// dropped; the last when the key is there more than once (keys and section
// names with letter case aside, CR LF, LF or CR line ends allowed). Nothing
// when the section holds no such key.
std::optional<std::string> SettingOf(std::string_view bytes, std::string_view key);

// The whole file that keeps `key` set to `value`: `former`, the bytes the
// file held (empty when there was none), with the [Vetlomar] section's lines
// of that key set to it, or with the line added right after that section's
// header, or the section added at the end; every other line as it was, in
// the former file's encoding. A new file is UTF-8 with CR LF line ends.
std::string WithSetting(std::string_view former, std::string_view key, std::string_view value);

// The language the file's bytes name; Russian unless its [Vetlomar] section
// says "Language=en" (keys and section names with letter case aside, blanks
// around them, and CR LF, LF or CR line ends allowed).
Language LanguageFromSetting(std::string_view bytes);

// The whole file that keeps `language`, as WithSetting writes it.
std::string LanguageSetting(Language language, std::string_view former = {});

// Whether the file's bytes say to watch the game: "Watch=1" in [Vetlomar].
bool WatchFromSetting(std::string_view bytes);
// The whole file that keeps the watching on or off ("Watch=1", "Watch=0").
std::string WatchSetting(bool watch, std::string_view former = {});

}  // namespace vetlomar::texts
