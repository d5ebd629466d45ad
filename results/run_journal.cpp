/*
 * Keeps a run's progress as a text of sections and key=value lines, so that a run cut short can go
 * on where it ended. Start sets up the state in memory, and each finished path and the run's end
 * then update it and write the whole text anew. Reading is strict: a text that is cut, or has a
 * missing, doubled or unknown key, gives no journal, while unusable dialog offers are merely
 * dropped. ResumePoint then compares the journal with the run about to start and names the first
 * path to drive. Writer and parser share the slot keys, end names and offer codes, so they must
 * change together.
 */
#include "results/run_journal.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <variant>
#include <vector>

#include "run/choice_path.h"

namespace vetlomar::results {
namespace {

// How each end of a run is named in the journal.
constexpr std::pair<run::RunEnd, const char*> kEndNames[] = {
    {run::RunEnd::WindowMissingAtStart, "window-missing"},
    {run::RunEnd::WindowMissingBeforeLevelUp, "window-gone"},
    {run::RunEnd::ForegroundLost, "foreground-lost"},
    {run::RunEnd::WriteFailed, "write-failed"},
    {run::RunEnd::GameCallFailed, "game-call-failed"},
    {run::RunEnd::Failed, "failed"},
    {run::RunEnd::Cancelled, "cancelled"},
    {run::RunEnd::Stopped, "stopped"},
    {run::RunEnd::Completed, "all-done"},
};
// Stands for a run with no recorded end, as each journal written between two paths has it.
// ParseJournal turns it back into an empty `end`, so it must differ from the names in the table.
constexpr const char* kRunning = "running";
// '#' to 'x' for kOfferNotRead to the last icon: no blank, and no line end.
constexpr char kFirstOfferCode = '#';
// The last line: a journal cut anywhere short of it is no journal.
constexpr const char* kEndLine = "[end]";

const char* EndName(const std::optional<run::RunEnd>& end) {
  // An empty end is the normal case while paths are still being driven; RunEnded is what fills it.
  if (!end) return kRunning;
  for (const auto& [value, name] : kEndNames)
    if (value == *end) return name;
  return kRunning;
}

std::string SlotKey(std::size_t index) {
  // Indexes 0 to 2 give "stop1" to "stop3" and 3 to 5 give "never1" to "never3". For index 4 the
  // remainder is 1, so the key is "never2". SlotStatesOf fills the array in this same order.
  return (index < 3 ? "stop" : "never") + std::to_string(index % 3 + 1);
}

std::optional<std::uint32_t> Number(std::string_view text, std::uint32_t largest) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: "12a" stops before the end, a sign or a blank is no digit, and
  // a number too large for 32 bits comes back as an error. `largest` itself is still allowed.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || value > largest)
    return std::nullopt;
  return value;
}

std::optional<SlotState> ParseSlot(std::string_view text) {
  const std::size_t first = text.find(',');
  // When there is no first comma, `first + 1` wraps to 0 and this search finds nothing either. The
  // test below then refuses the text before either position is used.
  const std::size_t second = text.find(',', first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos) return std::nullopt;
  const std::string_view active = text.substr(0, first);
  // "on,8,2" gives an active slot with skill 8 and level 2. Skills count from 1, so 0 is refused
  // below, while levels count from 0 and end at kLevelCount - 1. A further comma would land in the
  // level's text and fail there as no number.
  const auto skill = Number(text.substr(first + 1, second - first - 1), skills::kSkillCount);
  const auto level = Number(text.substr(second + 1), skills::kLevelCount - 1);
  if ((active != "on" && active != "off") || !skill || *skill == 0 || !level) return std::nullopt;
  return SlotState{active == "on", {static_cast<int>(*skill), static_cast<int>(*level)}};
}

// "key=value" lines under their sections, as "section.key".
std::optional<std::map<std::string, std::string>> Entries(std::string_view text) {
  const std::string ending = std::string(kEndLine) + "\r\n";
  // Tested before any line is read, so a journal that lost its tail is refused whole instead of
  // giving the entries that survived. The size is compared first because the subtraction would
  // wrap on a shorter text.
  if (text.size() < ending.size() || text.substr(text.size() - ending.size()) != ending)
    return std::nullopt;
  text.remove_suffix(ending.size());
  std::map<std::string, std::string> entries;
  std::string section;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 2);
    // Only a line that both starts and ends with a bracket opens a section. A title such as "[x]"
    // is not mistaken for one, since its line starts with its key.
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      section = std::string(line.substr(1, line.size() - 2));
      continue;
    }
    // The first equals sign splits the line, so a value may contain more of them, as a window
    // title can. A line before the first section is refused, because its key would have no section
    // to stand under.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || section.empty()) return std::nullopt;
    // A key that comes twice in one section makes the text no journal, rather than letting one of
    // the two values win. The same key under two sections is no clash, as the section is part of
    // the name.
    if (!entries.emplace(section + "." + std::string(line.substr(0, equals)),
                         std::string(line.substr(equals + 1)))
             .second)
      return std::nullopt;
  }
  return entries;
}

}  // namespace

