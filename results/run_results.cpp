#include "results/run_results.h"

#include <ctime>

#include "results/capture_cells.h"
#include "run/choice_path.h"

namespace vetlomar::results {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string ConditionText(const char* kind, const skills::TConditionSlot& slot) {
  return std::string(kind) + ": " +
         SkillLabel({CellName::Kind::Exact, skills::IconIndexOf(slot.selection)});
}

}  // namespace

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  char text[32] = "";
  if (const std::tm* local = std::localtime(&now))
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", local);
  return text;
}

std::vector<std::string> ActiveConditions(const skills::ConditionSlots& slots) {
  std::vector<std::string> conditions;
  for (int number = 1; number <= 3; ++number)
    if (slots.stop(number).active) conditions.push_back(ConditionText("stop", slots.stop(number)));
  for (int number = 1; number <= 3; ++number)
    if (slots.never(number).active)
      conditions.push_back(ConditionText("never", slots.never(number)));
  return conditions;
}

RunResults::RunResults(files::FilePort& files, game::GamePort& clock,
                       const skills::ConditionSlots& slots,
                       std::function<std::string()> localTime)
    : files_(files), clock_(clock), slots_(slots), localTime_(std::move(localTime)) {}

// The icon files are read anew for every run: the player may have captured
// or extracted them between two runs.
void RunResults::RunStarted(const run::TRunSettings& settings, const run::RunPlan&) {
  icons_ = skills::LoadIconFiles(files_);
  description_ = RunDescription{.settings = settings,
                                .conditions = ActiveConditions(slots_),
                                .when = localTime_(),
                                .source = {},
                                .pathCount = run::PathCount(settings.levelCount),
                                .iconProblems = icons_.problems};
  paths_.clear();
  pageWrittenAt_.reset();
}

std::optional<std::string> RunResults::PathFinished(const run::FinishedPath& path) {
  PathEntry entry{path.number, path.letters, path.result,
                  NameCells(PictureOf(path.capture), icons_)};
  const std::string line = IndexLine(entry);
  // The run's first line starts the file afresh, header and all: an index of
  // an earlier run goes only once this one has a path to show.
  if (paths_.empty()) {
    if (const auto failure = files_.Replace(
            {{kIndexFileName, Bytes(IndexStart(icons_.problems) + line)}},
            files::Folders::MustExist))
      return failure->message;
  } else if (auto failure = files_.Append(kIndexFileName, Bytes(line))) {
    return failure;
  }
  paths_.push_back(std::move(entry));
  if (pageWrittenAt_ && clock_.Milliseconds() - *pageWrittenAt_ < kPageInterval)
    return std::nullopt;
  return WritePage();
}

std::optional<std::string> RunResults::RunEnded(run::RunEnd) {
  if (paths_.empty()) return std::nullopt;
  return WritePage();
}

std::optional<std::string> RunResults::WritePage() {
  pageWrittenAt_ = clock_.Milliseconds();
  const auto failure = files_.Replace(
      {{kPageFileName, Bytes(ResultsPage(description_, paths_, icons_))}},
      files::Folders::MustExist);
  if (failure) return failure->message;
  return std::nullopt;
}

}  // namespace vetlomar::results
