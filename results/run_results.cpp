#include "results/run_results.h"

#include <algorithm>
#include <ctime>
#include <variant>

#include "results/choice_tree.h"
#include "run/choice_path.h"

namespace vetlomar::results {
namespace {

std::string ConditionText(const char* kind, const skills::TConditionSlot& slot,
                          texts::Language language) {
  return std::string(kind) + ": " +
         SkillLabel({CellName::Kind::Exact, skills::IconIndexOf(slot.selection)}, language);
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
  std::vector<std::string> conditions;
  for (int number = 1; number <= 3; ++number)
    if (slots.stop(number).active)
      conditions.push_back(ConditionText("stop", slots.stop(number), language));
  for (int number = 1; number <= 3; ++number)
    if (slots.never(number).active)
      conditions.push_back(ConditionText("never", slots.never(number), language));
  return conditions;
}

RunResults::RunResults(files::FilePort& files, RunClock clock,
                       const skills::ConditionSlots& slots)
    : files_(files), clock_(std::move(clock)), slots_(slots) {}

void RunResults::Start(const run::TRunSettings& settings, const run::RunPlan& plan,
                       std::string when, const skills::IconFiles& icons) {
  icons_ = icons;
  description_ = RunDescription{.settings = settings,
                                .conditions = ActiveConditions(slots_, settings.language),
                                .when = std::move(when),
                                .source = {},
                                .pathCount = plan.range.Count(),
                                .iconProblems = icons_.problems,
                                .language = settings.language,
                                .fast = plan.fast};
  paths_.clear();
  pageWrittenAt_.reset();
  indexStarted_ = false;
  if (plan.Resumed()) KeepEarlierLines(plan);
}

// The earlier run's lines of the paths before this run's start; an index
// that cannot be read leaves none, and the new one begins with this run.
void RunResults::KeepEarlierLines(const run::RunPlan& plan) {
  const auto text = files::ReadText(files_, kIndexFileName, kLargestIndex);
  if (!text) return;
  const auto entries = ParseIndex(*text);
  if (!entries) return;
  for (const PathEntry& entry : *entries)
    if (entry.number >= plan.range.first && entry.number < plan.start) paths_.push_back(entry);
}

void RunResults::KeepEarlierOffers(std::uint32_t first,
                                   const std::vector<std::vector<run::DialogOffers>>& offers) {
  for (PathEntry& entry : paths_)
    if (entry.number >= first && entry.number - first < offers.size())
      entry.offers = offers[entry.number - first];
}

std::optional<std::string> RunResults::PathFinished(const run::FinishedPath& path) {
  PathEntry entry{path.number, path.letters, path.result, path.cells, path.offers};
  const texts::Language language = description_.language;
  const std::string line = IndexLine(entry, {}, language);
  // The run's first line starts the file afresh, header and all: an index of
  // an earlier run goes only once this one has a path to show.
  if (!indexStarted_) {
    std::string index = IndexStart(icons_.problems);
    for (const PathEntry& earlier : paths_) index += IndexLine(earlier, {}, language);
    if (const auto failure = files_.Replace({{kIndexFileName, files::BytesOf(index + line)}},
                                            files::Folders::MustExist))
      return failure->message;
    indexStarted_ = true;
  } else if (auto failure = files_.Append(kIndexFileName, files::BytesOf(line))) {
    return failure->message;
  }
  paths_.push_back(std::move(entry));
  if (pageWrittenAt_ && clock_() - *pageWrittenAt_ < kPageInterval)
    return std::nullopt;
  return WritePage();
}

// The checks of a path are known only once the paths beside it are: the
// index is written whole with them, and the tree beside it, both or neither.
std::optional<std::string> RunResults::RunEnded() {
  if (!indexStarted_) return std::nullopt;
  const int levelCount = description_.settings ? description_.settings->levelCount : 0;
  const ChoiceTree tree = BuildChoiceTree(paths_, levelCount, description_.language);
  if (const auto failure =
          files_.Replace({{kIndexFileName, files::BytesOf(CheckedIndex(paths_, tree, icons_.problems,
                                                                       description_.language))},
                          {kTreeFileName, files::BytesOf(TreeCsv(tree, description_.language))}},
                         files::Folders::MustExist))
    return failure->message;
  return WritePage(&tree);
}

// During the run the page works out the tree of the paths so far itself; at
// its end it takes the one the index and tree.csv were just written from.
std::optional<std::string> RunResults::WritePage(const ChoiceTree* tree) {
  pageWrittenAt_ = clock_();
  std::optional<ChoiceTree> sofar;
  if (!tree) tree = &sofar.emplace(BuildChoiceTree(paths_, LevelCountOf(description_, paths_),
                                                        description_.language));
  const auto failure = files_.Replace(
      {{kPageFileName, files::BytesOf(ResultsPage(description_, paths_, *tree, icons_))}},
      files::Folders::MustExist);
  if (failure) return failure->message;
  return std::nullopt;
}

}  // namespace vetlomar::results