SlotStates SlotStatesOf(const skills::ConditionSlots& slots) {
  SlotStates states{};
  for (int number = 1; number <= 3; ++number) {
    // Slot numbers count from 1 and the array from 0: stop 1 to 3 go to 0 to 2, never 1 to 3 to 3
    // to 5. ResumePoint compares these arrays whole, so the order is part of what makes two runs
    // equal.
    const auto at = static_cast<std::size_t>(number - 1);
    states[at] = {slots.stop(number).active, slots.stop(number).selection};
    states[at + 3] = {slots.never(number).active, slots.never(number).selection};
  }
  return states;
}

std::string JournalText(const Journal& journal) {
  const auto line = [](const std::string& key, const std::string& value) {
    return key + "=" + value + "\r\n";
  };
  std::string text = "[run]\r\n";
  text += line("levels", std::to_string(journal.settings.levelCount));
  // Written from 1 and taken back by 1 in ParseJournal: index 0 is stored as "1".
  text += line("hero", std::to_string(journal.settings.heroIndex + 1));
  text += line("title", journal.settings.windowTitle);
  text += line("map", std::to_string(journal.settings.mapSizeIndex));
  text += line("first", std::to_string(journal.range.first));
  text += line("last", std::to_string(journal.range.last));
  text += line("started", journal.started);
  // A run without a finished path writes the word "none", since 0 is itself a path number.
  text += line("finished", journal.lastFinished ? std::to_string(*journal.lastFinished) : "none");
  text += line("ended", EndName(journal.end));
  // This key and the others behind a condition are left out when they have nothing to say.
  // ParseJournal adds each to the expected count only if present, so a new optional key needs its
  // place in that sum too.
  if (journal.fast) text += line("mode", "fast");
  if (journal.watch) text += line("watch", "on");
  if (!journal.outOfStep.empty()) {
    std::string paths;
    for (const std::uint32_t j : journal.outOfStep) paths += (paths.empty() ? "" : ",") + std::to_string(j);
    text += line("outofstep", paths);
  }
  text += "[slots]\r\n";
  for (std::size_t i = 0; i < journal.slots.size(); ++i) {
    const SlotState& slot = journal.slots[i];
    text += line(SlotKey(i), std::string(slot.active ? "on" : "off") + "," +
                                 std::to_string(slot.selection.skill) + "," +
                                 std::to_string(slot.selection.level));
  }
  if (!journal.offers.empty()) text += std::string("[dialog]\r\n") + line("offers", journal.offers);
  if (!journal.lines.empty()) text += "[index]\r\n";
  // The number makes each key unique and carries the order. The parser's map sorts by text, which
  // puts "line10" before "line2", so it asks for the lines by number.
  for (std::size_t i = 0; i < journal.lines.size(); ++i)
    text += line("line" + std::to_string(i + 1), journal.lines[i]);
  return text + kEndLine + "\r\n";
}

