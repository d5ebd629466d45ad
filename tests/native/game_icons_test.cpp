// The game's own icons: which archive of the game's Data folder they come
// from, and the 84 icon files replaced all together or none with the former
// ones kept, on the simulated desktop with real files on disk.
#include "gamefiles/game_icons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "files/native_file_port.h"
#include "gamefiles/icon_extract.h"
#include "tests/support/game_folders.h"
#include "tests/support/skill_fixtures.h"
#include "tools/training_archive.h"

namespace vetlomar::gamefiles {
namespace {

namespace fs = std::filesystem;
using skills::IconImage;
using skills::kIconCount;
using testing::Folders;
using testing::IconArray;
using testing::IconFileOf;
using testing::IconsOf;
using testing::Inverted;
using testing::Ours;
using testing::RefusingFifth;
using testing::Swapped;
using testing::TempDirectory;

// ArchivesToSearch takes only the names in the Data folder and gives the order of search, so
// nothing here touches the disk. Mods come first because the search stops at the first archive
// that holds the animation; the game's own has to be last for a mod to override it.
TEST(GameIcons, TheModsArchivesComeFirstByNameThenTheGamesSpriteArchive) {
  struct Case {
    const char* what;
    std::vector<std::string> inData;
    std::vector<std::string> searched;
  };
  // For mid.lod, zmod.LOD and Amod.lod beside h3sprite.LOD, the mods are sorted by name and
  // h3sprite.LOD goes last whatever its case; each name comes back spelled as it was given. A bare
  // ".lod" and a name that merely contains ".lod", such as H3sprite.lod.bak, do not count as
  // archives.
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
  // A well-formed archive without the animation, against one cut off just after its signature: the
  // search has to go on past both.
  const auto noAnimation = tools::WriteLod({{.name = "OTHER.DEF", .bytes = {1, 2, 3}}});
  const std::vector<std::uint8_t> damaged = {'L', 'O', 'D', 0, 1, 2, 3};
  struct Case {
    const char* what;
    std::map<std::string, std::vector<std::uint8_t>> archives;
    std::string winner;
    tools::IconArt art;
  };
  // Archives within a case hold different art, so the icons found show which one was read. With
  // Amod.LOD, zmod.lod and H3sprite.lod all holding the animation, Amod.LOD is searched first and
  // its Inverted art is expected. H3bitmap.lod sorts before H3sprite.lod and holds the animation
  // too, yet must not win.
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
    // New folders for each case, so that one case's archives are not searched in the next.
    Folders folders;
    for (const auto& [name, bytes] : c.archives) folders.WriteArchive(name, bytes);
    const auto found = FindGameIcons(folders.desktop, folders.files, training::kSimGameWindow);
    // The text after << is evaluated only on failure, when the variant does hold the string, so
    // this std::get cannot throw.
    ASSERT_TRUE(std::holds_alternative<GameIcons>(found)) << c.what << ": " << std::get<std::string>(found);
    const GameIcons& icons = std::get<GameIcons>(found);
    EXPECT_EQ(icons.archive, DataFolderOf(folders.desktop.ProgramPathOf(training::kSimGameWindow).value()) +
                                 "\\" + c.winner) << c.what;
    EXPECT_TRUE(icons.icons == IconsOf(c.art)) << c.what;
  }
}

// The reasons have to differ, since a caller gets nothing but the text: no archive there, archives
// there but none usable, no folder to list, or no program path to derive the folder from.
TEST(GameIcons, NoArchiveFoundSaysWhy) {
  Folders noArchive("1");
  Folders damaged("2");
  damaged.WriteArchive("H3sprite.lod", {'L', 'O', 'D', 0});
  Folders noData("3");
  fs::remove_all(noData.root.path() / "game" / "Data");
  // No program path is set on this desktop. Its case borrows the folders without an archive, so
  // "does not tell" also shows that the search ended before the folder was looked at.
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
  // The two sets must differ at the start, or the match after the replacement would prove nothing.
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
    // IconFileName gives a path with backslashes, while the snapshot's keys use forward slashes,
    // so only the part after the last backslash is kept: 102.bmp from Data\Skills\44x44\102.bmp.
    const std::string name = skills::IconFileName(i).substr(skills::IconFileName(i).rfind('\\') + 1);
    EXPECT_EQ(files.at("utility/Data/Skills/44x44-former-1/" + name),
              IconFileOf(swapped[static_cast<std::size_t>(i)]));
  }

  // A second replacement keeps the first folder as it is.
  folders.WriteIconFiles(Inverted);
  // The number goes up because 44x44-former-1 now exists. Inverted art in the live folder lets the
  // checks below tell the two kept sets apart: Swapped still in the first, Inverted in the second.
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
  // An empty name tells the caller that nothing was kept, although a folder name was passed in;
  // that folder must not be created either.
  EXPECT_EQ(std::get<ReplacedIcons>(fresh).formerFolder, "");
  EXPECT_TRUE(IconFilesMatch(empty.files, ours));
  EXPECT_FALSE(fs::exists(empty.root.path() / "utility/Data/Skills/44x44-former-1"));
}

// The refusal is tried with no file moved yet and with four already moved; in the second case the
// files already moved have to be put back.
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
    // Whatever lies in a former folder is left out of the comparison, so the test does not settle
    // whether one remains after a refusal. Everything else must equal the first snapshot, which
    // also rules out stray new files beside the icons.
    std::erase_if(after, [](const auto& file) { return file.first.find("-former-") != std::string::npos; });
    EXPECT_TRUE(after == before) << "moved before the refusal: " << movedBefore;
  }
}

}  // namespace
}  // namespace vetlomar::gamefiles
