// The icon tool's capture and check commands against the training game on the
// simulated desktop, with real icon files on disk: what each cell is
// recognised as in both colour modes, which files capture rewrites and with
// which pixels, where a larger window's cells are read and what the player
// is told, and how the game's window is found and put in front for the read.
#include "icontool/cell_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "icontool/icon_commands.h"
#include "skills/cell_checks.h"
#include "tests/support/icon_tool_folder.h"
#include "tests/support/skill_fixtures.h"
#include "training/simulated_desktop.h"

namespace vetlomar {
namespace {

using icontool::CheckVerdict;
using icontool::CommandOutput;
using icontool::IconImage;
using testing::Colours;
using testing::DecodedIcon;
using testing::HeroScreen;
using testing::IconPath;
using testing::In565;
using testing::IndexOf;
using testing::kCell1Level;
using testing::kCell1Skill;
using testing::kCell2Level;
using testing::kCell2Skill;
using testing::LostPixels;
using testing::OurIcon;

// Adds nothing of its own; the icon folder, Run, Files, Snapshot and Changed come from the base.
// Each test gets a new object, but the cases looped over inside one test share it, so files
// written by one case are still there for the next.
class CellCapture : public testing::IconToolFolder {};

// Calls the reading and comparing functions directly for the verdicts, then runs the check command
// on the same screen for the text built from them. In full colours the files equal the screen, so
// both skills are exact; in 565 the same files are only near, yet must still be recognised as the
// same icons.
TEST_F(CellCapture, CheckTellsExactFromNearInBothColourModes) {
  struct Case {
    bool rgb565;
    CheckVerdict verdict;
    std::string cell1Line;
    bool hint;
  };
  // The expected pixel count is computed from the icon itself, so the near line stays right if the
  // icon picture changes.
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
    // Must stay an ASSERT: the std::get below throws when the variant holds the other alternative.
    ASSERT_TRUE(std::holds_alternative<icontool::GameScreen>(read));
    const icontool::CheckResult result =
        icontool::CheckCells(std::get<icontool::GameScreen>(read).icons, Files());
    EXPECT_EQ(result[0].verdict, c.verdict);
    EXPECT_EQ(result[0].match.icon, IndexOf(kCell1Skill, kCell1Level));
    EXPECT_EQ(result[1].verdict, c.verdict);
    EXPECT_EQ(result[1].match.icon, IndexOf(kCell2Skill, kCell2Level));
    EXPECT_EQ(result[1].colourLoss, c.rgb565);
    // The hero has skills in the first two cells only, so from index 2 on nothing may be
    // recognised. The index counts from 0 and the printed cell number from 1.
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
    // Comparing the search result with c.hint checks both directions: the hint has to appear for
    // near matches and has to be absent when everything is exact.
    EXPECT_EQ(output.out.find("Hint: every colour of the near matches is its file's colour with "
                              "the lowest bits cleared") != std::string::npos,
              c.hint)
        << output.out;
  }
}

// Compares the folder before and after the command, so a write to a file of no recognised skill
// fails the test as surely as a missing write.
TEST_F(CellCapture, CaptureRewritesExactlyTheRecognisedFilesWithTheScreensPixels) {
  struct Case {
    bool rgb565;
    std::vector<std::string> rewritten;
    std::string cell1Line;
  };
  // The order of the cases matters: the 565 case leaves its two files rewritten in the shared
  // folder, while the full colour case expects files that already equal the screen. The rewritten
  // list is compared in order, with 008.bmp of cell 2 ahead of 123.bmp of cell 1.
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
    // The expected picture is worked out from the source icon and not read from the screen:
    // unchanged in full colours, reduced by In565 in the other mode.
    const IconImage shown = OurIcon(kCell1Skill, kCell1Level);
    EXPECT_EQ(cell1, c.rgb565 ? In565(shown) : shown);
    // Cuts a template from the file just decoded and scans the cells with it. The expected 1 is
    // the first cell, so the cell numbers here start at 1.
    const skills::TSkillTemplate cut =
        testing::TemplateOf(skills::Picture{icontool::kIconSide, icontool::kIconSide, cell1});
    EXPECT_EQ(skills::ScanSkillCells(screen.desktop, screen.dc, cut).LowestMatch(), 1);

    // A second run of check must now call both cells exact, also in 565, where the same check
    // before the capture would have called them near.
    const CommandOutput check = Run(screen, {"check"});
    EXPECT_NE(check.out.find("2 exact, 0 near."), std::string::npos) << check.out;
  }
}

// The cells are fixed places of an 800 by 600 screen. A larger window shows
// that screen at its centre, as the HD mod draws it, and the cells are read
// there, on each axis on its own, the offset told; in a smaller or minimised
// one the places cannot even be read. The player is told the size either way.
TEST_F(CellCapture, CheckTellsTheClientSizeAndWhereItReadsTheCells) {
  // The text begins with the match totals, so a case passes only if both skills were still
  // recognised at the moved places, not merely if the offset was printed.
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
  // The offset is half the spare size on each axis, rounded down: 1024 by 768 gives (224 / 2, 168
  // / 2) = (112, 84), and 1181 by 665 gives 381 / 2 = 190 and 65 / 2 = 32. The exact 800 by 600
  // size has its own shorter line with no offset.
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
    // Guards the subtraction in the next line: with output shorter than outEnd the unsigned
    // difference would wrap around and substr would throw.
    ASSERT_GE(output.out.size(), c.outEnd.size()) << output.out;
    // Only the end of the report is compared. For the failing sizes outEnd is empty, so this holds
    // for whatever was printed, and those cases rest on the exit code and the error text.
    EXPECT_EQ(output.out.substr(output.out.size() - c.outEnd.size()), c.outEnd) << output.out;
  }
}