std::optional<Journal> ParseJournal(std::string_view text) {
  const auto entries = Entries(text);
  const bool offers = entries && entries->count("dialog.offers") != 0;
  const bool mode = entries && entries->count("run.mode") != 0;
  const bool watch = entries && entries->count("run.watch") != 0;
  const bool outOfStep = entries && entries->count("run.outofstep") != 0;
  std::vector<std::string> lines;
  // Counts up from line1 and stops at the first number missing. A line beyond such a gap is not
  // collected, and the entry count below then fails.
  while (entries && entries->count("index.line" + std::to_string(lines.size() + 1)) != 0)
    lines.push_back(entries->at("index.line" + std::to_string(lines.size() + 1)));
  // Nine run keys and six slots are required, and the rest depends on what was found. A fast run
  // with two index lines has 9 + 6 + 1 + 2 = 18 entries. As each required key is looked up further
  // down as well, an exact count leaves no room for an unknown one.
  if (!entries ||
      entries->size() != 9u + 6u + (offers ? 1u : 0u) + (mode ? 1u : 0u) + (watch ? 1u : 0u) +
                          (outOfStep ? 1u : 0u) + lines.size())
    return std::nullopt;
  const auto value = [&](const std::string& key) -> const std::string* {
    const auto found = entries->find(key);
    return found == entries->end() ? nullptr : &found->second;
  };
  for (const char* key : {"run.levels", "run.hero", "run.title", "run.map", "run.first",
                          "run.last", "run.started", "run.finished", "run.ended"})
    if (value(key) == nullptr) return std::nullopt;

  Journal journal;
  journal.lines = std::move(lines);
  if (mode && *value("run.mode") != "fast") return std::nullopt;
  journal.fast = mode;
  if (watch && *value("run.watch") != "on") return std::nullopt;
  journal.watch = watch;
  if (outOfStep) {
    const std::string& paths = *value("run.outofstep");
    // In "3,17" the first comma is at 1, giving 3, and the second search finds none, giving 17 and
    // a start of 5, past the end. The loop runs while start equals the size too, so that "3,"
    // yields an empty last piece and is refused.
    for (std::size_t start = 0; start <= paths.size();) {
      const std::size_t comma = std::min(paths.find(',', start), paths.size());
      const auto j = Number(paths.substr(start, comma - start), run::PathCount(run::kMaxLevelCount) - 1);
      if (!j) return std::nullopt;
      journal.outOfStep.push_back(*j);
      start = comma + 1;
    }
  }
  // Levels count from 1, the hero runs from 1 to 8 and the map from 0 to 3. They are checked
  // before the paths, because the level count sets the largest path number allowed.
  const auto levels = Number(*value("run.levels"), run::kMaxLevelCount);
  const auto hero = Number(*value("run.hero"), 8);
  const auto map = Number(*value("run.map"), 3);
  if (!levels || *levels == 0 || !hero || *hero == 0 || !map) return std::nullopt;
  journal.settings = {static_cast<int>(*levels), static_cast<int>(*hero) - 1, *value("run.title"),
                      static_cast<int>(*map)};
  // With 4 levels there are 16 paths, so the first and last may be 0 to 15.
  const std::uint32_t lastPath = run::PathCount(journal.settings.levelCount) - 1;
  const auto first = Number(*value("run.first"), lastPath);
  const auto last = Number(*value("run.last"), lastPath);
  if (!first || !last || *first > *last) return std::nullopt;
  journal.range = {*first, *last};
  journal.started = *value("run.started");
  if (*value("run.finished") != "none") {
    // Number refuses a path past the range's last one, and the next line one before its first.
    // This is what keeps the count of finished paths further down from wrapping.
    journal.lastFinished = Number(*value("run.finished"), *last);
    if (!journal.lastFinished || *journal.lastFinished < *first) return std::nullopt;
  }
  // The running word leaves `end` empty. Any other word must be in the table of names, and one
  // that is not makes the text no journal.
  if (*value("run.ended") != kRunning) {
    for (const auto& [end, name] : kEndNames)
      if (*value("run.ended") == name) journal.end = end;
    if (!journal.end) return std::nullopt;
  }
  for (std::size_t i = 0; i < journal.slots.size(); ++i) {
    const std::string* slot = value("slots." + SlotKey(i));
    if (slot == nullptr) return std::nullopt;
    const auto state = ParseSlot(*slot);
    if (!state) return std::nullopt;
    journal.slots[i] = *state;
  }
  // Offers that are not those of whole paths, or of codes never written,
  // are none: the run has its journal, its earlier paths count as not read.
  // Those of paths past the last finished are not of this journal's run.
  if (offers) {
    const std::string& codes = *value("dialog.offers");
    // Two offers per level-up and one character per offer, so a path of 12 levels takes 24
    // characters.
    const std::size_t perPath = 2 * static_cast<std::size_t>(journal.settings.levelCount);
    // Counted from the start of the range, both ends included: first path 10 and last finished 14
    // make 5 paths. With 12 levels, at most 120 codes are then kept.
    const std::size_t finished = journal.lastFinished ? *journal.lastFinished - *first + 1 : 0;
    // A character that is no code reads as kOfferNotRead, which is written back as '#', so it does
    // not come back as itself. Only codes OfferCode can produce pass this round trip.
    if (codes.size() % perPath == 0 && std::all_of(codes.begin(), codes.end(), [](char c) {
          return OfferCode(OfferOfCode(c)) == c;
        }))
      journal.offers = codes.substr(0, std::min(codes.size(), finished * perPath));
  }
  return journal;
}

