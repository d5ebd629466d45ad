// The icon tool's commands as the player types them, against the training
// game on the simulated desktop with real icon files on disk: the language of
// the reports, icon files missing or unreadable, bad arguments and the help,
// and extract, from an archive or from the game's own folder; a command that
// cannot write one of its files changes none.
#include "icontool/icon_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "tests/support/icon_tool_folder.h"
#include "tests/support/skill_fixtures.h"
#include "tools/lod_def_writer.h"
#include "tools/training_archive.h"
#include "training/simulated_desktop.h"

namespace vetlomar {
namespace {

namespace fs = std::filesystem;
using icontool::CommandOutput;
using icontool::IconImage;
using testing::Colours;
using testing::DecodedIcon;
using testing::HeroScreen;
using testing::IconPath;
using testing::kCell1Level;
using testing::kCell1Skill;
using testing::kCell2Level;
using testing::kCell2Skill;
using testing::ReadBytes;
using testing::TempDirectory;

// Each test works in a game folder of its own, folder_, which comes from the base class together
// with Run, the call that hands a command line to the tool.
class IconTool : public testing::IconToolFolder {};

// --lang names the icons of a report in its language, wherever it stands;
// without it, vetlomar.ini's language does, and anything but English there
// is Russian.
TEST_F(IconTool, TheReportsNameTheIconsInTheLanguageAskedForOrTheInis) {
  struct Case {
    const char* ini;  // nullptr: no file
    std::vector<std::string> arguments;
    std::string cell1Line;
  };
  const std::string english = "Cell 1: exact match, Offense, Advanced (123.bmp)";
  const std::string russian = "Cell 1: exact match, Атака, Продвинутый (123.bmp)";
  // The rows give the precedence: the last --lang wins over an earlier one, any --lang wins over
  // the ini, and the ini counts only when no --lang is given. An ini naming another language, or
  // one that is not readable text, falls back to Russian.
  const Case cases[] = {
      {nullptr, {"check", "--lang", "en"}, english},
      {nullptr, {"--lang", "en", "check", "--title", "russian"}, english},
      {nullptr, {"check", "--lang", "en", "--lang", "ru"}, russian},
      {"[Vetlomar]\r\nLanguage=en\r\n", {"check"}, english},
      {"[Vetlomar]\r\nLanguage=en\r\n", {"check", "--lang", "ru"}, russian},
      {"[Vetlomar]\r\nLanguage=fr\r\n", {"check"}, russian},
      {"\xFF\xFE[\0V", {"check"}, russian},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ini ? c.ini : "no ini") + " " + c.arguments.back());
    // The ini of the case before has to go, or a row with nullptr would run with the former row's
    // language. Removing a file that is not there is no error.
    fs::remove(folder_.path() / "vetlomar.ini");
    if (c.ini) {
      // The length stops at the first zero byte, so the last row writes three bytes, FF FE 5B, and
      // neither the zero nor the V after it.
      folder_.Write("vetlomar.ini",
                    std::vector<std::uint8_t>(c.ini, c.ini + std::char_traits<char>::length(c.ini)));
    }
    HeroScreen screen(0, "");
    const CommandOutput output = Run(screen, c.arguments);
    EXPECT_EQ(output.exitCode, 0) << output.errors;
    // Only the first line is compared. If the output had no line break, find would give npos and
    // substr would take the whole text, so the failure shows all of it.
    EXPECT_EQ(output.out.substr(0, output.out.find('\n')), c.cell1Line);
  }
  // A folder where the ini should be: it cannot be read, and is Russian.
  fs::remove(folder_.path() / "vetlomar.ini");
  // The loop leaves its last ini behind as a file, and a folder cannot be made under a name that a
  // file holds, hence the removal just before.
  fs::create_directories(folder_.path() / "vetlomar.ini");
  HeroScreen screen(0, "");
  EXPECT_EQ(Run(screen, {"check"}).out.substr(0, russian.size()), russian);
}

