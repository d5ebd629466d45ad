#include "results/run_results.h"

#include <algorithm>
#include <ctime>
#include <variant>

#include "results/choice_tree.h"
#include "results/index_reading.h"
#include "run/choice_path.h"
#include "texts/page_texts.h"
#include "texts/window_texts.h"

namespace vetlomar::results {
namespace {

// `pattern`: "stop: {}" or "never: {}", in the page's words.
std::string ConditionText(const char* pattern, const skills::TConditionSlot& slot,
                          texts::Language language) {
  return texts::Filled(pattern, {SkillLabel({CellName::Kind::Exact,
                                             skills::IconIndexOf(slot.selection)}, language)});
}

}  // namespace

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  char text[32] = "";
  if (const std::tm* local = std::localtime(&now))
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", local);
  return text;
}

std::vector<std::string> ActiveConditions(const skills::ConditionSlots& slots,
                                          texts::Language language) {
  const texts::PageTexts& words = texts::PageTextsOf(language);
  std::vector<std::string> conditions;
  for (int number = 1; number <= 3; ++number)
    if (slots.stop(number).active)
      conditions.push_back(ConditionText(words.stopCondition, slots.stop(number), language));
  for (int number = 1; number <= 3; ++number)
    if (slots.never(number).active)
      conditions.push_back(ConditionText(words.neverCondition, slots.never(number), language));
  return conditions;
}

RunResults::RunResults(files::FilePort& files, RunClock clock,
                       const skills::ConditionSlots& slots)
    : files_(files), clock_(std::move(clock)), slots_(slots) {}

void RunResults::Start(const run::TRunSettings& settings, const run::RunPlan& plan,
                       std::string when, const skills::IconFiles& icons,
                       const std::vector<std::string>& earlierLines) {
  icons_ = icons;
  description_ = RunDescription{.settings = settings,
                                .conditions = ActiveConditions(slots_, settings.language),
                                .when = std::move(when),
                                .source = {},
                                .pathCount = plan.range.Count(),
                                .iconProblems = icons_.problems,
                                .language = settings.language,
                                .fast = plan.fast,
                                .watch = plan.watch};
  paths_.clear();
  misfits_.clear();
  misfitChecks_.clear();
  pageWrittenAt_.reset();
  pageBehind_ = false;
  fileOurs_ = false;
  inFile_ = 0;
  if (plan.Resumed()) KeepEarlierLines(plan, earlierLines);
  // A run that goes on with every path driven has their lines to judge at
  // its end, and to drive again those that do not fit.
  recorded_ = plan.start > plan.range.last;
}

// The earlier run's lines of the paths before this run's start, as far as
// its index can be read, and those its journal kept; a path without a good
// line has none, and the run goes on from before it (RunRecords).
void RunResults::KeepEarlierLines(const run::RunPlan& plan,
                                  const std::vector<std::string>& earlierLines) {
  const auto text = files::ReadText(files_, kIndexFileName, kLargestIndex);
  const IndexReading reading = ReadIndexLines(text.value_or(std::string()),
                                              description_.settings->levelCount, plan.range,
                                              earlierLines);
  for (const PathEntry& entry : reading.entries)
    if (entry.number < plan.start) paths_.push_back(entry);
  if (text && reading.Mended()) {
    description_.mended = MendedText(reading, description_.language);
    description_.damagedCopy = KeepDamaged(*text);
  }
}

// The damaged index as it was, beside it under the first free name; the
// name, or nothing when no copy could be written.
std::string RunResults::KeepDamaged(const std::string& text) {
  for (int number = 1; number < 1000; ++number) {
    const std::string name = std::string(kIndexFileName) + ".damaged-" + std::to_string(number);
    if (files_.SizeOf(name)) continue;
    if (files_.Replace({{name, files::BytesOf(text)}}, files::Folders::MustExist)) return {};
    return name;
  }
  return {};
}

void RunResults::KeepEarlierOffers(std::uint32_t first,
                                   const std::vector<std::vector<run::DialogOffers>>& offers) {
  for (PathEntry& entry : paths_)
    if (entry.number >= first && entry.number - first < offers.size())
      entry.offers = offers[entry.number - first];
}

void RunResults::PathFinished(const run::FinishedPath& path) {
  recorded_ = true;
  if (!Replaced(path))
    paths_.push_back({path.number, path.letters, path.result, path.cells, path.offers, path.outOfStep});
  WriteIndex(paths_.back());
  if (!pageBehind_ && pageWrittenAt_ && clock_() - *pageWrittenAt_ < kPageInterval) return;
  WritePage();
}

// A path that the last end's check found not to fit, driven again: its new
// entry takes the old one's place, and the page tells what became of it.
bool RunResults::Replaced(const run::FinishedPath& path) {
  const auto misfit = std::find(misfits_.begin(), misfits_.end(), path.number);
  if (misfit == misfits_.end()) return false;
  const auto entry = std::find_if(paths_.begin(), paths_.end(),
                                  [&](const PathEntry& kept) { return kept.number == path.number; });
  if (entry == paths_.end()) return false;
  auto& again = description_.drivenAgain;
  const auto told = std::find_if(again.begin(), again.end(),
                                 [&](const DrivenAgain& earlier) { return earlier.number == path.number; });
  const std::string& before = misfitChecks_[static_cast<std::size_t>(misfit - misfits_.begin())];
  const bool same = entry->cells == path.cells;
  if (told == again.end()) {
    again.push_back({path.number, path.letters, before, same, before});
  } else {
    told->sameSkills = told->sameSkills && same;
  }
  *entry = {path.number, path.letters, path.result, path.cells, path.offers, path.outOfStep};
  return true;
}

