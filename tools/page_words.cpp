// page-words: prints the results page script's words in both languages as
// the pages carry them, {"en": {...}, "ru": {...}}, for node to check the
// tables and to run the script's parts on the words a page really has.
#include <cstdio>
#include <string>

#include "results/page_data.h"

int main() {
  using vetlomar::results::ScriptWordsJson;
  using vetlomar::texts::Language;
  const std::string json = "{\"en\":" + ScriptWordsJson(Language::English) +
                           ",\"ru\":" + ScriptWordsJson(Language::Russian) + "}\n";
  return std::fputs(json.c_str(), stdout) < 0 ? 1 : 0;
}