// kOfferNotRead becomes '#', and each number above it the next character. OfferOfCode undoes this
// and turns whatever falls outside the icons into "not read".
char OfferCode(int offer) { return static_cast<char>(kFirstOfferCode + offer - run::kOfferNotRead); }

int OfferOfCode(char code) {
  const int offer = code - kFirstOfferCode + run::kOfferNotRead;
  return offer >= run::kOfferNotRead && offer < skills::kIconCount ? offer : run::kOfferNotRead;
}

std::string OfferCodes(const std::vector<run::DialogOffers>& offers, int levelCount) {
  std::string codes;
  for (int level = 0; level < levelCount; ++level) {
    const auto at = static_cast<std::size_t>(level);
    // A level-up with no reading gets the codes of a default DialogOffers, so the result has
    // exactly two characters per level. PathFinished depends on that fixed length to find a path's
    // place and to replace its codes without moving those after it.
    const run::DialogOffers read = at < offers.size() ? offers[at] : run::DialogOffers{};
    codes += OfferCode(read.first);
    codes += OfferCode(read.second);
  }
  return codes;
}

std::vector<std::vector<run::DialogOffers>> OffersOf(const Journal& journal) {
  std::vector<std::vector<run::DialogOffers>> paths;
  const auto levels = static_cast<std::size_t>(journal.settings.levelCount);
  // Entry i of the result belongs to path range.first + i. The test for 0 levels is needed because
  // the step would then be 0 and the loop would never end; a remainder shorter than a whole path
  // is passed over.
  for (std::size_t at = 0; levels > 0 && at + 2 * levels <= journal.offers.size(); at += 2 * levels) {
    std::vector<run::DialogOffers>& path = paths.emplace_back();
    for (std::size_t level = 0; level < levels; ++level)
      path.push_back({OfferOfCode(journal.offers[at + 2 * level]),
                      OfferOfCode(journal.offers[at + 2 * level + 1])});
  }
  return paths;
}

std::optional<std::uint32_t> ResumePoint(const std::optional<Journal>& journal,
                                         const run::TRunSettings& settings,
                                         const SlotStates& slots, const run::PathRange& range) {
  // Without a finished path there is nothing to go on from, so the caller gets no point and the
  // run counts as new.
  if (!journal || !journal->lastFinished) return std::nullopt;
  // Every path driven: a run cut short after its last goes on with driving
  // again the paths that do not fit, unless it ended whole.
  const bool allDriven = *journal->lastFinished >= range.last;
  if (allDriven && journal->end == run::RunEnd::Completed) return std::nullopt;
  // The language the run speaks changes nothing of what it drives, and the
  // journal keeps none: a run cut short in one goes on in the other.
  run::TRunSettings driven = settings;
  // The language is made equal on a copy, so the comparison of whole settings below still covers
  // every other field, including ones added later.
  driven.language = journal->settings.language;
  if (journal->settings != driven || journal->slots != slots || journal->range != range)
    return std::nullopt;
  // For the range 0 to 15, a run cut short after path 7 goes on at 8. After path 15 without a
  // whole end the answer is 16, one past the range: no first drive is left, only the paths to be
  // driven again.
  return allDriven ? range.last + 1 : *journal->lastFinished + 1;
}

RunJournal::RunJournal(files::FilePort& files, const skills::ConditionSlots& slots,
                       std::function<std::string()> localTime)
    : files_(files), slots_(slots), localTime_(std::move(localTime)) {}

std::optional<Journal> RunJournal::Read() {
  // The offers of 4,096 paths and the rest, and the index lines of every
  // path of a long run that the index did not take.
  constexpr std::uint64_t kLargest = 64ull << 20;
  // A file that cannot be read gives the same answer as one that is no journal, so callers need to
  // handle only one kind of absence.
  const auto text = files::ReadText(files_, kJournalFileName, kLargest);
  if (!text) return std::nullopt;
  return ParseJournal(*text);
}

