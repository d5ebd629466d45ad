// The run's journal, Res\run.ini: what it writes reads back as it was and
// nothing else reads as a journal; a damaged one on disk is ignored, and the
// run that follows writes a whole one of its own.
#include "results/run_journal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/utility_folder.h"

namespace vetlomar::results {
namespace {

using testing::Driven;
using testing::PathsFrom;
using testing::ReadText;
using testing::RunFolder;
using testing::Utility;

results::Journal SomeJournal() {
  results::Journal journal;
  journal.settings = {10, 3, "Герои Меча и Магии III", 2};
  journal.range = {512, 1023};
  journal.started = "2026-12-17 05:12";
  journal.lastFinished = 700;
  journal.end = run::RunEnd::ForegroundLost;
  journal.slots[0] = {true, {.skill = 8, .level = 2}};
  journal.slots[4] = {true, {.skill = 13, .level = 0}};
  return journal;
}

TEST(RunJournal, ReadsBackWhatItWritesAndNothingElse) {
  const results::Journal journal = SomeJournal();
  const std::string text = results::JournalText(journal);
  EXPECT_EQ(results::ParseJournal(text), journal);
  for (const auto end : {std::optional<run::RunEnd>{}, std::optional(run::RunEnd::Completed),
                         std::optional(run::RunEnd::Stopped)}) {
    results::Journal other = journal;
    other.end = end;
    EXPECT_EQ(results::ParseJournal(results::JournalText(other)), other);
  }
  results::Journal fast = journal;
  fast.fast = true;
  EXPECT_EQ(results::ParseJournal(results::JournalText(fast)), fast);
  EXPECT_EQ(text.find("mode="), std::string::npos) << "a full run's journal as it always was";
  for (const bool withFast : {false, true}) {
    results::Journal watching = journal;
    watching.fast = withFast;
    watching.watch = true;
    const std::string watched = results::JournalText(watching);
    EXPECT_NE(watched.find("\r\nwatch=on\r\n"), std::string::npos);
    EXPECT_EQ(results::ParseJournal(watched), watching) << "fast " << withFast;
    std::string other = watched;
    other.replace(other.find("watch=on"), 8, "watch=off");
    EXPECT_EQ(results::ParseJournal(other), std::nullopt) << "written only as on";
  }
  EXPECT_EQ(text.find("watch="), std::string::npos);
  results::Journal withLines = journal;
  withLines.lines = {"LRRL,5,kept,Мудрость Эксперт,,,,,,,", "LRRR,6,dropped,,,,,,,,"};
  EXPECT_EQ(results::ParseJournal(results::JournalText(withLines)), withLines);
  EXPECT_EQ(text.find("[index]"), std::string::npos) << "no section without lines";
  results::Journal outOfStep = journal;
  outOfStep.outOfStep = {513, 700};
  const std::string outOfStepText = results::JournalText(outOfStep);
  EXPECT_NE(outOfStepText.find("outofstep=513,700\r\n"), std::string::npos);
  EXPECT_EQ(results::ParseJournal(outOfStepText), outOfStep);
  EXPECT_EQ(text.find("outofstep="), std::string::npos) << "written only when a path was";

  // Every part of a journal cut short, and text that is no journal.
  for (std::size_t length = 0; length < text.size(); ++length)
    EXPECT_EQ(results::ParseJournal(text.substr(0, length)), std::nullopt) << length;
  const std::string damaged[] = {
      "garbage", std::string(300, '\0'), "[run]\r\nlevels=x\r\n[end]\r\n",
      [&] { std::string t = text; t.replace(t.find("levels=10"), 9, "levels=21"); return t; }(),
      [&] { std::string t = text; t.replace(t.find("finished=700"), 12, "finished=1024"); return t; }(),
      [&] { std::string t = text; t.replace(t.find("ended=foreground-lost"), 21, "ended=whatever"); return t; }(),
      [&] { std::string t = text; t.replace(t.find("stop1=on,8,2"), 12, "stop1=on,29,2"); return t; }(),
      [&] { std::string t = text; t.insert(t.find("[slots]"), "levels=10\r\n"); return t; }(),
      [&] { std::string t = text; t.insert(t.find("[slots]"), "mode=slow\r\n"); return t; }(),
      [&] { std::string t = text; t.insert(t.find("[slots]"), "outofstep=5,x\r\n"); return t; }(),
      [&] { std::string t = text; t.insert(t.find("[end]"), "[index]\r\nline2=LL,0,kept,,,,,,,,\r\n"); return t; }(),
  };
  for (const std::string& bad : damaged) EXPECT_EQ(results::ParseJournal(bad), std::nullopt) << bad;
}

// Where a run of the journal's settings, slots and range goes on: after its
// last finished path; past the range's last when it finished that one and
// did not end whole (it was driving paths again); nowhere once it did.
TEST(RunJournal, ARunThatFinishedItsLastPathGoesOnPastItUnlessItEndedWhole) {
  const results::Journal journal = SomeJournal();
  struct Case {
    std::optional<std::uint32_t> lastFinished;
    std::optional<run::RunEnd> end;
    std::optional<std::uint32_t> resumed;
  };
  const Case cases[] = {
      {700, run::RunEnd::ForegroundLost, 701},
      {1023, run::RunEnd::ForegroundLost, 1024},
      {1023, run::RunEnd::Cancelled, 1024},
      {1023, std::nullopt, 1024},  // the program ended meanwhile
      {1023, run::RunEnd::Completed, std::nullopt},
      {std::nullopt, run::RunEnd::Cancelled, std::nullopt},
  };
  for (const Case& c : cases) {
    results::Journal read = journal;
    read.lastFinished = c.lastFinished;
    read.end = c.end;
    EXPECT_EQ(results::ResumePoint(read, journal.settings, journal.slots, journal.range), c.resumed)
        << results::JournalText(read);
  }
  EXPECT_EQ(results::ResumePoint(journal, journal.settings, journal.slots, {512, 700}), std::nullopt)
      << "another range";
}

// A damaged journal on disk is ignored: the run starts at its first path and
// writes a whole journal of its own.
TEST(RunJournal, ADamagedJournalIsIgnoredAndReplaced) {
  RunFolder folder("damaged");
  Utility utility(folder.path());
  utility.Run();
  const std::string valid = ReadText(folder.path() / "Res/run.ini");
  std::string cut = valid;
  cut.replace(cut.find("finished=15"), 11, "finished=5");
  cut.replace(cut.find("ended=all-done"), 14, "ended=foreground-lost");
  ASSERT_TRUE(results::ParseJournal(cut).has_value());
  for (const std::string& damaged : {cut.substr(0, cut.size() / 2), std::string("garbage")}) {
    folder.Write("Res/run.ini", {damaged.begin(), damaged.end()});
    utility.services.boxes.clear();
    const std::size_t logged = utility.gameLog.size();
    utility.Run();
    EXPECT_TRUE(utility.services.boxes.empty());
    const std::vector<std::string> second(utility.gameLog.begin() + static_cast<std::ptrdiff_t>(logged),
                                          utility.gameLog.end());
    EXPECT_EQ(Driven(second), PathsFrom(0, 15));
    EXPECT_EQ(ReadText(folder.path() / "Res/run.ini"), valid);
  }
}

}  // namespace
}  // namespace vetlomar::results
