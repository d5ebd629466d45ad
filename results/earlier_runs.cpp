/*
 * Tells by name alone which files of Res a run writes, and moves those into a folder of their own
 * under kEarlierFolder. The caller names that folder, and MoveEarlierRun adds a number when the
 * name is taken. EarlierRunPages lists the same folders again and turns them into page paths. When
 * Res cannot be listed nothing moves, and when the earlier folder cannot be listed there are no
 * pages.
 */
#include "results/earlier_runs.h"

#include <algorithm>
#include <ctime>
#include <variant>

#include "run/choice_path.h"

namespace vetlomar::results {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  // The size test comes first: with a text shorter than the ending the subtraction would wrap
  // round and compare would throw.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// "index (3).csv" of "index" and ".csv".
bool IsCopyOf(const std::string& name, const std::string& stem, const std::string& extension) {
  if (!StartsWith(name, stem + " (") || !EndsWith(name, ")" + extension)) return false;
  // For "index (3).csv" this takes 13 - 5 - 3 - 4 = 1 character from place 7, the "3". The start
  // ends in '(' and the ending begins with ')', so the two cannot overlap and the length cannot
  // fall below 0.
  const std::string number = name.substr(stem.size() + 2, name.size() - stem.size() - 3 - extension.size());
  return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::string LocalFolderTime() {
  const std::time_t now = std::time(nullptr);
  // Stays empty when the time cannot be converted to local time.
  char text[32] = "";
  if (const std::tm* local = std::localtime(&now))
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", local);
  return text;
}

bool IsRunFile(const std::string& name) {
  if (EndsWith(name, ".bmp")) return run::IsLetterForm(name.substr(0, name.size() - 4));
  for (const char* whole : {"index.csv", "index.html", "tree.csv", "run.ini"})
    if (name == whole) return true;
  if (StartsWith(name, "index.csv.damaged-")) return true;
  return IsCopyOf(name, "index", ".csv") || IsCopyOf(name, "index", ".html") ||
         IsCopyOf(name, "tree", ".csv");
}

void MoveEarlierRun(files::FilePort& files, const std::string& when) {
  const auto listed = files.FilesIn("Res");
  const auto* names = std::get_if<std::vector<std::string>>(&listed);
  if (names == nullptr) return;
  std::vector<std::string> moving;
  for (const std::string& name : *names)
    if (IsRunFile(name)) moving.push_back(name);
  if (moving.empty()) return;
  std::string folder = std::string(kEarlierFolder) + "\\" + when;
  const auto taken = files.FoldersIn(kEarlierFolder);
  if (const auto* folders = std::get_if<std::vector<std::string>>(&taken)) {
    // The listing holds bare names, so only the part after the last backslash is compared. A
    // second run of the same time gets " (2)", a third " (3)". When the listing fails, the plain
    // name is used.
    for (int number = 2; std::find(folders->begin(), folders->end(),
                                   folder.substr(folder.rfind('\\') + 1)) != folders->end();
         ++number)
      folder = std::string(kEarlierFolder) + "\\" + when + " (" + std::to_string(number) + ")";
  }
  for (const std::string& name : moving) files.Move("Res\\" + name, folder + "\\" + name);
}

std::vector<std::string> EarlierRunPages(files::FilePort& files) {
  std::vector<std::string> pages;
  const auto listed = files.FoldersIn(kEarlierFolder);
  const auto* folders = std::get_if<std::vector<std::string>>(&listed);
  if (folders == nullptr) return pages;
  for (const std::string& folder : *folders)
    if (files.SizeOf(std::string(kEarlierFolder) + "\\" + folder + "\\index.html"))
      pages.push_back("earlier/" + folder + "/index.html");
  return pages;
}

}  // namespace vetlomar::results