TEST_F(IconTool, UnreadableIconFilesAreNamedAndTheirCellsLeftUnknown) {
  // Three files are spoiled in three ways: this one is missing, the next is five bytes that stop
  // inside the bitmap's header, and the third is a well-formed bitmap of the wrong size. The first
  // two belong to the icons in cells 1 and 2; the third, 001.bmp, is shown in neither.
  fs::remove(folder_.path() / IconPath(kCell1Skill, kCell1Level));
  folder_.Write(IconPath(kCell2Skill, kCell2Level), {'B', 'M', 1, 2, 3});
  folder_.Write(IconPath(1, 0), skills::EncodeBmp(skills::ImageFromColors(
                                    std::vector<game::ColorRef>(36 * 36, 0x123456u), 36, 36, 24)));

  HeroScreen screen(0, "", Colours(true));
  // The snapshot is taken after the files are spoiled, so that only what capture itself does can
  // count as a change.
  const auto before = Snapshot();
  const CommandOutput output = Run(screen, {"capture"});
  EXPECT_EQ(output.exitCode, 1) << "nothing recognised";
  EXPECT_EQ(Changed(before, Snapshot()), std::vector<std::string>{});
  const fs::path missing = fs::absolute(folder_.path() / IconPath(kCell1Skill, kCell1Level));
  // Each part is looked for on its own, so their order in the report is not fixed here. The part
  // for the missing file ends where the system's own reason begins, as that wording is not
  // compared.
  const std::vector<std::string> parts = {
       "Data\\Skills\\44x44\\001.bmp: the picture is 36 by 36, not 44 by 44.\n",
        "Data\\Skills\\44x44\\008.bmp: Bitmap file is truncated",
        "Cannot open file \"" + missing.string() + "\". ",
        "3 of the 84 icon files could not be read"};
  for (const std::string& part : parts) {
    EXPECT_NE(output.errors.find(part), std::string::npos) << part << "\nin:\n" << output.errors;
  }
  // With its own file gone or cut short, a cell must be reported as having no icon and not be
  // given the nearest of the 81 files that could be read.
  EXPECT_NE(output.out.find("Cell 1: no icon"), std::string::npos) << output.out;
  EXPECT_NE(output.out.find("Cell 2: no icon"), std::string::npos) << output.out;
  EXPECT_NE(output.out.find("No skill icon was recognised"), std::string::npos) << output.out;
}

TEST_F(IconTool, NoIconFilesAtAllIsAnErrorThatWritesNothing) {
  fs::remove_all(folder_.path() / "Data");
  HeroScreen screen(0, "", Colours(true));
  // Both commands run on the same folder, so check also shows that capture left nothing behind
  // which would make it behave otherwise.
  for (const char* command : {"capture", "check"}) {
    const CommandOutput output = Run(screen, {command});
    EXPECT_EQ(output.exitCode, 1) << command;
    EXPECT_EQ(output.out, "") << command;
    EXPECT_NE(output.errors.find("No icon file could be read. Run this program in the game's "
                                 "folder"),
              std::string::npos)
        << output.errors;
    // The first five files are named and the rest only counted: 84 - 5 = 79.
    EXPECT_NE(output.errors.find("... and 79 more files not read.\n"), std::string::npos)
        << output.errors;
    EXPECT_FALSE(fs::exists(folder_.path() / "Data")) << command;
  }
}