// Capture reads the same places and ends with the same line; with no icon
// recognised in a larger window, the stretched picture is named as a cause.
TEST_F(CellCapture, CaptureReadsTheCentredScreenAndTellsWhere) {
  training::SimOptions options;
  // The spare 380 and 64 pixels halve evenly to (190, 32), the same offset that the odd size 1181
  // by 665 reaches by rounding down.
  options.clientSize = {1180, 664};
  HeroScreen screen(0, "", options);
  const std::string where =
      "Game window: 1180 by 664 client pixels. The cells are read where an 800 by 600 screen at "
      "its centre shows them: moved by (190, 32).\n";
  // Nothing to rewrite still counts as success, since the icons were recognised. The exit code
  // becomes 1 further down, where no cell shows a known icon.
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
TEST_F(CellCapture, TwoIconsTooCloseToCallAreLeftAlone) {
  // Starts from the icon that cell 2 really shows, 008.bmp, and recolours its first twenty pixels.
  // Saved under level 1 it becomes 108.bmp, so two files of the same skill differ in just those
  // pixels.
  IconImage doctored = OurIcon(kCell2Skill, kCell2Level);
  for (int x = 0; x < 20; ++x) doctored[static_cast<std::size_t>(x)] = game::Rgb(255, 0, 255);
  folder_.Write(IconPath(kCell2Skill, 1), icontool::EncodeIconFile(doctored));

  // In 565 colours 008.bmp is not an exact match either, which leaves two near candidates for the
  // cell.
  HeroScreen screen(0, "", Colours(true));
  // Taken after the doctored file is written; otherwise 108.bmp would be listed as changed by the
  // capture.
  const auto before = Snapshot();
  const CommandOutput output = Run(screen, {"capture"});
  // An undecided cell does not fail the command: cell 1 is still recognised and its file, 123.bmp,
  // is the only one rewritten.
  EXPECT_EQ(output.exitCode, 0);
  EXPECT_EQ(Changed(before, Snapshot()), std::vector<std::string>{"Data/Skills/44x44/123.bmp"});
  EXPECT_NE(output.out.find("Cell 2: two icons too close to call, 008.bmp (Мудрость, Базовый) "
                            "and 108.bmp (Мудрость, Продвинутый); left alone\n"),
            std::string::npos)
      << output.out;

  // Since capture left both candidates as they were, check meets the same tie and reports it too.
  const CommandOutput check = Run(screen, {"check"});
  EXPECT_NE(check.out.find("Cell 2: two icons too close to call"), std::string::npos) << check.out;
}

TEST_F(CellCapture, TheWindowIsFoundByItsTitleOrNamedWhenMissing) {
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
  // Without --title the Russian title is looked for, so an open window with the English title is
  // reported missing under the Russian name. The option takes the short words english and russian
  // as well as a literal title such as Training. In the last case the option is repeated, and the
  // Russian window is found although english came first.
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
    // A failed search reads no cells, so the report and the device context count are checked for
    // the successful cases only.
    if (c.exitCode == 0) {
      EXPECT_NE(output.out.find("Cell 1: "), std::string::npos);
      EXPECT_EQ(screen.desktop.heldDcs(), 1u) << "only the fixture's own device context is held";
    }
  }
}

TEST_F(CellCapture, ReadingPutsTheGameInFrontAndGivesTheFrontBack) {
  HeroScreen screen(0, "", Colours(false));
  // Another window has to be in front beforehand, so that there is a front to give back. The log
  // position is taken after this step to keep the setup's own events out of the list.
  screen.desktop.BringOtherWindowToFront();
  const std::size_t start = screen.desktop.log().size();
  ASSERT_TRUE(std::holds_alternative<icontool::GameScreen>(
      icontool::ReadGameScreen(screen.desktop, game::kRussianGameTitle)));
  // Reduces the log to one ordered list: the handle for each window put in front, and the word
  // read for each device context obtained.
  std::vector<std::string> fronts;
  for (std::size_t i = start; i < screen.desktop.log().size(); ++i) {
    const training::SimEvent& event = screen.desktop.log()[i];
    if (event.op == training::SimOp::SetForeground) fronts.push_back(std::to_string(event.a));
    if (event.op == training::SimOp::GetDc) fronts.push_back("read");
  }
  // Equality of the whole list fixes the order, game first, then the read, then the earlier
  // window, and also rejects an extra switch or a second device context.
  EXPECT_EQ(fronts, (std::vector<std::string>{std::to_string(training::kSimGameWindow), "read",
                                              std::to_string(training::kSimOtherWindow)}));
  // The remaining one belongs to the HeroScreen; a count of 2 would mean that the read kept the
  // context it obtained.
  EXPECT_EQ(screen.desktop.heldDcs(), 1u);
}

}  // namespace
}  // namespace vetlomar
