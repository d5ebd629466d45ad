// The 84 icon files set to new icons as one set. The former files are copied
// aside first, then a journal of the replacement is written, and only then
// do the new files move over their names. A replacement cut short (the
// program killed, the computer switched off, a move refused and its undo
// refused too) leaves the journal, and is undone from it at the next start
// or the next replacement: the files end all new or all as they were.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>

#include "files/file_port.h"
#include "skills/icon_set.h"

namespace vetlomar::gamefiles {

// The journal of a replacement under way: where the former files are kept,
// and which icon files were not there before it.
inline constexpr const char* kIconJournal = "Data\\Skills\\44x44-replacing.ini";

// Where the former icon files go when they are replaced: the first of
// "Data\\Skills\\44x44-former-1", "-2", … that holds no file yet.
std::string FormerIconsFolder(files::FilePort& files);

struct ReplacedIcons {
  std::string formerFolder;  // empty when there was no former file to keep
};

// Writes the 84 icon files from `icons`, a replacement cut short before
// undone first. Every former file is first copied into `formerFolder` (one
// that is there but does not read stops it all); then the 84 are replaced as
// one set, and should the set be cut short after some had moved over their
// names, the former files are put back and the files that were not there
// removed. Should that fail too, the error says so and what is where, and
// the journal stays for the next start. Nothing changes in
// Data\\Skills\\44x44 when the copies or the journal cannot be written.
std::variant<ReplacedIcons, files::FileError> ReplaceIconFiles(
    files::FilePort& files, const std::array<skills::IconImage, skills::kIconCount>& icons,
    const std::string& formerFolder);

// Undoes the replacement the journal tells of, if any: every former file back
// from its copy, the files that were not there removed, the temporary files
// of the moves removed, and the journal last. Nothing when there was none
// or it is undone; otherwise why not, with what is where.
std::optional<files::FileError> UndoCutShortReplacement(files::FilePort& files);

}  // namespace vetlomar::gamefiles
