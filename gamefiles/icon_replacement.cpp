#include "gamefiles/icon_replacement.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "gamefiles/icon_extract.h"
#include "gamefiles/game_icons.h"

namespace vetlomar::gamefiles {
namespace {

using skills::IconFileName;
using skills::kIconCount;

constexpr std::uint64_t kLargestJournal = 64 * 1024;
constexpr std::string_view kJournalHeader = "[replacing]";
constexpr std::string_view kFormerKey = "former=";
constexpr std::string_view kMissingKey = "missing=";

struct Journal {
  std::string former;         // the folder of the former files' copies
  std::vector<int> missing;   // the icons that had no file before
};

std::string IconFolder() {
  const std::string name = IconFileName(0);
  return name.substr(0, name.find_last_of('\\'));
}

std::string BaseName(const std::string& name) { return name.substr(name.find_last_of('\\') + 1); }

std::string FormerName(const std::string& folder, int index) {
  return folder + "\\" + BaseName(IconFileName(index));
}

std::string JournalText(const Journal& journal) {
  std::string text = std::string(kJournalHeader) + "\r\n" + std::string(kFormerKey) + journal.former + "\r\n";
  for (int index : journal.missing)
    text += std::string(kMissingKey) + std::to_string(index) + "\r\n";
  return text;
}

std::optional<Journal> JournalOf(std::string_view text) {
  if (!text.starts_with(kJournalHeader)) return std::nullopt;
  Journal journal;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with(kFormerKey)) journal.former = std::string(line.substr(kFormerKey.size()));
    if (line.starts_with(kMissingKey)) {
      const int index = std::atoi(std::string(line.substr(kMissingKey.size())).c_str());
      if (index >= 0 && index < kIconCount) journal.missing.push_back(index);
    }
  }
  return journal;
}

bool Missing(const Journal& journal, int index) {
  return std::find(journal.missing.begin(), journal.missing.end(), index) != journal.missing.end();
}

// What a failed undo leaves, for the error box: `fresh` of the icon files
// hold the new icons, or an unknown part of them when not told.
std::string WhatIsWhere(const Journal& journal, std::optional<std::size_t> fresh) {
  std::string text = "The icon files could not all be put back: " + IconFolder() + " holds ";
  text += fresh ? std::to_string(*fresh) + " new icon files and the former ones of the other " +
                      std::to_string(kIconCount - static_cast<int>(*fresh))
                : std::string("new and former icon files mixed");
  text += ". Every former file is in " + journal.former +
          ", and they are put back at the next start of the program.";
  return text;
}

// Undoes the replacement `journal` tells of. `moved`: how many of the
// former files had been replaced, in icon order (after a refused move);
// unknown after a kill, when all are put back. Removes the journal once done.
std::optional<files::FileError> Undo(files::FilePort& files, const Journal& journal,
                                     std::optional<std::size_t> moved) {
  std::vector<files::FileToReplace> restore;
  for (int i = 0; i < kIconCount && (!moved || restore.size() < *moved); ++i) {
    if (Missing(journal, i)) continue;
    auto bytes = files.Read(FormerName(journal.former, i), kLargestArchive);
    if (auto* error = std::get_if<files::FileError>(&bytes)) return std::move(*error);
    restore.push_back({IconFileName(i), std::move(std::get<std::vector<std::uint8_t>>(bytes))});
  }
  if (!restore.empty())
    if (auto failure = files.Replace(restore, files::Folders::MustExist)) return failure;
  // Past this point every former file is back: a failure says so in its count.
  const auto putBack = [&](files::FileError failure) {
    failure.replaced = restore.size();
    return failure;
  };
  for (int index : journal.missing)
    if (auto failure = files.Remove(IconFileName(index))) return putBack(*failure);
  // What a move cut short left beside the icon files: "<icon file>.….tmp".
  const auto listed = files.FilesIn(IconFolder());
  if (const auto* names = std::get_if<std::vector<std::string>>(&listed)) {
    for (const std::string& name : *names) {
      if (!name.ends_with(".tmp")) continue;
      for (int i = 0; i < kIconCount; ++i)
        if (name.starts_with(BaseName(IconFileName(i)) + ".")) {
          if (auto failure = files.Remove(IconFolder() + "\\" + name)) return putBack(*failure);
          break;
        }
    }
  }
  if (auto failure = files.Remove(kIconJournal)) return putBack(*failure);
  return std::nullopt;
}

}  // namespace

