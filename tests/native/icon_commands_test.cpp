// The icon tool's capture and check commands against the training game on the
// simulated desktop, with real icon files on disk: what each cell is
// recognised as in both colour modes, which files capture rewrites and with
// which pixels, and the reports and exit codes the player sees.
#include "icontool/cell_capture.h"

#include <gtest/gtest.h>

#include <map>

#include "files/native_file_port.h"
#include "icontool/icon_commands.h"
#include "skills/cell_checks.h"
#include "tools/lod_def_writer.h"
#include "tools/training_archive.h"
#include "tests/support/skill_fixtures.h"

namespace vetlomar {
namespace {

namespace fs = std::filesystem;
using icontool::CaptureAction;
using icontool::CheckVerdict;
using icontool::CommandOutput;
using icontool::IconImage;
using icontool::Recognition;
using testing::HeroScreen;
using testing::TempDirectory;

constexpr int IndexOf(int skill, int level) { return (skill - 1) * 3 + level; }

fs::path IconPath(int skill, int level) {
  std::string name = icontool::IconFileName(IndexOf(skill, level));
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

IconImage OurIcon(int skill, int level) {
  const training::IconPixels pixels = training::SkillIcon(skill, level);
  return IconImage(pixels.begin(), pixels.end());
}

IconImage In565(IconImage icon) {
  for (game::ColorRef& color : icon) color = game::To565(color);
  return icon;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pixels a 16-bit display shows otherwise than the file holds them,
// within the icon's cell or all over it.
int LostPixels(const IconImage& icon, bool cellOnly) {
  int lost = 0;
  for (int y = 0; y < icontool::kIconSide; ++y) {
    for (int x = 0; x < icontool::kIconSide; ++x) {
      const bool inCell = x >= 4 && y >= 4 && x < 40 && y < 40;
      const game::ColorRef color = icon[static_cast<std::size_t>(y * icontool::kIconSide + x)];
      lost += (inCell || !cellOnly) && game::To565(color) != color;
    }
  }
  return lost;
}

IconImage DecodedIcon(const fs::path& path) {
  auto decoded = skills::DecodeBmp(ReadBytes(path));
  EXPECT_TRUE(std::holds_alternative<skills::Picture>(decoded));
  return std::get<skills::Picture>(decoded).pixels;
}

// Hero 1 of the training game shows skill 23 at advanced in cell 1 and skill
// 8 at basic in cell 2; cells 3 to 8 are empty.
constexpr int kCell1Skill = 23, kCell1Level = 1, kCell2Skill = 8, kCell2Level = 0;

training::SimOptions Colours(bool rgb565) {
  training::SimOptions options;
  options.model.rgb565 = rgb565;
  return options;
}

// A game folder holding the 84 icon files as the asset tool writes them.
class IconTool : public ::testing::Test {
 protected:
  IconTool() { testing::WriteOurIconFiles(folder_); }

  CommandOutput Run(HeroScreen& screen, const std::vector<std::string>& arguments) {
    files::NativeFilePort store(folder_.path());
    return icontool::RunIconTool(arguments, screen.desktop, store);
  }

  icontool::IconFiles Files() {
    files::NativeFilePort store(folder_.path());
    return icontool::LoadIconFiles(store);
  }

  // Every file under the folder with its bytes.
  std::map<std::string, std::vector<std::uint8_t>> Snapshot() const {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder_.path()))
      if (entry.is_regular_file())
        files[fs::relative(entry.path(), folder_.path()).string()] = ReadBytes(entry.path());
    return files;
  }

  static std::vector<std::string> Changed(const std::map<std::string, std::vector<std::uint8_t>>& before,
                                          const std::map<std::string, std::vector<std::uint8_t>>& after) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : after) {
      const auto was = before.find(name);
      if (was == before.end() || was->second != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : before)
      if (!after.count(name)) names.push_back(name + " (gone)");
    return names;
  }

