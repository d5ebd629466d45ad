/*
 * Reads every folder's journal and index, checks that they belong to one run on one save, and
 * writes the joined result into another folder. Each folder becomes a RangeFolder that is compared
 * with the first one, and their entries then meet in a map keyed by path number. The sorted paths
 * built from that map feed the list of gaps, the choice tree, the page and the new journal.
 * Nothing is written until all folders have been read and agree. Errors come back as text, and the
 * first one ends the merge.
 */
#include "results/run_merge.h"

#include <algorithm>
#include <map>
#include <optional>

#include "results/choice_tree.h"
#include "results/index_reading.h"
#include "results/results_page.h"
#include "results/run_journal.h"
#include "run/choice_path.h"
#include "skills/icon_set.h"
#include "texts/page_texts.h"
#include "texts/window_texts.h"

namespace vetlomar::results {
namespace {

// Size limits handed to the file reads: 1 GiB, 64 MiB and 16 MiB.
constexpr std::uint64_t kLargestIndex = 1ull << 30;
constexpr std::uint64_t kLargestJournal = 64ull << 20;
constexpr std::uint64_t kLargestCapture = 16ull << 20;

struct RangeFolder {
  std::string folder;
  Journal journal;
  std::vector<PathEntry> entries;  // in path order, with their offers
};

// What makes `journal` another run than `first`'s, or nothing.
std::optional<std::string> OtherRun(const Journal& first, const Journal& journal) {
  // The index counts from zero, so the message adds 1 to both heroes.
  if (journal.settings.heroIndex != first.settings.heroIndex)
    return "another hero (" + std::to_string(journal.settings.heroIndex + 1) + ", not " +
           std::to_string(first.settings.heroIndex + 1) + ")";
  if (journal.settings.levelCount != first.settings.levelCount)
    return "another N (" + std::to_string(journal.settings.levelCount) + ", not " +
           std::to_string(first.settings.levelCount) + ")";
  if (journal.settings.mapSizeIndex != first.settings.mapSizeIndex) return "another map size";
  if (journal.settings.windowTitle != first.settings.windowTitle)
    return "another window title (\"" + journal.settings.windowTitle + "\")";
  // Compared slot by slot, so the same skills in other slots count as other conditions. Language,
  // fast and watch are not compared.
  if (journal.slots != first.slots) return "other conditions";
  return std::nullopt;
}

// Only the journal is required. Without a readable index.csv the entries come from the lines the
// journal itself keeps. On failure `why` holds the text for the user.
std::optional<RangeFolder> ReadRange(files::FilePort& files, const std::string& folder,
                                     std::string& why) {
  const auto journalText = files::ReadText(files, folder + "\\run.ini", kLargestJournal);
  const auto journal = journalText ? ParseJournal(*journalText) : std::nullopt;
  if (!journal) {
    why = folder + ": no journal (run.ini) that can be read: not a run's folder.";
    return std::nullopt;
  }
  const auto index = files::ReadText(files, folder + "\\index.csv", kLargestIndex);
  RangeFolder range{folder, *journal,
                    ReadIndexLines(index.value_or(std::string()), journal->settings.levelCount,
                                   journal->range, journal->lines)
                        .entries};
  const auto offers = OffersOf(*journal);
  // Offers are stored by position from the range's first path: with a first of 8, path 10 takes
  // offers[2]. Paths beyond the kept offers stay as they were read.
  for (PathEntry& entry : range.entries)
    if (entry.number - journal->range.first < offers.size())
      entry.offers = offers[entry.number - journal->range.first];
  return range;
}

// The dialog of the first level-up, the same on every path of one save.
std::optional<run::DialogOffers> FirstDialog(const RangeFolder& range) {
  // Later paths are searched too, since the first entry may have no reading. Nothing comes back
  // when no path has one.
  for (const PathEntry& entry : range.entries)
    if (!entry.offers.empty() && entry.offers.front().Read()) return entry.offers.front();
  return std::nullopt;
}

std::vector<std::string> ConditionsOf(const SlotStates& slots, texts::Language language) {
  std::vector<std::string> conditions;
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].active)
      conditions.push_back(texts::Filled(
          i < 3 ? texts::PageTextsOf(language).stopCondition
                : texts::PageTextsOf(language).neverCondition,
          {SkillLabel({CellName::Kind::Exact, skills::IconIndexOf(slots[i].selection)}, language)}));
  // Stop conditions first, each kind in slot order, as a run's page has them.
  return conditions;
}

}  // namespace

// `numbers` must be ascending. {5, 6, 7, 12} gives "5-7" and "12": `end` runs on while the next
// number is one higher, and `at` then jumps past it. An empty list gives no ranges.
std::vector<std::string> PathRanges(const std::vector<std::uint32_t>& numbers) {
  std::vector<std::string> ranges;
  for (std::size_t at = 0; at < numbers.size();) {
    std::size_t end = at;
    while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1) ++end;
    ranges.push_back(end == at ? std::to_string(numbers[at])
                               : std::to_string(numbers[at]) + "-" + std::to_string(numbers[end]));
    at = end + 1;
  }
  return ranges;
}

