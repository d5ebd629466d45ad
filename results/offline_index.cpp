/*
 * Rebuilds a run's index, tree and page from the captures in a folder. BuildIndex takes the
 * letters from the file names, settles on one path length, then reads, decodes and names each
 * capture of that length. The entries, in path order, feed the choice tree, and entries and tree
 * together feed the three files written at the end. A capture that cannot be used is noted in
 * `skipped` and the work goes on; a failed listing, no usable capture or a failed write ends it
 * with a text.
 */
#include "results/offline_index.h"

#include <algorithm>
#include <map>
#include <optional>

#include "skills/cell_names.h"
#include "results/choice_tree.h"
#include "results/path_index.h"
#include "results/results_page.h"
#include "run/choice_path.h"
#include "skills/bmp_reader.h"

namespace vetlomar::results {
namespace {

// "LRRL" of "LRRL.bmp" (any case of the extension), or nothing.
std::optional<std::string> LettersOf(const std::string& name) {
  constexpr std::size_t kExtension = 4;
  // A name no longer than the extension has no letters before it; the test also keeps the
  // subtraction below from wrapping.
  if (name.size() <= kExtension) return std::nullopt;
  std::string extension = name.substr(name.size() - kExtension);
  // The byte is taken as unsigned because tolower is undefined for negative values, which bytes of
  // a Cyrillic name may be as char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string letters = name.substr(0, name.size() - kExtension);
  if (extension != ".bmp" || !run::IsLetterForm(letters)) return std::nullopt;
  return letters;
}

// The length most names have; of two as common, the longer.
std::size_t CommonLength(const std::map<std::string, std::string>& paths) {
  std::map<std::size_t, int> counts;
  for (const auto& [name, letters] : paths) ++counts[letters.size()];
  std::size_t common = 0;
  int most = 0;
  for (const auto& [length, count] : counts) {
    // The lengths come in rising order, so >= lets the longer one win a tie: three names of 4
    // letters and three of 5 give 5. With no names the result is 0.
    if (count >= most) {
      common = length;
      most = count;
    }
  }
  return common;
}

// Trailing separators are taken off first, so "Caps" and "Caps\" both give "Caps\index.csv". An
// empty folder gives the bare name, in the current folder.
std::string Within(std::string folder, const char* name) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder.empty() ? name : folder + "\\" + name;
}

}  // namespace

std::variant<OfflineIndex, std::string> BuildIndex(files::FilePort& files,
                                                   const std::string& folder,
                                                   const std::string& when,
                                                   texts::Language language) {
  const auto listed = files.FilesIn(folder);
  if (const auto* error = std::get_if<files::FileError>(&listed)) return error->message;

  OfflineIndex index;
  index.indexFile = Within(folder, "index.csv");
  index.pageFile = Within(folder, "index.html");
  index.treeFile = Within(folder, "tree.csv");
  std::map<std::string, std::string> paths;  // file name -> letters
  for (const std::string& name : std::get<std::vector<std::string>>(listed)) {
    // These are the files written below; on a second pass over the folder they would otherwise be
    // listed as skipped.
    if (name == "index.csv" || name == "index.html" || name == "tree.csv") continue;
    if (const auto letters = LettersOf(name)) {
      paths[name] = *letters;
    } else {
      index.skipped.push_back(name + ": not named as a path (the letters L and R, then .bmp)");
    }
  }
  // Settled from the names before any file is read, so a capture that later proves unreadable
  // still counts towards the common length.
  const std::size_t length = CommonLength(paths);
  index.levelCount = static_cast<int>(length);

  // Icon files that cannot be read do not stop the work; they are reported in the result, the
  // index and the page.
  const skills::IconFiles icons = skills::LoadIconFiles(files);
  index.iconProblems = icons.problems;
  std::vector<PathEntry> entries;
  for (const auto& [name, letters] : paths) {
    // The tree has one level count, so paths of another length cannot join it.
    if (letters.size() != length) {
      index.skipped.push_back(name + ": a path of " + std::to_string(letters.size()) +
                              " level-ups, not " + std::to_string(length));
      continue;
    }
    const std::string file = Within(folder, name.c_str());
    auto bytes = files.Read(file, skills::kLargestBitmapFile);
    if (const auto* error = std::get_if<files::FileError>(&bytes)) {
      index.skipped.push_back(name + ": " + error->message);
      continue;
    }
    auto decoded = skills::DecodeBmp(std::get<std::vector<std::uint8_t>>(bytes));
    if (const auto* error = std::get_if<std::string>(&decoded)) {
      index.skipped.push_back(name + ": " + *error);
      continue;
    }
    const skills::Picture& capture = std::get<skills::Picture>(decoded);
    // The size must match exactly. The message below has it as plain text, so a change of the
    // constants needs a change there too.
    if (capture.width != game::kCaptureWidth || capture.height != game::kCaptureHeight) {
      index.skipped.push_back(name + ": a picture of " + std::to_string(capture.width) + " by " +
                              std::to_string(capture.height) + ", not a capture of 285 by 190");
      continue;
    }
    // A picture alone does not tell how its path ended, so each one is entered as Kept.
    entries.push_back({run::PathIndexOf(letters), letters, run::PathResult::Kept,
                       skills::NameCells(capture, icons)});
  }
  // Names were added in two loops, first those of the wrong form and then the unusable captures;
  // sorting brings them into one name order.
  std::sort(index.skipped.begin(), index.skipped.end());
  // Returns before anything is written, so an index already in the folder stays.
  if (entries.empty()) return "No capture to index in " + folder + ".";
  std::sort(entries.begin(), entries.end(),
            [](const PathEntry& a, const PathEntry& b) { return a.number < b.number; });
  index.indexed = entries.size();

  const ChoiceTree tree = BuildChoiceTree(entries, index.levelCount, language);
  // The settings stay unset, as the folder holds only pictures. The path count is that of a full
  // run of this many level-ups, however many captures were found.
  const RunDescription description{.settings = std::nullopt,
                                   .conditions = {},
                                   .when = when,
                                   .source = folder,
                                   .pathCount = run::PathCount(index.levelCount),
                                   .iconProblems = icons.problems,
                                   .language = language};
  // All three files go into one Replace call, and the index is returned only if that reports no
  // failure. The folder has to exist already.
  if (const auto failure = files.Replace(
          {{index.indexFile, files::BytesOf(CheckedIndex(entries, tree, icons.problems, language))},
           {index.treeFile, files::BytesOf(TreeCsv(tree, language))},
           {index.pageFile, files::BytesOf(ResultsPage(description, entries, tree, icons))}},
          files::Folders::MustExist))
    return failure->message;
  return index;
}

}  // namespace vetlomar::results