  TempDirectory folder_{"icon-tool"};
};

TEST_F(IconTool, CheckTellsExactFromNearInBothColourModes) {
  struct Case {
    bool rgb565;
    CheckVerdict verdict;
    std::string cell1Line;
    bool hint;
  };
  const Case cases[] = {
      {false, CheckVerdict::Exact, "Cell 1: exact match, Атака, Продвинутый (123.bmp)", false},
      {true, CheckVerdict::Near,
       "Cell 1: near match, Атака, Продвинутый (123.bmp): the file differs from the screen in " +
           std::to_string(LostPixels(OurIcon(kCell1Skill, kCell1Level), true)) +
           " of the cell's 1296 pixels, so a run would not find it; run capture",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rgb565 ? "565" : "full colours");
    HeroScreen screen(0, "", Colours(c.rgb565));
    const auto read = icontool::ReadGameScreen(screen.desktop, game::kRussianGameTitle);
    ASSERT_TRUE(std::holds_alternative<icontool::GameScreen>(read));
    const icontool::CheckResult result =
        icontool::CheckCells(std::get<icontool::GameScreen>(read).icons, Files());
    EXPECT_EQ(result[0].verdict, c.verdict);
    EXPECT_EQ(result[0].match.icon, IndexOf(kCell1Skill, kCell1Level));
    EXPECT_EQ(result[1].verdict, c.verdict);
    EXPECT_EQ(result[1].match.icon, IndexOf(kCell2Skill, kCell2Level));
    EXPECT_EQ(result[1].colourLoss, c.rgb565);
    for (std::size_t empty = 2; empty < result.size(); ++empty)
      EXPECT_EQ(result[empty].verdict, CheckVerdict::NoIcon) << "cell " << empty + 1;

    const CommandOutput output = Run(screen, {"check"});
    EXPECT_EQ(output.exitCode, 0);
    EXPECT_EQ(output.errors, "");
    EXPECT_EQ(output.out.substr(0, output.out.find('\n')), c.cell1Line);
    EXPECT_NE(output.out.find("Cell 8: no icon (an empty cell, or an icon that none of the "
                              "files is near)\n"),
              std::string::npos)
        << output.out;
    EXPECT_EQ(output.out.find("Hint: every colour of the near matches is its file's colour with "
                              "the lowest bits cleared") != std::string::npos,
              c.hint)
        << output.out;
  }
}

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
    fs::remove(folder_.path() / "vetlomar.ini");
    if (c.ini) {
      folder_.Write("vetlomar.ini",
                    std::vector<std::uint8_t>(c.ini, c.ini + std::char_traits<char>::length(c.ini)));
    }
    HeroScreen screen(0, "");
    const CommandOutput output = Run(screen, c.arguments);
    EXPECT_EQ(output.exitCode, 0) << output.errors;
    EXPECT_EQ(output.out.substr(0, output.out.find('\n')), c.cell1Line);
  }
  // A folder where the ini should be: it cannot be read, and is Russian.
  fs::remove(folder_.path() / "vetlomar.ini");
  fs::create_directories(folder_.path() / "vetlomar.ini");
  HeroScreen screen(0, "");
  EXPECT_EQ(Run(screen, {"check"}).out.substr(0, russian.size()), russian);
}