// The line goes at the end of the file when the file holds every line
// before it; else the file is written whole. The run's first line starts it
// afresh, header and all: an index of an earlier run goes only once this one
// has a path to show.
void RunResults::WriteIndex(const PathEntry& entry) {
  const texts::Language language = description_.language;
  if (fileOurs_ && inFile_ + 1 == paths_.size()) {
    if (!files_.Append(kIndexFileName, files::BytesOf(IndexLine(entry, {}, language)))) ++inFile_;
    return;
  }
  std::string index = IndexStart(icons_.problems);
  for (const PathEntry& line : paths_) index += IndexLine(line, {}, language);
  if (files_.Replace({{kIndexFileName, files::BytesOf(index)}}, files::Folders::MustExist)) return;
  fileOurs_ = true;
  inFile_ = paths_.size();
}

std::vector<std::string> RunResults::UnwrittenLines() const {
  std::vector<std::string> lines;
  if (!recorded_) return lines;
  for (std::size_t at = inFile_; at < paths_.size(); ++at) {
    std::string line = IndexLine(paths_[at], {}, description_.language);
    line.resize(line.size() - 2);  // CR LF
    lines.push_back(std::move(line));
  }
  return lines;
}

// The checks of a path are known only once the paths beside it are: the
// index is written whole with them, and the tree beside it, both or neither
// when both can be. A file that cannot be written has its copy beside it.
std::optional<std::string> RunResults::RunEnded() {
  if (!recorded_) return std::nullopt;
  const int levelCount = description_.settings ? description_.settings->levelCount : 0;
  const ChoiceTree tree = BuildChoiceTree(paths_, levelCount, description_.language);
  misfits_.clear();
  misfitChecks_.clear();
  for (const PathFit& fit : tree.paths) {
    if (fit.check.empty()) continue;
    misfits_.push_back(fit.number);
    misfitChecks_.push_back(fit.check);
  }
  for (DrivenAgain& again : description_.drivenAgain) {
    const auto misfit = std::find(misfits_.begin(), misfits_.end(), again.number);
    again.now = misfit == misfits_.end()
                    ? std::string()
                    : misfitChecks_[static_cast<std::size_t>(misfit - misfits_.begin())];
  }
  const std::string index = CheckedIndex(paths_, tree, icons_.problems, description_.language);
  const std::string treeCsv = TreeCsv(tree, description_.language);
  std::vector<std::string> boxes;
  if (!files_.Replace({{kIndexFileName, files::BytesOf(index)}, {kTreeFileName, files::BytesOf(treeCsv)}},
                      files::Folders::MustExist)) {
    fileOurs_ = true;
    inFile_ = paths_.size();
  } else {
    // Each alone, so that the one held open keeps only itself out.
    if (const auto failure = files_.Replace({{kIndexFileName, files::BytesOf(index)}},
                                            files::Folders::MustExist)) {
      boxes.push_back(CopyOf(kIndexFileName, index, *failure));
    } else {
      fileOurs_ = true;
      inFile_ = paths_.size();
    }
    if (const auto failure = files_.Replace({{kTreeFileName, files::BytesOf(treeCsv)}},
                                            files::Folders::MustExist))
      boxes.push_back(CopyOf(kTreeFileName, treeCsv, *failure));
  }
  pageWrittenAt_ = clock_();
  const std::string page = ResultsPage(description_, paths_, tree, icons_);
  if (const auto failure = files_.Replace({{kPageFileName, files::BytesOf(page)}},
                                          files::Folders::MustExist))
    boxes.push_back(CopyOf(kPageFileName, page, *failure));
  if (boxes.empty()) return std::nullopt;
  std::string text;
  for (const std::string& box : boxes) text += (text.empty() ? "" : "\n\n") + box;
  return text;
}

// "Res\index (1).csv": the first name of that form that no file holds.
std::string RunResults::CopyOf(const std::string& name, const std::string& bytes,
                               const files::FileError& failure) {
  const std::size_t dot = name.rfind('.');
  for (int number = 1; number < 1000; ++number) {
    const std::string copy =
        name.substr(0, dot) + " (" + std::to_string(number) + ")" + name.substr(dot);
    if (files_.SizeOf(copy)) continue;
    if (const auto refused = files_.Replace({{copy, files::BytesOf(bytes)}}, files::Folders::MustExist))
      return failure.message + " No copy could be written either: " + refused->message;
    return failure.message + " A copy was written to \"" + copy + "\".";
  }
  return failure.message;
}

// During the run the page works out the tree of the paths so far itself.
// A page that cannot be written is tried again at the next path.
void RunResults::WritePage() {
  pageWrittenAt_ = clock_();
  const ChoiceTree tree = BuildChoiceTree(paths_, LevelCountOf(description_, paths_),
                                          description_.language);
  pageBehind_ = files_
                    .Replace({{kPageFileName,
                               files::BytesOf(ResultsPage(description_, paths_, tree, icons_))}},
                             files::Folders::MustExist)
                    .has_value();
}

}  // namespace vetlomar::results