TEST(IconToolArguments, BadArgumentsGetTheirMessageAndTheHelp) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // A missing file is reported before the options are looked at, so extract --colors 565 asks for
  // the file. --title and --def are each refused in the form of extract they do not belong to, and
  // the values of --lang are case-sensitive. A --lang with nothing else still leaves no command.
  const Case cases[] = {
      {{}, "No command given."},
      {{"capturee"}, "Unknown command \"capturee\"."},
      {{"check", "--colors", "565"}, "Unknown option \"--colors\" for check."},
      {{"capture", "--title"}, "The option --title needs a value."},
      {{"check", "--title", ""}, "--title needs the game window's title."},
      {{"extract"}, "extract needs the file to read: a .lod archive or a .def animation."},
      {{"extract", "--colors", "565"},
       "extract needs the file to read: a .lod archive or a .def animation."},
      {{"extract", "a.lod", "--colors", "555"},
       "--colors takes 565 (a 16-bit display's colours), not \"555\"."},
      {{"extract", "a.lod", "--title", "english"}, "Unknown option \"--title\" for extract."},
      {{"extract", "--from-game", "--def", "A.DEF"}, "Unknown option \"--def\" for extract."},
      {{"help", "check"}, "help takes no arguments."},
      {{"check", "--lang", "de"}, "--lang takes en or ru, not \"de\"."},
      {{"index", "Res", "--lang", "EN"}, "--lang takes en or ru, not \"EN\"."},
      {{"capture", "--lang"}, "The option --lang needs a value."},
      {{"--lang", "en"}, "No command given."},
      {{"merge"}, "merge needs the folders of a run's ranges."},
      {{"merge", "A", "--into"}, "--into needs a folder."},
  };
  // One desktop and one empty folder serve all the rows, so the log checked after the loop covers
  // every one of them.
  training::SimulatedDesktop desktop;
  TempDirectory folder("arguments");
  files::NativeFilePort store(folder.path());
  for (const Case& c : cases) {
    const CommandOutput output = icontool::RunIconTool(c.arguments, desktop, store);
    // Exit code 2 is for a command line that was not understood; a command that was understood but
    // failed gives 1.
    EXPECT_EQ(output.exitCode, 2) << c.message;
    EXPECT_EQ(output.out, "");
    EXPECT_EQ(output.errors, c.message + "\n\n" + icontool::HelpText());
  }
  EXPECT_TRUE(desktop.log().empty()) << "no command ran";

  // Help that was asked for goes to the normal output with exit code 0, while after a bad argument
  // the same text goes to the errors.
  const CommandOutput help = icontool::RunIconTool({"help"}, desktop, store);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, icontool::HelpText());
  // Where to run it, as the player's guide says: beside the utility, not the game.
  EXPECT_NE(help.out.find("Run it in the utility's folder, where vetlomar.exe is"),
            std::string::npos);
  // rfind with position 0 can match only at the very start, so it gives 0 for a text that begins
  // this way and npos otherwise. The tests below use it in the same manner.
  EXPECT_EQ(help.out.rfind("usage: vetlomar-icons.exe <command> [options]\n", 0), 0u);

  const auto parsed = icontool::ParseCommand({"extract", "H3.lod", "--def", "SKILLS.DEF", "--colors", "565"});
  // ParseCommand gives either a command or something else, and std::get throws on the wrong one,
  // so the kind is asserted first.
  ASSERT_TRUE(std::holds_alternative<icontool::Command>(parsed));
  const auto& command = std::get<icontool::Command>(parsed);
  EXPECT_EQ(command.kind, icontool::CommandKind::Extract);
  EXPECT_EQ(command.file, "H3.lod");
  EXPECT_EQ(command.extract.entryName, "SKILLS.DEF");
  EXPECT_TRUE(command.extract.rgb565);

  // Folders dropped on the program in Explorer come as their paths alone.
  for (const auto& [arguments, into] :
       {std::pair{std::vector<std::string>{"merge", "A\\Res", "B", "--into", "All"}, "All"},
        std::pair{std::vector<std::string>{"C:\\One\\Res", "D:\\Two"}, "Merged"}}) {
    // The second row has no command word: two paths alone mean merge, with "Merged" as the folder
    // to write to.
    const auto merge = icontool::ParseCommand(arguments);
    ASSERT_TRUE(std::holds_alternative<icontool::Command>(merge));
    EXPECT_EQ(std::get<icontool::Command>(merge).kind, icontool::CommandKind::Merge);
    // The value of --into is kept in file and must not be counted among the folders, so the first
    // row too has two, A\Res and B.
    EXPECT_EQ(std::get<icontool::Command>(merge).folders.size(), 2u);
    EXPECT_EQ(std::get<icontool::Command>(merge).file, into);
  }
}

