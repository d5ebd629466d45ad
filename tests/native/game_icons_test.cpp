// The game's own icons at the start of a run: which archive of the game's
// Data folder they come from, the 84 icon files replaced all together or
// none with the former ones kept, and the run's question about it, on the
// simulated desktop with real files on disk.
#include "gamefiles/game_icons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "files/native_file_port.h"
#include "gamefiles/game_icons_offer.h"
#include "gamefiles/icon_extract.h"
#include "run/run_driver.h"
#include "tests/support/run_fakes.h"
#include "tests/support/skill_fixtures.h"
#include "tools/training_archive.h"

namespace vetlomar::gamefiles {
namespace {

namespace fs = std::filesystem;
using skills::IconImage;
using skills::kIconCount;
using testing::TempDirectory;
using training::IconPixels;

using IconArray = std::array<IconImage, kIconCount>;

// Our icons, and the same drawn in other colours.
IconPixels Ours(int number, int level) { return training::SkillIcon(number, level); }
IconPixels Swapped(int number, int level) {
  IconPixels pixels = training::SkillIcon(number, level);
  for (auto& c : pixels) c = (c & 0x00FF00u) | (c & 0xFFu) << 16 | (c >> 16 & 0xFFu);
  return pixels;
}
IconPixels Inverted(int number, int level) {
  IconPixels pixels = training::SkillIcon(number, level);
  for (auto& c : pixels) c ^= 0x00FFFFFFu;
  return pixels;
}

IconArray IconsOf(const tools::IconArt& art) {
  IconArray icons;
  for (int i = 0; i < kIconCount; ++i) {
    const skills::TSkillRef ref = skills::SkillOfIcon(i);
    const IconPixels pixels = art(ref.skill, ref.level);
    icons[static_cast<std::size_t>(i)] = IconImage(pixels.begin(), pixels.end());
  }
  return icons;
}

std::vector<std::uint8_t> IconFileOf(const IconImage& icon) { return EncodeIconFile(icon); }

training::SimOptions GameAt(const TempDirectory& root) {
  training::SimOptions options;
  options.gameProgram = (root.path() / "game" / "Heroes3.exe").string();
  return options;
}

// A run folder (the utility's, with its Data\Skills\44x44) and a game folder
// beside it, whose program the simulated desktop names.
struct Folders {
  // `tag` keeps apart the folders of one test.
  explicit Folders(const std::string& tag = "") : root("game-icons" + tag) {
    fs::create_directories(root.path() / "game" / "Data");
    fs::create_directories(root.path() / "utility");
  }
  TempDirectory root;
  files::NativeFilePort files{root.path() / "utility"};
  training::SimulatedDesktop desktop{GameAt(root)};

  void WriteArchive(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    root.Write(fs::path("game") / "Data" / name, bytes);
  }
  void WriteIconFiles(const tools::IconArt& art) const {
    const IconArray icons = IconsOf(art);
    for (int i = 0; i < kIconCount; ++i) root.Write(Native("utility", skills::IconFileName(i)),
                                                    IconFileOf(icons[static_cast<std::size_t>(i)]));
  }
  static fs::path Native(const std::string& folder, std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return fs::path(folder) / name;
  }
  // Every file under the utility's folder with its bytes.
  std::map<std::string, std::vector<std::uint8_t>> Snapshot() const {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root.path() / "utility")) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[fs::relative(entry.path(), root.path()).generic_string()] = {
          std::istreambuf_iterator<char>(in), {}};
    }
    return files;
  }
};

