// The run's first question, whether to take the game's own icons: asked
// once the game window is found and before anything is sent to it, on the
// simulated desktop with real files on disk.
#include "run/game_icons_offer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamefiles/game_icons.h"
#include "run/run_driver.h"
#include "tests/support/game_folders.h"
#include "tests/support/run_fakes.h"
#include "tests/support/skill_fixtures.h"
#include "tools/training_archive.h"

namespace vetlomar::run {
namespace {

using gamefiles::DataFolderOf;
using gamefiles::IconFilesMatch;
using testing::Folders;
using testing::IconsOf;
using testing::Ours;
using testing::RefusingFifth;
using testing::Swapped;

// The question inside a run: asked once the window is found, before
// anything is sent to the game.
struct OfferedRun {
  explicit OfferedRun(const std::string& tag = "") : folders(tag) {
    user.onConfirm = [this] {
      for (const training::SimEvent& event : folders.desktop.log())
        sentBeforeQuestion |= event.op == training::SimOp::Key ||
                              event.op == training::SimOp::SetForeground ||
                              event.op == training::SimOp::Message;
    };
  }
  Folders folders;
  testing::RecordingUser user;
  testing::CountingStore store;
  skills::ConditionSlots slots{testing::DefaultPicture()};
  int reloads = 0;
  GameIconsOffer offer{folders.desktop, folders.files, [this] { ++reloads; }};
  bool sentBeforeQuestion = false;

