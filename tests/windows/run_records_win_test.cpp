// The run's records against the training game in its own process, with the
// files held as a spreadsheet holds them: index.csv opened without sharing
// for a part of the run. The run drives every path all the same, the
// journal keeps the lines the index cannot take, and once the file is let
// go the index is written whole: a clean run's.
#include "results/run_records.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "driver/win32_test_driver.h"
#include "driver/win32_training_game.h"
#include "files/win32_file_port.h"
#include "game/win32_game_port.h"
#include "run/file_capture_store.h"
#include "run/run_driver.h"
#include "skills/win32_default_picture.h"
#include "tests/support/run_fakes.h"
#include "tests/support/win32_training_runs.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/text.h"

namespace vetlomar {
namespace {

using testing::LayOutRunDirectory;
using testing::ReadRes;

// The program's records, with index.csv held open without sharing from the
// start of path `from` to the end of path `to`; what the journal kept of
// the lines the index lacked while it was held, path by path.
class HoldingRecorder final : public run::PathRecorder {
 public:
  HoldingRecorder(results::RunRecords& records, files::FilePort& files, std::uint32_t from,
                  std::uint32_t to)
      : records_(records), files_(files), from_(from), to_(to) {}
  void RunStarted(const run::TRunSettings& settings, const run::RunPlan& plan,
                  const skills::IconFiles& icons) override {
    records_.RunStarted(settings, plan, icons);
  }
  std::optional<std::string> PathFinished(const run::FinishedPath& path) override {
    if (path.number == from_)
      held_.reset(::CreateFileW(L"Res\\index.csv", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (path.number == from_) {
      EXPECT_TRUE(held_) << "index.csv could not be held";
    }
    const auto error = records_.PathFinished(path);
    if (held_) {
      const auto journal = files::ReadText(files_, results::kJournalFileName, 1u << 20);
      const auto read = journal ? results::ParseJournal(*journal) : std::nullopt;
      keptInJournal.push_back(read ? read->lines.size() : 999);
    }
    if (path.number == to_) held_.reset();
    return error;
  }
  run::RecordEnd RunEnded(run::RunEnd end) override { return records_.RunEnded(end); }

  std::vector<std::size_t> keptInJournal;

 private:
  results::RunRecords& records_;
  files::FilePort& files_;
  std::uint32_t from_, to_;
  win32::UniqueFile held_;
};

struct RecordedRun {
  run::RunEnd end = run::RunEnd::Completed;
  std::vector<std::string> shown;
  std::vector<std::size_t> keptInJournal;
  std::string index, tree, journal;
};

// A run of N = 3 for the first hero in a run directory of its own, the
// index held for paths `from` to `to` (none: never).
RecordedRun RunHolding(std::optional<std::pair<std::uint32_t, std::uint32_t>> held) {
  win32::TemporaryFolder folder;
  LayOutRunDirectory(folder.path());
  driver::TrainingGameOptions options;
  options.logPath = folder / L"game.log";
  driver::TrainingGame game(options);
  game.BringToFront(game.WaitForWindow(driver::RussianTitle()));

  RecordedRun outcome;
  const win32::CurrentFolder inFolder(folder.path());
  game::Win32GamePort port;
  files::Win32FilePort files;
  run::FileCaptureStore store(files);
  skills::ConditionSlots slots(skills::LoadDefaultPicture());
  results::RunRecords records(files, [&port] { return port.Milliseconds(); }, slots,
                              [] { return std::string("2026-12-17 05:12"); });
  const auto never = held.value_or(std::pair<std::uint32_t, std::uint32_t>{99, 99});
  HoldingRecorder recorder(records, files, never.first, never.second);
  run::FixedSettings settings(run::TRunSettings{3, 0, "Герои Меча и Магии III", 0});
  testing::RecordingUser user;
  outcome.end = run::ExecuteRun(port,
                                {.settings = settings, .user = user, .store = store,
                                 .slots = slots, .iconFiles = &files, .recorder = &recorder},
                                run::RunPlan{run::AllPaths(3), 0})
                    .end;
  outcome.shown = user.Visible();
  outcome.keptInJournal = recorder.keptInJournal;
  outcome.index = ReadRes(folder, L"index.csv");
  outcome.tree = ReadRes(folder, L"tree.csv");
  outcome.journal = ReadRes(folder, L"run.ini");
  return outcome;
}

TEST(HeldIndexRun, AnIndexHeldOpenForAPartOfTheRunIsWrittenWholeOnceItIsLetGo) {
  const RecordedRun clean = RunHolding(std::nullopt);
  ASSERT_EQ(clean.end, run::RunEnd::Completed);
  const RecordedRun held = RunHolding(std::pair<std::uint32_t, std::uint32_t>{2, 5});
  EXPECT_EQ(held.end, run::RunEnd::Completed);
  EXPECT_EQ(held.shown, clean.shown);
  // Paths 2 to 5 went to the journal, one more at each, while the index was held.
  EXPECT_EQ(held.keptInJournal, (std::vector<std::size_t>{1, 2, 3, 4}));
  EXPECT_EQ(held.index, clean.index);
  EXPECT_EQ(held.tree, clean.tree);
  EXPECT_EQ(held.journal, clean.journal) << "nothing left in the journal at the end";
}

}  // namespace
}  // namespace vetlomar
