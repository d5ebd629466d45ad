// Text as the results page holds it: escaped for HTML, folded the way the
// page's search folds what is typed, and bytes carried as a data URI. Apart
// from the page so that its parts read as markup, and so that these rules,
// which the page's safety and its search rest on, can be held to on their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vetlomar::results {

// Every text of the data goes through here, in elements and in attributes
// alike, so that a window title or a folder name cannot open a tag.
std::string Escaped(std::string_view text);

// Runs of blanks as one, none at the ends: what the search compares, so that
// "лидерство базовый" finds the label with the skill's own trailing blank.
std::string Collapsed(std::string_view text);

// ASCII and Cyrillic lower-cased, as the script's toLowerCase does on those;
// every other byte as it is.
std::string LowerCased(std::string_view utf8);

// "data:<type>;base64,<the bytes>": a file inside the page.
std::string DataUri(std::string_view type, const std::vector<std::uint8_t>& bytes);

// Without its leading and trailing spaces.
std::string Trimmed(std::string_view text);

std::string Joined(const std::vector<std::string>& texts, const char* separator);

}  // namespace vetlomar::results