TEST_F(IconTool, CaptureRewritesExactlyTheRecognisedFilesWithTheScreensPixels) {
  struct Case {
    bool rgb565;
    std::vector<std::string> rewritten;
    std::string cell1Line;
  };
  const Case cases[] = {
      {false, {}, "Cell 1: Атака, Продвинутый: 123.bmp already holds the screen's pixels"},
      {true,
       {"Data/Skills/44x44/008.bmp", "Data/Skills/44x44/123.bmp"},
       "Cell 1: Атака, Продвинутый: rewrote Data\\Skills\\44x44\\123.bmp with the screen's "
       "pixels (" + std::to_string(LostPixels(OurIcon(kCell1Skill, kCell1Level), false)) +
           " pixels changed)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rgb565 ? "565" : "full colours");
    HeroScreen screen(0, "", Colours(c.rgb565));
    const auto before = Snapshot();
    const CommandOutput output = Run(screen, {"capture"});
    EXPECT_EQ(output.exitCode, 0) << output.errors;
    EXPECT_EQ(Changed(before, Snapshot()), c.rewritten);
    EXPECT_EQ(output.out.substr(0, output.out.find('\n')), c.cell1Line);
    EXPECT_NE(output.out.find("Icon files rewritten: " + std::to_string(c.rewritten.size())),
              std::string::npos)
        << output.out;

    // The files now hold the pixels the game shows, and the run's own
    // comparison finds each skill in its cell.
    const IconImage cell1 = DecodedIcon(folder_.path() / IconPath(kCell1Skill, kCell1Level));
    const IconImage shown = OurIcon(kCell1Skill, kCell1Level);
    EXPECT_EQ(cell1, c.rgb565 ? In565(shown) : shown);
    const skills::TSkillTemplate cut =
        testing::TemplateOf(skills::Picture{icontool::kIconSide, icontool::kIconSide, cell1});
    EXPECT_EQ(skills::ScanSkillCells(screen.desktop, screen.dc, cut).LowestMatch(), 1);

    const CommandOutput check = Run(screen, {"check"});
    EXPECT_NE(check.out.find("2 exact, 0 near."), std::string::npos) << check.out;
  }
}

// The cells are fixed places of an 800 by 600 screen. A larger window shows
// that screen at its centre, as the HD mod draws it, and the cells are read
// there, on each axis on its own, the offset told; in a smaller or minimised
// one the places cannot even be read. The player is told the size either way.
TEST_F(IconTool, CheckTellsTheClientSizeAndWhereItReadsTheCells) {
  const auto centred = [](const std::string& size, const std::string& offset) {
    return "2 exact, 0 near.\nGame window: " + size + " client pixels. The cells are read where "
           "an 800 by 600 screen at its centre shows them: moved by " + offset + ".\n";
  };
  struct Case {
    game::WindowSize clientSize;
    int exitCode;
    std::string outEnd;  // the report's last lines
    std::string errors;
  };
  const Case cases[] = {
      {{800, 600}, 0, "2 exact, 0 near.\nGame window: 800 by 600 client pixels.\n", ""},
      {{1024, 768}, 0, centred("1024 by 768", "(112, 84)"), ""},
      {{1181, 665}, 0, centred("1181 by 665", "(190, 32)"), ""},
      {{400, 300}, 1, "",
       "The game window's skill cells cannot be read: its client area is 400 by 300, and the "
       "cells are read at the places of an 800 by 600 window. Play the game in a window of 800 "
       "by 600.\n"},
      {{0, 0}, 1, "", "The game window's skill cells cannot be read: is the window minimised?\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.clientSize.width) + " by " + std::to_string(c.clientSize.height));
    training::SimOptions options;
    options.clientSize = c.clientSize;
    HeroScreen screen(0, "", options);
    const CommandOutput output = Run(screen, {"check"});
    EXPECT_EQ(output.exitCode, c.exitCode);
    EXPECT_EQ(output.errors, c.errors);
    ASSERT_GE(output.out.size(), c.outEnd.size()) << output.out;
    EXPECT_EQ(output.out.substr(output.out.size() - c.outEnd.size()), c.outEnd) << output.out;
  }
}

// Capture reads the same places and ends with the same line; with no icon
// recognised in a larger window, the stretched picture is named as a cause.
TEST_F(IconTool, CaptureReadsTheCentredScreenAndTellsWhere) {
  training::SimOptions options;
  options.clientSize = {1180, 664};
  HeroScreen screen(0, "", options);
  const std::string where =
      "Game window: 1180 by 664 client pixels. The cells are read where an 800 by 600 screen at "
      "its centre shows them: moved by (190, 32).\n";
  const CommandOutput capture = Run(screen, {"capture"});
  EXPECT_EQ(capture.exitCode, 0);
  EXPECT_NE(capture.out.find("Icon files rewritten: 0.\n" + where), std::string::npos)
      << capture.out;

  // The hero screen closed: the map shows no icon at the cells.
  screen.desktop.model().KeyDown(training::kKeyEnter, false);
  const CommandOutput none = Run(screen, {"capture"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.out.find("No skill icon was recognised: is the hero screen open, and are the "
                          "icon files those of this game?\nA game that stretches its picture "
                          "to the window (the HD mod's stretched modes) shows the cells at no "
                          "fixed place: play it with its screens at their original size.\n" +
                          where),
            std::string::npos)
      << none.out;
}

// A second file nearly equal to the one a cell shows: neither is taken.
TEST_F(IconTool, TwoIconsTooCloseToCallAreLeftAlone) {
  IconImage doctored = OurIcon(kCell2Skill, kCell2Level);
  for (int x = 0; x < 20; ++x) doctored[static_cast<std::size_t>(x)] = game::Rgb(255, 0, 255);
  folder_.Write(IconPath(kCell2Skill, 1), icontool::EncodeIconFile(doctored));

  HeroScreen screen(0, "", Colours(true));
  const auto before = Snapshot();
  const CommandOutput output = Run(screen, {"capture"});
  EXPECT_EQ(output.exitCode, 0);
  EXPECT_EQ(Changed(before, Snapshot()), std::vector<std::string>{"Data/Skills/44x44/123.bmp"});
  EXPECT_NE(output.out.find("Cell 2: two icons too close to call, 008.bmp (Мудрость, Базовый) "
                            "and 108.bmp (Мудрость, Продвинутый); left alone\n"),
            std::string::npos)
      << output.out;

  const CommandOutput check = Run(screen, {"check"});
  EXPECT_NE(check.out.find("Cell 2: two icons too close to call"), std::string::npos) << check.out;
}

// Where a cell's pixels stand from its file: equal inside the cell, it is the
// file's icon exactly, whatever covers the frame; a 16-bit display's losses
// still recognise it as near; anything more, over more than a corner, does not.
TEST_F(IconTool, RecognitionToleratesColourLossAndLittleElse) {
  const icontool::IconFiles files = Files();
  const IconImage icon = OurIcon(5, 2);
  auto changed = [&](auto change) {
    IconImage screen = icon;
    for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = change(i, screen[i]);
    return screen;
  };
  auto raise = [](game::ColorRef color, unsigned by) {
    unsigned r = color & 0xFF, g = color >> 8 & 0xFF, b = color >> 16 & 0xFF;
    return game::Rgb(std::min(r + by, 255u), std::min(g + by, 255u), std::min(b + by, 255u));
  };
  // The first `count` pixels of the cell, row by row from its top left.
  auto overCell = [](int count) {
    return [count](std::size_t i, game::ColorRef c) {
      const int x = static_cast<int>(i % 44) - 4, y = static_cast<int>(i / 44) - 4;
      const bool covered = x >= 0 && x < 36 && y >= 0 && y < 36 && y * 36 + x < count;
      return covered ? 0x00FF00FFu : c;
    };
  };
  struct Case {
    const char* what;
    IconImage screen;
    Recognition kind;
  };
  const Case cases[] = {
      {"the frame drawn over",
       changed([](std::size_t i, game::ColorRef c) { return i < 44 * 4 ? 0x00FF00FFu : c; }),
       Recognition::Exact},
      {"5-6-5", changed([](std::size_t, game::ColorRef c) { return c & 0x00F8FCF8u; }),
       Recognition::Near},
      {"5-5-5", changed([](std::size_t, game::ColorRef c) { return c & 0x00F8F8F8u; }),
       Recognition::Near},
      {"every channel 7 up",
       changed([&](std::size_t, game::ColorRef c) { return raise(c, 7); }), Recognition::Near},
      {"every channel 8 up",
       changed([&](std::size_t, game::ColorRef c) { return raise(c, 8); }), Recognition::NoIcon},
      {"40 pixels drawn over", changed(overCell(40)), Recognition::Near},
      {"41 pixels drawn over", changed(overCell(41)), Recognition::NoIcon},
  };
  for (const Case& c : cases) {
    const icontool::CellMatch match = icontool::Recognise(c.screen, files);
    EXPECT_EQ(match.kind, c.kind) << c.what << ": nearest " << match.icon << " at " << match.stray
                                  << ", then " << match.runnerUp << " at " << match.runnerUpStray;
    if (c.kind != Recognition::NoIcon) {
      EXPECT_EQ(match.icon, IndexOf(5, 2)) << c.what;
    }
  }

  // Our own icons are all far enough apart to be told from each other.
  for (int index = 0; index < icontool::kIconCount; ++index) {
    const auto match = icontool::Recognise(*files.icons[static_cast<std::size_t>(index)], files);
    EXPECT_EQ(match.kind, Recognition::Exact) << index;
    EXPECT_EQ(match.icon, index);
  }
}

TEST_F(IconTool, UnreadableIconFilesAreNamedAndTheirCellsLeftUnknown) {
  fs::remove(folder_.path() / IconPath(kCell1Skill, kCell1Level));
  folder_.Write(IconPath(kCell2Skill, kCell2Level), {'B', 'M', 1, 2, 3});
  folder_.Write(IconPath(1, 0), skills::EncodeBmp(skills::ImageFromColors(
                                    std::vector<game::ColorRef>(36 * 36, 0x123456u), 36, 36, 24)));

  HeroScreen screen(0, "", Colours(true));
  const auto before = Snapshot();
  const CommandOutput output = Run(screen, {"capture"});
  EXPECT_EQ(output.exitCode, 1) << "nothing recognised";
  EXPECT_EQ(Changed(before, Snapshot()), std::vector<std::string>{});
  const fs::path missing = fs::absolute(folder_.path() / IconPath(kCell1Skill, kCell1Level));
  const std::vector<std::string> parts = {
       "Data\\Skills\\44x44\\001.bmp: the picture is 36 by 36, not 44 by 44.\n",
        "Data\\Skills\\44x44\\008.bmp: Bitmap file is truncated",
        "Cannot open file \"" + missing.string() + "\". ",
        "3 of the 84 icon files could not be read"};
  for (const std::string& part : parts) {
    EXPECT_NE(output.errors.find(part), std::string::npos) << part << "\nin:\n" << output.errors;
  }
  EXPECT_NE(output.out.find("Cell 1: no icon"), std::string::npos) << output.out;
  EXPECT_NE(output.out.find("Cell 2: no icon"), std::string::npos) << output.out;
  EXPECT_NE(output.out.find("No skill icon was recognised"), std::string::npos) << output.out;
}

TEST_F(IconTool, NoIconFilesAtAllIsAnErrorThatWritesNothing) {
  fs::remove_all(folder_.path() / "Data");
  HeroScreen screen(0, "", Colours(true));
  for (const char* command : {"capture", "check"}) {
    const CommandOutput output = Run(screen, {command});
    EXPECT_EQ(output.exitCode, 1) << command;
    EXPECT_EQ(output.out, "") << command;
    EXPECT_NE(output.errors.find("No icon file could be read. Run this program in the game's "
                                 "folder"),
              std::string::npos)
        << output.errors;
    EXPECT_NE(output.errors.find("... and 79 more files not read.\n"), std::string::npos)
        << output.errors;
    EXPECT_FALSE(fs::exists(folder_.path() / "Data")) << command;
  }
}

TEST_F(IconTool, TheWindowIsFoundByItsTitleOrNamedWhenMissing) {
  struct Case {
    std::string gameTitle;
    bool present;
    std::vector<std::string> arguments;
    int exitCode;
    std::string errors;
  };
  const std::string missing =
      "No game window titled \"Герои Меча и Магии III\" is open. Start the game, open the hero "
      "screen and try again (--title names a window of another title).\n";
  const Case cases[] = {
      {game::kRussianGameTitle, false, {"check"}, 1, missing},
      {game::kEnglishGameTitle, true, {"check"}, 1, missing},
      {game::kEnglishGameTitle, true, {"check", "--title", "english"}, 0, ""},
      {"Training", true, {"capture", "--title", "Training"}, 0, ""},
      {game::kRussianGameTitle, true, {"check", "--title", "english", "--title", "russian"}, 0,
       ""},
  };
  for (const Case& c : cases) {
    training::SimOptions options = Colours(true);
    options.gameTitle = c.gameTitle;
    options.gamePresent = c.present;
    HeroScreen screen(0, "", options);
    const CommandOutput output = Run(screen, c.arguments);
    EXPECT_EQ(output.exitCode, c.exitCode) << c.arguments.back();
    EXPECT_EQ(output.errors, c.errors) << c.arguments.back();
    if (c.exitCode == 0) {
      EXPECT_NE(output.out.find("Cell 1: "), std::string::npos);
      EXPECT_EQ(screen.desktop.heldDcs(), 1u) << "only the fixture's own device context is held";
    }
  }
}

TEST_F(IconTool, ReadingPutsTheGameInFrontAndGivesTheFrontBack) {
  HeroScreen screen(0, "", Colours(false));
  screen.desktop.BringOtherWindowToFront();
  const std::size_t start = screen.desktop.log().size();
  ASSERT_TRUE(std::holds_alternative<icontool::GameScreen>(
      icontool::ReadGameScreen(screen.desktop, game::kRussianGameTitle)));
  std::vector<std::string> fronts;
  for (std::size_t i = start; i < screen.desktop.log().size(); ++i) {
    const training::SimEvent& event = screen.desktop.log()[i];
    if (event.op == training::SimOp::SetForeground) fronts.push_back(std::to_string(event.a));
    if (event.op == training::SimOp::GetDc) fronts.push_back("read");
  }
  EXPECT_EQ(fronts, (std::vector<std::string>{std::to_string(training::kSimGameWindow), "read",
                                              std::to_string(training::kSimOtherWindow)}));
  EXPECT_EQ(screen.desktop.heldDcs(), 1u);
}

TEST(IconToolArguments, BadArgumentsGetTheirMessageAndTheHelp) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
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
  };
  training::SimulatedDesktop desktop;
  TempDirectory folder("arguments");
  files::NativeFilePort store(folder.path());
  for (const Case& c : cases) {
    const CommandOutput output = icontool::RunIconTool(c.arguments, desktop, store);
    EXPECT_EQ(output.exitCode, 2) << c.message;
    EXPECT_EQ(output.out, "");
    EXPECT_EQ(output.errors, c.message + "\n\n" + icontool::HelpText());
  }
  EXPECT_TRUE(desktop.log().empty()) << "no command ran";

  const CommandOutput help = icontool::RunIconTool({"help"}, desktop, store);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, icontool::HelpText());
  EXPECT_EQ(help.out.rfind("usage: vetlomar-icons.exe <command> [options]\n", 0), 0u);

  const auto parsed = icontool::ParseCommand({"extract", "H3.lod", "--def", "SKILLS.DEF", "--colors", "565"});
  ASSERT_TRUE(std::holds_alternative<icontool::Command>(parsed));
  const auto& command = std::get<icontool::Command>(parsed);
  EXPECT_EQ(command.kind, icontool::CommandKind::Extract);
  EXPECT_EQ(command.file, "H3.lod");
  EXPECT_EQ(command.extract.entryName, "SKILLS.DEF");
  EXPECT_TRUE(command.extract.rgb565);
}