  // With `recorder`, the run names its paths' cells by the icon files.
  run::RunResult Run(PathRecorder* recorder = nullptr) {
    run::FixedSettings settings({.levelCount = 2, .mapSizeIndex = 0});
    return run::ExecuteRun(folders.desktop,
                           {.settings = settings, .user = user, .store = store, .slots = slots,
                            .iconFiles = recorder != nullptr ? &folders.files : nullptr,
                            .recorder = recorder, .preparation = &offer});
  }
  std::vector<std::string> Questions() const {
    std::vector<std::string> asked;
    for (const std::string& call : user.calls)
      if (call.starts_with("confirm: ")) asked.push_back(call.substr(9));
    return asked;
  }
};

TEST(GameIconsOffer, FilesUnlikeTheGamesAskAndYesReplacesThemBeforeAnythingIsSent) {
  OfferedRun run;
  run.folders.WriteArchive("H3sprite.lod", tools::TrainingSpriteArchive());
  run.folders.WriteIconFiles(Swapped);
  run.user.confirmAnswer = true;
  const run::RunResult result = run.Run();

  const std::string archive = DataFolderOf(run.folders.desktop.ProgramPathOf(1).value()) + "\\H3sprite.lod";
  EXPECT_EQ(run.Questions(),
            std::vector<std::string>{GameIconsQuestion(archive, "Data\\Skills\\44x44-former-1")});
  EXPECT_NE(run.Questions()[0].find("Взять значки из архива игры\n" + archive + "?"), std::string::npos);
  EXPECT_FALSE(run.sentBeforeQuestion);
  EXPECT_TRUE(IconFilesMatch(run.folders.files, IconsOf(Ours)));
  EXPECT_EQ(run.reloads, 1);
  EXPECT_EQ(result.end, run::RunEnd::Completed);
  EXPECT_EQ(result.filesWritten, 4u) << "the run goes on as always";
}

// The mods' archives come first: one whose animation cannot be read, or that
// cannot be read at all, is named in the question; one without it is not.
TEST(GameIconsOffer, TheQuestionNamesTheArchivesPassedOverUnread) {
  OfferedRun run;
  run.folders.WriteArchive("H3sprite.lod", tools::TrainingSpriteArchive());
  std::vector<std::uint8_t> cut = tools::SpriteArchive(Swapped);
  tools::Put32At(cut, tools::AtEntryOffset(0), 0xFFFFFF00);
  run.folders.WriteArchive("amod.lod", cut);
  run.folders.WriteArchive("bmod.lod", tools::WriteLod({{.name = "OTHER.DEF", .bytes = {1, 2, 3}}}));
  run.folders.WriteArchive("cmod.lod", {'L', 'O', 'D', 0, 9});
  run.folders.WriteIconFiles(Swapped);
  run.Run();

  const std::string data = DataFolderOf(run.folders.desktop.ProgramPathOf(1).value());
  ASSERT_EQ(run.Questions().size(), 1u);
  const std::string question = run.Questions()[0];
  EXPECT_NE(question.find("\n\nАрхив, который игра смотрит раньше, не прочесть: " + data +
                          "\\amod.lod: The archive: entry 0 (\"SECSKILL.DEF\"): its packed size field says"),
            std::string::npos) << question;
  EXPECT_NE(question.find(data + "\\cmod.lod: The archive: "), std::string::npos) << question;
  EXPECT_EQ(question.find("bmod.lod"), std::string::npos) << question;
  EXPECT_NE(question.find(data + "\\H3sprite.lod?"), std::string::npos) << question;
}

TEST(GameIconsOffer, NoLeavesTheFilesAndTheRunGoesOn) {
  OfferedRun run;
  run.folders.WriteArchive("H3sprite.lod", tools::TrainingSpriteArchive());
  // Missing files are unlike the game's too; with none, no folder is named.
  const auto before = run.folders.Snapshot();
  const run::RunResult result = run.Run();
  ASSERT_EQ(run.Questions().size(), 1u);
  EXPECT_EQ(run.Questions()[0].find("Прежние"), std::string::npos) << run.Questions()[0];
  EXPECT_TRUE(run.folders.Snapshot() == before);
  EXPECT_EQ(run.reloads, 0);
  EXPECT_EQ(result.end, run::RunEnd::Completed);
  EXPECT_EQ(result.filesWritten, 4u);
}

// A replacement that a kill cut short halfway is undone before the files
// are held to the game's: the question is asked of the former set.
TEST(GameIconsOffer, AReplacementCutShortIsUndoneBeforeTheQuestion) {
  OfferedRun run;
  run.folders.WriteArchive("H3sprite.lod", tools::TrainingSpriteArchive());
  run.folders.WriteIconFiles(Swapped);
  const auto before = run.folders.Snapshot();
  struct Killed {};
  run.folders.files.BeforeEachMove([moves = 0]() mutable {
    if (++moves == skills::kIconCount + 1 + 40) throw Killed{};
  });
  EXPECT_THROW(gamefiles::ReplaceIconFiles(run.folders.files, IconsOf(Ours),
                                           gamefiles::FormerIconsFolder(run.folders.files)),
               Killed);
  run.folders.files.BeforeEachMove(nullptr);

  EXPECT_EQ(run.Run().end, run::RunEnd::Completed);
  ASSERT_EQ(run.Questions().size(), 1u);
  auto after = run.folders.Snapshot();
  std::erase_if(after, [](const auto& file) { return file.first.find("-former-") != std::string::npos; });
  EXPECT_TRUE(after == before);
}

TEST(GameIconsOffer, NoQuestionWhenTheFilesAreTheGamesOrNoArchiveIsFound) {
  OfferedRun equal("1");
  equal.folders.WriteArchive("H3sprite.lod", tools::TrainingSpriteArchive());
  equal.folders.WriteIconFiles(Ours);
  OfferedRun noArchive("2");
  noArchive.folders.WriteIconFiles(Swapped);
  OfferedRun unreadable("3");
  unreadable.folders.WriteArchive("H3sprite.lod", {'L', 'O', 'D', 0, 9});
  unreadable.folders.WriteIconFiles(Swapped);
  for (OfferedRun* run : {&equal, &noArchive, &unreadable}) {
    EXPECT_EQ(run->Run().end, run::RunEnd::Completed);
    EXPECT_TRUE(run->Questions().empty());
    EXPECT_EQ(run->reloads, 0);
  }
}

TEST(GameIconsOffer, FilesThatCannotBeReplacedEndTheRunBeforeAnythingIsSent) {
  OfferedRun run;
  run.folders.WriteArchive("H3sprite.lod", tools::TrainingSpriteArchive());
  run.folders.WriteIconFiles(Swapped);
  const auto before = run.folders.Snapshot();
  RefusingFifth refusing(run.folders.files, 0);
  GameIconsOffer offer{run.folders.desktop, refusing, [&] { ++run.reloads; }};
  run.user.confirmAnswer = true;
  run::FixedSettings settings({.levelCount = 2});
  const auto result = run::ExecuteRun(
      run.folders.desktop, {.settings = settings, .user = run.user, .store = run.store,
                            .slots = run.slots, .preparation = &offer});
  EXPECT_EQ(result.end, run::RunEnd::WriteFailed);
  EXPECT_EQ(run.user.Visible().back(),
            "error: Cannot create file \"Data\\Skills\\44x44\\102.bmp\". The disk is full.");
  EXPECT_EQ(run.reloads, 0);
  for (const training::SimEvent& event : run.folders.desktop.log())
    EXPECT_NE(event.op, training::SimOp::Key);
  auto after = run.folders.Snapshot();
  std::erase_if(after, [](const auto& file) { return file.first.find("-former-") != std::string::npos; });
  EXPECT_TRUE(after == before);
}

// The cells of every path it is told of, and keeps nothing.
struct CellsTold final : PathRecorder {
  void RunStarted(const TRunSettings&, const RunPlan&, const skills::IconFiles&) override {}
  std::optional<std::string> PathFinished(const FinishedPath& path) override {
    cells.push_back(path.cells);
    return std::nullopt;
  }
  RecordEnd RunEnded(RunEnd) override { return {}; }
  std::vector<skills::CellNames> cells;
};

// The run reads its icon files once it is prepared: Yes, and it names its
// cells by the game's icons the question put there; No, and by the files
// as they were, which name nothing, and the run asks whether to go on.
TEST(GameIconsOffer, TheRunNamesItsCellsByTheIconFilesTheQuestionLeft) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    OfferedRun run(yes ? "yes" : "no");
    run.folders.WriteArchive("H3sprite.lod", tools::TrainingSpriteArchive());
    run.folders.WriteIconFiles(Swapped);
    run.user.confirmAnswer = yes;
    CellsTold recorder;
    EXPECT_EQ(run.Run(&recorder).end, yes ? RunEnd::Completed : RunEnd::Cancelled);
    ASSERT_EQ(recorder.cells.size(), yes ? 4u : 1u);
    EXPECT_EQ(skills::AnyNamed(recorder.cells.front()), yes);
    EXPECT_EQ(run.Questions().size(), yes ? 1u : 2u);
  }
}

}  // namespace
}  // namespace vetlomar::run