// From an archive of our own making: all 84 files, each with its frame's
// colours, whether the folders are there yet or the files are replaced.
TEST_F(IconTool, ExtractWritesAllIconFilesFromTheArchive) {
  // Frame format 2 in a packed entry is read here; the test of the failed write below uses format
  // 0 in an entry not marked as packed.
  const tools::TestDef def = tools::IconDef({.format = 2});
  folder_.Write("game.lod", tools::WriteLod(
                                {{.name = "SECSKILL.DEF",
                                  .bytes = tools::WriteDef(def),
                                  .packed = true}}));
  struct Case {
    bool foldersThere;
    std::vector<std::string> arguments;
    bool rgb565;
  };
  const Case cases[] = {
      {false, {"extract", "game.lod"}, false},
      {true, {"extract", "game.lod", "--colors", "565"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rgb565 ? "565" : "full colours");
    // The first row starts with no Data folder and has to make it. The second replaces the files
    // the first has written, so the order of the rows matters.
    if (!c.foldersThere) fs::remove_all(folder_.path() / "Data");
    HeroScreen screen(0, "");
    const CommandOutput output = Run(screen, c.arguments);
    ASSERT_EQ(output.exitCode, 0) << output.errors;
    EXPECT_EQ(output.errors, "");
    // Exactly 84 files may be in the folder, so a temporary file left over would show in the
    // count.
    EXPECT_EQ(folder_.Files("Data/Skills/44x44").size(), 84u) << "no temporary file is left";
    for (int index = 0; index < icontool::kIconCount; ++index) {
      // The icons begin at frame 3, and block 0 holds ten frames. Index 6 is frame 9, the last of
      // block 0; index 7 is frame 10, the first of block 1; index 83 is frame 86, at place 76 of
      // block 1.
      const std::size_t frame = static_cast<std::size_t>(index) + 3;  // frames 0 to 9 in block 0
      const IconImage expected = tools::ExpectedColors(
          frame < 10 ? def.blocks[0][frame] : def.blocks[1][frame - 10], c.rgb565);
      // Three levels follow each other for each skill: index 83 is skill 83 / 3 + 1 = 28 at level
      // 83 % 3 = 2, whose file is 228.bmp, the level's digit before the skill's two.
      const fs::path file = folder_.path() / IconPath(index / 3 + 1, index % 3);
      // The loop stops at the first wrong file, since a shift by one frame would otherwise be
      // reported for nearly all 84.
      if (DecodedIcon(file) != expected) {
        ADD_FAILURE() << file << " does not hold frame " << index + 3;
        break;
      }
    }
    for (const std::string& line :
         {std::string("wrote Data\\Skills\\44x44\\001.bmp (Следопыт, Базовый)\n"),
          std::string("wrote Data\\Skills\\44x44\\228.bmp (Лечение, Эксперт)\n84 icon files "
                      "written.\n")}) {
      EXPECT_NE(output.out.find(line), std::string::npos) << output.out;
    }
    EXPECT_EQ(output.out.rfind("Read the skill icons from ", 0), 0u) << output.out;
    // Both sides are truth values, so the 16-bit note must be there with 565 and must be absent
    // without it.
    EXPECT_EQ(output.out.find("16-bit") != std::string::npos, c.rgb565);
  }
}

// From the game window's program to the archive of its Data, as a run finds
// it; the former files kept beside the new ones.
TEST_F(IconTool, ExtractFromTheGameTakesTheArchiveOfTheGamesFolder) {
  // Turning over all 24 colour bits changes every pixel, 0x123456 to 0xEDCBA9 for example, so a
  // file that kept its former picture cannot pass for a new one.
  const auto inverted = [](int number, int level) {
    training::IconPixels pixels = training::SkillIcon(number, level);
    for (auto& c : pixels) c ^= 0x00FFFFFFu;
    return pixels;
  };
  folder_.Write("game/Data/H3sprite.lod", tools::SpriteArchive(inverted));
  training::SimOptions options;
  // Only the path of the program is given and no such file is made: its folder is what leads to
  // Data and the archive.
  options.gameProgram = (folder_.path() / "game" / "Heroes3.exe").string();
  HeroScreen screen(0, "", options);
  const auto before = Snapshot();

  // The refused command runs first and must change nothing, so the same snapshot still describes
  // the former files for the run that succeeds.
  const CommandOutput missing = Run(screen, {"extract", "--from-game", "--title", "english"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.errors.rfind("No game window titled \"Heroes of Might and Magic III\"", 0), 0u)
      << missing.errors;
  EXPECT_EQ(Changed(before, Snapshot()), std::vector<std::string>{});

  const CommandOutput output = Run(screen, {"extract", "--from-game"});
  ASSERT_EQ(output.exitCode, 0) << output.errors;
  // The whole output is compared, so the lines naming each file written, which extract prints for
  // an archive given by name, must not appear here. The game's folder keeps the separators of its
  // own path, and the rest is joined on with backslashes.
  EXPECT_EQ(output.out, "Read the skill icons from SECSKILL.DEF in " + options.gameProgram.substr(
                            0, options.gameProgram.rfind('/')) + "\\Data\\H3sprite.lod.\n"
                        "The former icon files are in Data\\Skills\\44x44-former-1.\n"
                        "84 icon files written.\n");
  for (int index = 0; index < icontool::kIconCount; ++index) {
    const training::IconPixels expected = inverted(index / 3 + 1, index % 3);
    const fs::path file = folder_.path() / IconPath(index / 3 + 1, index % 3);
    EXPECT_EQ(DecodedIcon(file), IconImage(expected.begin(), expected.end())) << file;
    // The snapshot is keyed by the path relative to the folder. Comparing bytes, not decoded
    // colours, shows that the former files were kept exactly as they were.
    EXPECT_EQ(ReadBytes(folder_.path() / "Data/Skills/44x44-former-1" / file.filename()),
              before.at(fs::relative(file, folder_.path()).string()));
  }
}

// A mod's archive searched first whose animation cannot be read is named
// before the archive the icons come from.
TEST_F(IconTool, ExtractFromTheGameNamesAnArchivePassedOver) {
  folder_.Write("game/Data/H3sprite.lod", tools::TrainingSpriteArchive());
  std::vector<std::uint8_t> cut = tools::TrainingSpriteArchive();
  // Entry 0 now claims to start at 0xFFFFFF00, far past the end of the archive. Adding a size of
  // 256 or more to that in 32 bits would wrap round to a small number, so the reader's bounds
  // check is tried as well.
  tools::Put32At(cut, tools::AtEntryOffset(0), 0xFFFFFF00);
  folder_.Write("game/Data/amod.lod", cut);
  training::SimOptions options;
  options.gameProgram = (folder_.path() / "game" / "Heroes3.exe").string();
  HeroScreen screen(0, "", options);
  const CommandOutput output = Run(screen, {"extract", "--from-game"});
  ASSERT_EQ(output.exitCode, 0) << output.errors;
  const std::string data = options.gameProgram.substr(0, options.gameProgram.rfind('/')) + "\\Data";
  EXPECT_EQ(output.out.rfind("Passed over: " + data + "\\amod.lod: The archive: entry 0 (\"SECSKILL.DEF\")", 0),
            0u) << output.out;
  // The line break in front ties the sentence to the start of a later line, after the one about
  // the archive passed over.
  EXPECT_NE(output.out.find("\nRead the skill icons from SECSKILL.DEF in " + data + "\\H3sprite.lod.\n"),
            std::string::npos) << output.out;
}

// A file that cannot be written (its temporary's name is taken by a folder)
// fails the command before any file has changed, also those written before it.
TEST_F(IconTool, AFailedWriteChangesNoFile) {
  folder_.Write("game.lod", tools::WriteLod(
                                {{.name = "SECSKILL.DEF",
                                  .bytes = tools::WriteDef(
                                      tools::IconDef({.format = 0}))}}));
  struct Case {
    std::vector<std::string> arguments;
    std::string blocked;  // the last file the command would write
  };
  const Case cases[] = {
      {{"capture"}, "Data/Skills/44x44/008.bmp"},  // after 123.bmp of cell 1
      {{"extract", "game.lod"}, "Data/Skills/44x44/228.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    // A folder under the temporary's name keeps the file from being created there, and does so for
    // any user, whatever the rights on the folder are.
    const fs::path blocker = folder_.path() / (c.blocked + ".tmp");
    fs::create_directories(blocker);
    HeroScreen screen(0, "", Colours(true));
    // Taken once the blocker stands, so that the blocker itself is no change.
    const auto before = Snapshot();
    const CommandOutput output = Run(screen, c.arguments);
    EXPECT_EQ(output.exitCode, 1);
    EXPECT_EQ(Changed(before, Snapshot()), std::vector<std::string>{});
    // The error names the icon file itself and not its temporary, by its absolute path.
    const std::string message =
        "Cannot create file \"" + fs::absolute(folder_.path() / c.blocked).string() + "\". ";
    EXPECT_EQ(output.errors.rfind(message, 0), 0u) << output.errors;
    EXPECT_NE(output.errors.find("\nNo file was changed.\n"), std::string::npos) << output.errors;
    // Extract writes 008.bmp as well, so a blocker left from the capture row would stop it there
    // instead of at 228.bmp.
    fs::remove(blocker);
  }
}

TEST_F(IconTool, ExtractOfABadFileSaysSoAndWritesNothing) {
  fs::remove_all(folder_.path() / "Data");
  // Six bytes, cut off soon after the letters an archive begins with; absent.def is never written
  // at all.
  folder_.Write("broken.lod", {'L', 'O', 'D', 0, 1, 2});
  HeroScreen screen(0, "");
  for (const char* file : {"broken.lod", "absent.def"}) {
    const CommandOutput output = Run(screen, {"extract", file});
    EXPECT_EQ(output.exitCode, 1) << file;
    EXPECT_EQ(output.out, "");
    EXPECT_NE(output.errors.find(file), std::string::npos) << output.errors;
    // The icon folder may be made only once the icons have been read, so a failed read must not
    // leave even an empty Data behind.
    EXPECT_FALSE(fs::exists(folder_.path() / "Data")) << file;
  }
}

}  // namespace
}  // namespace vetlomar