// From an archive of our own making: all 84 files, each with its frame's
// colours, whether the folders are there yet or the files are replaced.
TEST_F(IconTool, ExtractWritesAllIconFilesFromTheArchive) {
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
    if (!c.foldersThere) fs::remove_all(folder_.path() / "Data");
    HeroScreen screen(0, "");
    const CommandOutput output = Run(screen, c.arguments);
    ASSERT_EQ(output.exitCode, 0) << output.errors;
    EXPECT_EQ(output.errors, "");
    EXPECT_EQ(folder_.Files("Data/Skills/44x44").size(), 84u) << "no temporary file is left";
    for (int index = 0; index < icontool::kIconCount; ++index) {
      const std::size_t frame = static_cast<std::size_t>(index) + 3;  // frames 0 to 9 in block 0
      const IconImage expected = tools::ExpectedColors(
          frame < 10 ? def.blocks[0][frame] : def.blocks[1][frame - 10], c.rgb565);
      const fs::path file = folder_.path() / IconPath(index / 3 + 1, index % 3);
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
    EXPECT_EQ(output.out.find("16-bit") != std::string::npos, c.rgb565);
  }
}

// From the game window's program to the archive of its Data, as a run finds
// it; the former files kept beside the new ones.
TEST_F(IconTool, ExtractFromTheGameTakesTheArchiveOfTheGamesFolder) {
  const auto inverted = [](int number, int level) {
    training::IconPixels pixels = training::SkillIcon(number, level);
    for (auto& c : pixels) c ^= 0x00FFFFFFu;
    return pixels;
  };
  folder_.Write("game/Data/H3sprite.lod", tools::SpriteArchive(inverted));
  training::SimOptions options;
  options.gameProgram = (folder_.path() / "game" / "Heroes3.exe").string();
  HeroScreen screen(0, "", options);
  const auto before = Snapshot();

  const CommandOutput missing = Run(screen, {"extract", "--from-game", "--title", "english"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.errors.rfind("No game window titled \"Heroes of Might and Magic III\"", 0), 0u)
      << missing.errors;
  EXPECT_EQ(Changed(before, Snapshot()), std::vector<std::string>{});

  const CommandOutput output = Run(screen, {"extract", "--from-game"});
  ASSERT_EQ(output.exitCode, 0) << output.errors;
  EXPECT_EQ(output.out, "Read the skill icons from SECSKILL.DEF in " + options.gameProgram.substr(
                            0, options.gameProgram.rfind('/')) + "\\Data\\H3sprite.lod.\n"
                        "The former icon files are in Data\\Skills\\44x44-former-1.\n"
                        "84 icon files written.\n");
  for (int index = 0; index < icontool::kIconCount; ++index) {
    const training::IconPixels expected = inverted(index / 3 + 1, index % 3);
    const fs::path file = folder_.path() / IconPath(index / 3 + 1, index % 3);
    EXPECT_EQ(DecodedIcon(file), IconImage(expected.begin(), expected.end())) << file;
    EXPECT_EQ(ReadBytes(folder_.path() / "Data/Skills/44x44-former-1" / file.filename()),
              before.at(fs::relative(file, folder_.path()).string()));
  }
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
    const fs::path blocker = folder_.path() / (c.blocked + ".tmp");
    fs::create_directories(blocker);
    HeroScreen screen(0, "", Colours(true));
    const auto before = Snapshot();
    const CommandOutput output = Run(screen, c.arguments);
    EXPECT_EQ(output.exitCode, 1);
    EXPECT_EQ(Changed(before, Snapshot()), std::vector<std::string>{});
    const std::string message =
        "Cannot create file \"" + fs::absolute(folder_.path() / c.blocked).string() + "\". ";
    EXPECT_EQ(output.errors.rfind(message, 0), 0u) << output.errors;
    EXPECT_NE(output.errors.find("\nNo file was changed.\n"), std::string::npos) << output.errors;
    fs::remove(blocker);
  }
}

TEST_F(IconTool, ExtractOfABadFileSaysSoAndWritesNothing) {
  fs::remove_all(folder_.path() / "Data");
  folder_.Write("broken.lod", {'L', 'O', 'D', 0, 1, 2});
  HeroScreen screen(0, "");
  for (const char* file : {"broken.lod", "absent.def"}) {
    const CommandOutput output = Run(screen, {"extract", file});
    EXPECT_EQ(output.exitCode, 1) << file;
    EXPECT_EQ(output.out, "");
    EXPECT_NE(output.errors.find(file), std::string::npos) << output.errors;
    EXPECT_FALSE(fs::exists(folder_.path() / "Data")) << file;
  }
}

}  // namespace
}  // namespace vetlomar