TEST(GameIcons, TheModsArchivesComeFirstByNameThenTheGamesSpriteArchive) {
  struct Case {
    const char* what;
    std::vector<std::string> inData;
    std::vector<std::string> searched;
  };
  const Case cases[] = {
      {"the game alone", {"H3bitmap.lod", "H3sprite.lod", "Heroes3.snd"}, {"H3sprite.lod"}},
      {"the game's other archives are never read",
       {"H3ab_bmp.lod", "H3ab_spr.lod", "H3bitmap.lod", "H3sprite.lod", "HotA.lod"},
       {"HotA.lod", "H3sprite.lod"}},
      {"several mods by name, case aside",
       {"h3sprite.LOD", "mid.lod", "zmod.LOD", "Amod.lod"},
       {"Amod.lod", "mid.lod", "zmod.LOD", "h3sprite.LOD"}},
      {"a mod without the game's archive", {"HotA.lod"}, {"HotA.lod"}},
      {"no archive", {"readme.txt", ".lod", "H3sprite.lod.bak"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ArchivesToSearch(c.inData), c.searched) << c.what;
}

TEST(GameIcons, TheFirstArchiveThatHoldsTheAnimationWins) {
  const auto noAnimation = tools::WriteLod({{.name = "OTHER.DEF", .bytes = {1, 2, 3}}});
  const std::vector<std::uint8_t> damaged = {'L', 'O', 'D', 0, 1, 2, 3};
  struct Case {
    const char* what;
    std::map<std::string, std::vector<std::uint8_t>> archives;
    std::string winner;
    tools::IconArt art;
  };
  const Case cases[] = {
      {"the game's own", {{"H3sprite.lod", tools::SpriteArchive(Ours)}}, "H3sprite.lod", Ours},
      {"a mod's over the game's",
       {{"H3sprite.lod", tools::SpriteArchive(Ours)}, {"HotA.lod", tools::SpriteArchive(Swapped)}},
       "HotA.lod", Swapped},
      {"the first mod's by name",
       {{"H3sprite.lod", tools::SpriteArchive(Ours)},
        {"zmod.lod", tools::SpriteArchive(Swapped)},
        {"Amod.LOD", tools::SpriteArchive(Inverted)}},
       "Amod.LOD", Inverted},
      {"a mod without it, or damaged, passed over",
       {{"H3sprite.lod", tools::SpriteArchive(Ours)}, {"amod.lod", noAnimation},
        {"bmod.lod", damaged}},
       "H3sprite.lod", Ours},
      {"the game's other archives not read",
       {{"H3bitmap.lod", tools::SpriteArchive(Swapped)}, {"H3sprite.lod", tools::SpriteArchive(Ours)}},
       "H3sprite.lod", Ours},
  };
  for (const Case& c : cases) {
    Folders folders;
    for (const auto& [name, bytes] : c.archives) folders.WriteArchive(name, bytes);
    const auto found = FindGameIcons(folders.desktop, folders.files, training::kSimGameWindow);
    ASSERT_TRUE(std::holds_alternative<GameIcons>(found)) << c.what << ": " << std::get<std::string>(found);
    const GameIcons& icons = std::get<GameIcons>(found);
    EXPECT_EQ(icons.archive, DataFolderOf(folders.desktop.ProgramPathOf(training::kSimGameWindow).value()) +
                                 "\\" + c.winner) << c.what;
    EXPECT_TRUE(icons.icons == IconsOf(c.art)) << c.what;
  }
}

TEST(GameIcons, NoArchiveFoundSaysWhy) {
  Folders noArchive("1");
  Folders damaged("2");
  damaged.WriteArchive("H3sprite.lod", {'L', 'O', 'D', 0});
  Folders noData("3");
  fs::remove_all(noData.root.path() / "game" / "Data");
  training::SimulatedDesktop untold;
  const struct {
    const char* what;
    game::GamePort& port;
    files::FilePort& files;
    const char* says;
  } cases[] = {
      {"no archive", noArchive.desktop, noArchive.files, "holds neither H3sprite.lod"},
      {"a damaged archive", damaged.desktop, damaged.files, "No archive in "},
      {"no Data folder", noData.desktop, noData.files, "Cannot open folder"},
      {"no program", untold, noArchive.files, "does not tell"},
  };
  for (const auto& c : cases) {
    const auto found = FindGameIcons(c.port, c.files, training::kSimGameWindow);
    ASSERT_TRUE(std::holds_alternative<std::string>(found)) << c.what;
    EXPECT_NE(std::get<std::string>(found).find(c.says), std::string::npos)
        << c.what << ": " << std::get<std::string>(found);
  }
}

TEST(GameIcons, ReplacingKeepsTheFormerFilesInAFolderOfTheirOwn) {
  Folders folders;
  folders.WriteIconFiles(Swapped);
  const IconArray ours = IconsOf(Ours);
  EXPECT_FALSE(IconFilesMatch(folders.files, ours));

  const std::string former = FormerIconsFolder(folders.files);
  EXPECT_EQ(former, "Data\\Skills\\44x44-former-1");
  const auto replaced = ReplaceIconFiles(folders.files, ours, former);
  ASSERT_TRUE(std::holds_alternative<ReplacedIcons>(replaced));
  EXPECT_EQ(std::get<ReplacedIcons>(replaced).formerFolder, former);
  EXPECT_TRUE(IconFilesMatch(folders.files, ours));
  const auto files = folders.Snapshot();
  const IconArray swapped = IconsOf(Swapped);
  for (int i = 0; i < kIconCount; ++i) {
    const std::string name = skills::IconFileName(i).substr(skills::IconFileName(i).rfind('\\') + 1);
    EXPECT_EQ(files.at("utility/Data/Skills/44x44-former-1/" + name),
              IconFileOf(swapped[static_cast<std::size_t>(i)]));
  }

  // A second replacement keeps the first folder as it is.
  folders.WriteIconFiles(Inverted);
  EXPECT_EQ(FormerIconsFolder(folders.files), "Data\\Skills\\44x44-former-2");
  ASSERT_TRUE(std::holds_alternative<ReplacedIcons>(
      ReplaceIconFiles(folders.files, ours, FormerIconsFolder(folders.files))));
  EXPECT_EQ(folders.Snapshot().at("utility/Data/Skills/44x44-former-1/001.bmp"),
            IconFileOf(swapped[0]));
  EXPECT_EQ(folders.Snapshot().at("utility/Data/Skills/44x44-former-2/001.bmp"),
            IconFileOf(IconsOf(Inverted)[0]));

  // With no former files there is nothing to keep.
  Folders empty("empty");
  const auto fresh = ReplaceIconFiles(empty.files, ours, FormerIconsFolder(empty.files));
  ASSERT_TRUE(std::holds_alternative<ReplacedIcons>(fresh));
  EXPECT_EQ(std::get<ReplacedIcons>(fresh).formerFolder, "");
  EXPECT_TRUE(IconFilesMatch(empty.files, ours));
  EXPECT_FALSE(fs::exists(empty.root.path() / "utility/Data/Skills/44x44-former-1"));
}

// A disk that refuses the fifth icon file of a set: either while it is
// written, before any has moved over its name, or when it is to move over
// its name, after the first four have.
class RefusingFifth final : public files::ForwardingFilePort {
 public:
  RefusingFifth(files::FilePort& inner, std::size_t movedBefore)
      : ForwardingFilePort(inner), inner_(inner), movedBefore_(movedBefore) {}
  std::optional<files::FileError> Replace(const std::vector<files::FileToReplace>& files,
                                          files::Folders folders) override {
    const bool icons = files.size() == static_cast<std::size_t>(kIconCount) &&
                       files[0].name.find("-former-") == std::string::npos;
    if (!icons) return inner_.Replace(files, folders);
    const std::vector<files::FileToReplace> moved(files.begin(), files.begin() + movedBefore_);
    if (!moved.empty()) inner_.Replace(moved, folders);
    return files::FileError{"Cannot create file \"" + files[4].name + "\". The disk is full.",
                            movedBefore_};
  }

 private:
  files::FilePort& inner_;
  std::size_t movedBefore_;
};

TEST(GameIcons, ADiskThatRefusesTheFifthFileLeavesAll84AsTheyWere) {
  for (const std::size_t movedBefore : {std::size_t{0}, std::size_t{4}}) {
    Folders folders;
    folders.WriteIconFiles(Swapped);
    const auto before = folders.Snapshot();
    RefusingFifth refusing(folders.files, movedBefore);
    const auto replaced = ReplaceIconFiles(refusing, IconsOf(Ours), FormerIconsFolder(folders.files));
    ASSERT_TRUE(std::holds_alternative<files::FileError>(replaced)) << movedBefore;
    EXPECT_NE(std::get<files::FileError>(replaced).message.find("disk is full"), std::string::npos);
    auto after = folders.Snapshot();
    std::erase_if(after, [](const auto& file) { return file.first.find("-former-") != std::string::npos; });
    EXPECT_TRUE(after == before) << "moved before the refusal: " << movedBefore;
  }
}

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

  run::RunResult Run() {
    run::FixedSettings settings({.levelCount = 2, .mapSizeIndex = 0});
    run::NoRecorder recorder;
    return run::ExecuteRun(folders.desktop, settings, user, store, slots, recorder, std::nullopt,
                           &offer);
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
  run::NoRecorder recorder;
  const auto result = run::ExecuteRun(run.folders.desktop, settings, run.user, run.store,
                                      run.slots, recorder, std::nullopt, &offer);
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

}  // namespace
}  // namespace vetlomar::gamefiles