std::string FormerIconsFolder(files::FilePort& files) {
  const std::string base = IconFolder() + "-former-";
  for (int n = 1;; ++n) {
    const std::string folder = base + std::to_string(n);
    const auto listed = files.FilesIn(folder);
    const auto* names = std::get_if<std::vector<std::string>>(&listed);
    if (names == nullptr || names->empty()) return folder;
  }
}

std::optional<files::FileError> UndoCutShortReplacement(files::FilePort& files) {
  if (!files.SizeOf(kIconJournal)) return std::nullopt;
  const std::optional<std::string> text = files::ReadText(files, kIconJournal, kLargestJournal);
  const std::optional<Journal> journal = text ? JournalOf(*text) : std::nullopt;
  if (!journal) return std::nullopt;
  auto failure = Undo(files, *journal, std::nullopt);
  if (failure) failure->message += "\n" + WhatIsWhere(*journal, std::nullopt);
  return failure;
}

std::variant<ReplacedIcons, files::FileError> ReplaceIconFiles(
    files::FilePort& files, const std::array<skills::IconImage, kIconCount>& icons,
    const std::string& formerFolder) {
  if (auto failure = UndoCutShortReplacement(files)) return std::move(*failure);
  // The files that were there go first in the set, so that one refused
  // has moved as few as it can of those that must be put back.
  Journal journal{formerFolder, {}};
  std::vector<files::FileToReplace> former, fresh, missing;
  for (int i = 0; i < kIconCount; ++i) {
    files::FileToReplace icon{IconFileName(i), EncodeIconFile(icons[static_cast<std::size_t>(i)])};
    if (!files.SizeOf(icon.name)) {
      journal.missing.push_back(i);
      missing.push_back(std::move(icon));
      continue;
    }
    // A file that is there but cannot be kept is not replaced: nothing is lost.
    auto bytes = files.Read(icon.name, kLargestArchive);
    if (auto* error = std::get_if<files::FileError>(&bytes)) return std::move(*error);
    former.push_back({FormerName(formerFolder, i), std::move(std::get<std::vector<std::uint8_t>>(bytes))});
    fresh.push_back(std::move(icon));
  }
  if (!former.empty())
    if (auto failure = files.Replace(former, files::Folders::Create)) return std::move(*failure);
  const std::vector<files::FileToReplace> journalFile = {{kIconJournal, files::BytesOf(JournalText(journal))}};
  if (auto failure = files.Replace(journalFile, files::Folders::Create)) return std::move(*failure);

  const std::size_t restorable = fresh.size();
  fresh.insert(fresh.end(), std::make_move_iterator(missing.begin()),
               std::make_move_iterator(missing.end()));
  if (auto failure = files.Replace(fresh, files::Folders::Create)) {
    const std::size_t moved = std::min(failure->replaced, restorable);
    if (auto undo = Undo(files, journal, moved)) {
      // The undo moves its files in the order of those it puts back.
      const std::size_t putBack = std::min(undo->replaced, moved);
      failure->message += "\n" + undo->message + "\n" + WhatIsWhere(journal, failure->replaced - putBack);
    }
    return std::move(*failure);
  }
  if (auto failure = files.Remove(kIconJournal)) return std::move(*failure);
  return ReplacedIcons{former.empty() ? std::string() : formerFolder};
}

}  // namespace vetlomar::gamefiles
