// The index and the page built afterwards from a folder of captures: for
// runs made before the index existed, or folders merged from several
// machines. Only the index files and the tree are written; every other file
// stays.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "files/file_port.h"
#include "texts/language.h"

namespace vetlomar::results {

struct OfflineIndex {
  std::string indexFile;  // "<folder>\index.csv"
  std::string pageFile;   // "<folder>\index.html"
  std::string treeFile;   // "<folder>\tree.csv"
  int levelCount = 0;     // N of the captures indexed
  std::size_t indexed = 0;
  std::vector<std::string> skipped;       // "<name>: why", in name order
  std::vector<std::string> iconProblems;  // the icon files that could not be read
};

// Reads every capture of `folder` whose name is a path's letter form (the
// paths of the length most of them have), names its cells with the icon
// files of the current folder, and writes the index, the page and the tree,
// their skills named in `language`. The text of what went wrong when the
// folder cannot be listed, holds no capture, or the files cannot be written.
std::variant<OfflineIndex, std::string> BuildIndex(
    files::FilePort& files, const std::string& folder, const std::string& when,
    texts::Language language = texts::Language::Russian);

}  // namespace vetlomar::results