void RunJournal::Start(const run::TRunSettings& settings, const run::RunPlan& plan) {
  std::optional<Journal> earlier;
  // Read before anything is written, since the first write of this run replaces the file. Start
  // itself writes nothing: the old journal stays on the disk until a path finishes or the run
  // ends.
  if (plan.Resumed()) earlier = Read();
  // A resumed run keeps the start time of the first one and counts the path before its own start
  // as finished: a start at 8 sets lastFinished to 7. The values follow the order of Journal's
  // fields.
  journal_ = Journal{settings,
                     SlotStatesOf(slots_),
                     plan.range,
                     earlier ? earlier->started : localTime_(),
                     plan.Resumed() ? std::optional<std::uint32_t>(plan.start - 1) : std::nullopt,
                     std::nullopt,
                     {},
                     plan.fast,
                     plan.watch};
  // The earlier run's offers of the paths before this one's start, when it
  // kept those of every one of them.
  const std::size_t before = 2 * static_cast<std::size_t>(settings.levelCount) * (plan.start - plan.range.first);
  // For 4 levels and a start 8 paths into the range this needs 2 * 4 * 8 = 64 codes. With fewer,
  // the offers stay empty, and PathFinished then adds none for the rest of the run, since its
  // place for the next path no longer matches.
  if (earlier && plan.Resumed() && earlier->offers.size() >= before)
    journal_.offers = earlier->offers.substr(0, before);
  // Held apart from the journal's own lines, because each finished path replaces those with the
  // list it is given.
  earlierLines_ = earlier ? earlier->lines : std::vector<std::string>{};
  // A run that goes on from an earlier one has its journal already.
  kept_ = plan.Resumed();
}

std::optional<std::string> RunJournal::PathFinished(const run::FinishedPath& path,
                                                    std::vector<std::string> unwritten) {
  // The list replaces the old one whole, so the caller passes all lines still unwritten each time,
  // not just the new one.
  journal_.lines = std::move(unwritten);
  // Kept only while they are those of every path so far. A path driven
  // again has its codes already: the new drive's take their place, as its
  // index line takes the old one's.
  const int levels = journal_.settings.levelCount;
  const std::size_t perPath = 2 * static_cast<std::size_t>(levels);
  // Where this path's codes begin: with 4 levels and a range from 8, path 10 starts at 2 * 8 = 16.
  // Codes are appended only if the string ends exactly there, so one path left out stops the
  // collecting for those after it.
  const std::size_t sofar = perPath * (path.number - journal_.range.first);
  if (sofar + perPath <= journal_.offers.size())
    journal_.offers.replace(sofar, perPath, OfferCodes(path.offers, levels));
  else if (!path.offers.empty() && levels <= kMostLevelsWithOffers && journal_.offers.size() == sofar)
    journal_.offers += OfferCodes(path.offers, levels);
  auto& outOfStep = journal_.outOfStep;
  // Removed first and added again only if still out of step, so a path driven twice is listed once
  // at most, and one that came right the second time leaves the list.
  outOfStep.erase(std::remove(outOfStep.begin(), outOfStep.end(), path.number), outOfStep.end());
  if (path.outOfStep) outOfStep.push_back(path.number);
  // A path driven again at the run's end comes after the last.
  if (!journal_.lastFinished || path.number > *journal_.lastFinished) journal_.lastFinished = path.number;
  // From now on the file on the disk is this run's own, so RunEnded may write to it.
  kept_ = true;
  return Write();
}

std::optional<std::string> RunJournal::RunEnded(run::RunEnd end, std::vector<std::string> unwritten) {
  // A new run that ends before its first path is finished writes nothing, so whatever journal an
  // earlier run left stays as it was.
  if (!kept_) return std::nullopt;
  journal_.lines = std::move(unwritten);
  journal_.end = end;
  return Write();
}

std::optional<std::string> RunJournal::Write() {
  // The whole text is built anew for each write, so the end line is always part of it and no write
  // depends on what the file held before. A failure is handed back as its message, and nothing
  // means it went well.
  const std::string text = JournalText(journal_);
  const auto failure = files_.Replace({{kJournalFileName, files::BytesOf(text)}},
                                      files::Folders::MustExist);
  if (failure) return failure->message;
  return std::nullopt;
}

}  // namespace vetlomar::results
