// Res\run.ini, the journal of a run: its settings, its six slots, its range
// of paths, when it started, the last path it finished and how it ended. It
// is replaced whole after every path, so it is never half written, and it
// is what lets a run that was cut short go on where it was.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_port.h"
#include "run/path_range.h"
#include "run/run_services.h"
#include "skills/condition_slots.h"

namespace vetlomar::results {

inline constexpr const char* kJournalFileName = "Res\\run.ini";

struct SlotState {
  bool active = false;
  skills::TSkillRef selection;
  friend bool operator==(const SlotState&, const SlotState&) = default;
};

// Stop slots 1 to 3, then never slots 1 to 3.
using SlotStates = std::array<SlotState, 6>;
SlotStates SlotStatesOf(const skills::ConditionSlots& slots);

struct Journal {
  run::TRunSettings settings;
  SlotStates slots{};
  run::PathRange range;
  std::string started;  // "2026-12-17 05:12"
  std::optional<std::uint32_t> lastFinished;  // none: no path finished yet
  std::optional<run::RunEnd> end;             // none: still running, or the program was ended
  // What the level-up dialogs offered on the paths finished, from the
  // range's first: 2N codes a path (OfferCode), so that a run that goes on
  // has the offers of the paths before it. Empty for a run that read none,
  // and for runs of more than kMostLevelsWithOffers level-ups, whose journal
  // would grow too large to be replaced after every path.
  std::string offers;
  // A fast run's (run/fast_pairs.h): the run that goes on is one too,
  // whatever the menu's mode is now. Written as "mode=fast" only then, so
  // that a full run's journal reads as it always has.
  bool fast = false;
  // A run that watched the game: the run that goes on watches it too,
  // whatever the menu says now. Written as "watch=on" only then.
  bool watch = false;
  // The index lines (IndexLine's, without their line ends) of the paths
  // finished that Res\index.csv does not hold: while a spreadsheet holds the
  // file open, say. Written only when there are some.
  std::vector<std::string> lines{};
  // The paths a watching run finished out of step, in the order finished.
  // Written as "outofstep=3,17" only when there are some, so that the
  // journal of every other run reads as it always has.
  std::vector<std::uint32_t> outOfStep{};
  friend bool operator==(const Journal&, const Journal&) = default;
};

inline constexpr int kMostLevelsWithOffers = 12;  // 4,096 paths: at most 98 KB of codes

// One printable character for an offer, kOfferNotRead up to the last icon.
char OfferCode(int offer);
int OfferOfCode(char code);  // OfferCode's inverse; kOfferNotRead for any other character

// A path's offers as the journal keeps them: `levelCount` of them, those
// the path lacks not read.
std::string OfferCodes(const std::vector<run::DialogOffers>& offers, int levelCount);
// The offers of each path whose codes `journal` keeps, from its range's first.
std::vector<std::vector<run::DialogOffers>> OffersOf(const Journal& journal);

std::string JournalText(const Journal& journal);

// The journal of a file's text; nothing for anything but a whole journal as
// JournalText writes it.
std::optional<Journal> ParseJournal(std::string_view text);

// The path at which a run of these settings, slots and range goes on: the
// one after the last that `journal` finished, when it is of such a run and
// ended before its last path; the one after the range's last when it
// finished that but ended otherwise than whole (cut short while it drove
// the paths that do not fit again, or just before): the run that goes on
// drives those again and nothing else. The journal keeps the slots' skills by number
// and no language: a run goes on whichever language either speaks.
std::optional<std::uint32_t> ResumePoint(const std::optional<Journal>& journal,
                                         const run::TRunSettings& settings,
                                         const SlotStates& slots, const run::PathRange& range);

// Keeps the journal of each run: written at every path the run finishes and
// at its end, once the run has finished a path or goes on from an earlier
// one. A journal that cannot be written ends the run as the index does.
class RunJournal {
 public:
  RunJournal(files::FilePort& files, const skills::ConditionSlots& slots,
             std::function<std::string()> localTime);

  // The journal on disk; nothing when there is none or it cannot be read.
  std::optional<Journal> Read();

  // The run begins; what comes back from the others is the error box's text.
  void Start(const run::TRunSettings& settings, const run::RunPlan& plan);
  // `unwritten`: the index lines that the index file does not hold now.
  std::optional<std::string> PathFinished(const run::FinishedPath& path,
                                          std::vector<std::string> unwritten = {});
  std::optional<std::string> RunEnded(run::RunEnd end, std::vector<std::string> unwritten = {});

  // When the run now recorded started: now, or when the run it goes on from did.
  const std::string& started() const { return journal_.started; }
  // What the dialogs offered on the paths before this run's start, from its
  // range's first, as the run it goes on from kept them.
  std::vector<std::vector<run::DialogOffers>> EarlierOffers() const { return OffersOf(journal_); }
  // The index lines that the run it goes on from could not write to the index.
  const std::vector<std::string>& EarlierLines() const { return earlierLines_; }

 private:
  std::optional<std::string> Write();

  files::FilePort& files_;
  const skills::ConditionSlots& slots_;
  std::function<std::string()> localTime_;
  Journal journal_;
  std::vector<std::string> earlierLines_;
  bool kept_ = false;  // this run's journal is on disk
};

}  // namespace vetlomar::results