std::variant<MergedRun, std::string> MergeRuns(files::FilePort& files,
                                               const std::vector<std::string>& folders,
                                               const std::string& into, texts::Language language) {
  std::vector<RangeFolder> ranges;
  for (const std::string& folder : folders) {
    std::string why;
    auto range = ReadRange(files, folder, why);
    if (!range) return why;
    if (!ranges.empty()) {
      if (const auto other = OtherRun(ranges.front().journal, range->journal))
        return folder + " is of another run than " + ranges.front().folder + ": " + *other + ".";
      const auto first = FirstDialog(ranges.front()), dialog = FirstDialog(*range);
      // Counts only when both folders have a reading; otherwise the shared paths below are what
      // can tell two saves apart.
      if (first && dialog && *first != *dialog)
        return folder + " is of another save than " + ranges.front().folder +
               ": the first level-up's dialog offered other skills.";
    }
    ranges.push_back(std::move(*range));
  }
  // Everything below relies on ranges.front().
  if (ranges.empty()) return std::string("merge needs the folders of a run's ranges.");

  // Every path once; a path two folders hold must be the same in both.
  std::map<std::uint32_t, PathEntry> merged;
  for (const RangeFolder& range : ranges) {
    for (const PathEntry& entry : range.entries) {
      // emplace leaves an existing entry alone, so the earliest folder's entry stays. A later one
      // must match its result and cells, and lends its offers only where the kept entry has none.
      const auto [at, added] = merged.emplace(entry.number, entry);
      if (added) continue;
      if (at->second.result != entry.result || at->second.cells != entry.cells)
        return range.folder + " is of another save: path " + entry.letters +
               " ended otherwise there than in an earlier folder.";
      if (at->second.offers.empty()) at->second.offers = entry.offers;
    }
  }
  const Journal& first = ranges.front().journal;
  const int levels = first.settings.levelCount;
  std::vector<PathEntry> paths;
  // The map yields ascending, unique numbers, which the search for gaps below depends on.
  for (auto& [number, entry] : merged) paths.push_back(std::move(entry));

  MergedRun outcome;
  outcome.levelCount = levels;
  outcome.paths = paths.size();
  std::vector<std::uint32_t> missing;
  // Walks all numbers beside the sorted paths. With 8 paths in all and 0, 1 and 4 held, the
  // missing ones are 2, 3, 5, 6 and 7, given as "2-3" and "5-7".
  for (std::uint32_t number = 0, at = 0; number < run::PathCount(levels); ++number) {
    if (at < paths.size() && paths[at].number == number) {
      ++at;
    } else {
      missing.push_back(number);
    }
  }
  outcome.missing = PathRanges(missing);

  // The captures first, each as it is; then the index, the tree, the page
  // and the journal together.
  std::vector<files::FileToReplace> writes;
  for (const RangeFolder& range : ranges) {
    for (const PathEntry& entry : range.entries) {
      const std::string name = "\\" + entry.letters + ".bmp";
      const auto bytes = files.Read(range.folder + name, kLargestCapture);
      // A capture that cannot be read is skipped without an error, while a failed write ends the
      // merge before the index and journal are touched.
      if (const auto* read = std::get_if<std::vector<std::uint8_t>>(&bytes)) {
        if (const auto failure = files.Replace({{into + name, *read}}, files::Folders::Create))
          return failure->message;
        ++outcome.captures;
      }
    }
  }
  run::TRunSettings settings = first.settings;
  settings.language = language;
  const skills::IconFiles icons = skills::LoadIconFiles(files);
  const ChoiceTree tree = BuildChoiceTree(paths, levels, language);
  RunDescription description{.settings = settings,
                             .conditions = ConditionsOf(first.slots, language),
                             .when = first.started,
                             .source = {},
                             .pathCount = run::PathCount(levels),
                             .iconProblems = icons.problems,
                             .language = language};
  Journal journal = first;
  journal.range = run::AllPaths(levels);
  // The merged index takes these lines in, as they are already among the entries.
  journal.lines.clear();
  journal.offers.clear();
  journal.lastFinished.reset();
  // The journal can name only an unbroken start. If path 5 is the first missing, `whole` is 5 and
  // the last finished is 4, even when later paths are held. If path 0 is missing, no last path is
  // set, as 0 - 1 would wrap.
  const std::uint32_t whole = missing.empty() ? run::PathCount(levels) : missing.front();
  if (whole > 0) journal.lastFinished = whole - 1;
  journal.end = missing.empty() ? std::optional(run::RunEnd::Completed) : std::nullopt;
  if (levels <= kMostLevelsWithOffers) {
    // Below `whole` there are no gaps, so a path's number is also its place in `paths`.
    for (std::uint32_t number = 0; number < whole && !paths[number].offers.empty(); ++number)
      journal.offers += OfferCodes(paths[number].offers, levels);
    // Codes are found by position, so they are kept for all these paths or for none. With 3 levels
    // and 5 paths there must be 2 * 3 * 5 = 30.
    if (journal.offers.size() != 2 * static_cast<std::size_t>(levels) * whole) journal.offers.clear();
  }
  if (const auto failure = files.Replace(
          {{into + "\\index.csv", files::BytesOf(CheckedIndex(paths, tree, icons.problems, language))},
           {into + "\\tree.csv", files::BytesOf(TreeCsv(tree, language))},
           {into + "\\index.html", files::BytesOf(ResultsPage(description, paths, tree, icons))},
           {into + "\\run.ini", files::BytesOf(JournalText(journal))}},
          files::Folders::Create))
    return failure->message;
  return outcome;
}

}  // namespace vetlomar::results
