// The skill icons as the game window shows them around its eight cells, each
// named by the icon files' matcher, and the two commands
// built on that: check (does each cell equal the template cut from its file,
// as a run compares it?) and capture (rewrite each recognised icon file with
// the pixels the screen shows). Portable: the window is read through the
// game port, the files through the file port.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "files/file_port.h"
#include "game/game_port.h"
#include "gamefiles/icon_extract.h"
#include "skills/cell_checks.h"
#include "skills/icon_match.h"
#include "skills/icon_set.h"
#include "texts/language.h"

namespace vetlomar::icontool {

// The largest file the tool reads: a game archive is tens of megabytes, and
// anything past this is no file of ours.
inline constexpr std::uint64_t kLargestFile = 1ull << 30;

using gamefiles::EncodeIconFile;
using gamefiles::ExtractError;
using gamefiles::ExtractOptions;
using gamefiles::ExtractSkillIcons;
using gamefiles::SkillIconSet;
using skills::CellMatch;
using skills::IconFileName;
using skills::IconImage;
using skills::kIconCount;
using skills::kIconSide;
using skills::IconFiles;
using skills::IconTitle;
using skills::LoadIconFiles;
using skills::Recognise;
using skills::Recognition;

// The icon around cell n (n - 1 in the array): 44 by 44, its top left at the
// cell's top left minus (4, 4), as the game draws it.
using ScreenIcons = std::array<IconImage, skills::kCellCount>;

inline constexpr int kIconInset = 4;
inline constexpr int kIconsLeft = skills::kCellsLeft - kIconInset;
inline constexpr int kIconsTop = skills::kCellsTop - kIconInset;
inline constexpr int kIconsWidth = skills::kCellsWidth + 2 * kIconInset;
inline constexpr int kIconsHeight = skills::kCellsHeight + 2 * kIconInset;

// The game first gets the foreground (the console in front of it would
// otherwise be read) and time to repaint; then the area is read until two
// reads in a row agree, so a half-painted screen is never taken.
inline constexpr unsigned kRepaintWaitMs = 300;
inline constexpr unsigned kRereadWaitMs = 100;
inline constexpr int kMostReads = 10;

// The eight icons and the size of the client area they were read from, at
// the places of an 800 by 600 screen moved by that size's screen offset.
struct GameScreen {
  ScreenIcons icons;
  game::WindowSize clientSize;
};

// Finds the window by its title and reads the eight icons; a message when the
// window is missing or cannot be read. The foreground goes back to where it
// was.
std::variant<GameScreen, std::string> ReadGameScreen(game::GamePort& port,
                                                     const std::string& title);

// ---- check

enum class CheckVerdict {
  Exact,     // the cell's 36 by 36 equals the template cut from the file
  Near,      // recognised, but the file differs from the screen inside the cell
  TooClose,  // two files equally near
  NoIcon,    // no file near: an empty cell, or an icon none of the files is
};

struct CellCheck {
  CheckVerdict verdict = CheckVerdict::NoIcon;
  CellMatch match;
  int cellDifferences = 0;  // Near: pixels of the 36 by 36 that differ
  bool colourLoss = false;  // Near: every screen colour is its file colour & 0x00F8FCF8
};

using CheckResult = std::array<CellCheck, skills::kCellCount>;

CheckResult CheckCells(const ScreenIcons& screen, const IconFiles& files);
// Ends with the game window's client size and where the cells were read in
// it: moved by its screen offset in a larger window, and in a smaller one
// why the cells cannot show what they should.
// The icons are named in `language`.
std::string CheckReport(const CheckResult& result, game::WindowSize clientSize,
                        texts::Language language = texts::Language::Russian);

// ---- capture

enum class CaptureAction {
  Rewrite,     // the file takes the screen's pixels
  Unchanged,   // the file already holds exactly the screen's pixels
  Duplicate,   // an earlier cell showed the same icon; its pixels are taken
  TooClose,
  NoIcon,
};

struct CellCapture {
  CaptureAction action = CaptureAction::NoIcon;
  CellMatch match;
  int changedPixels = 0;  // Rewrite: pixels of the 44 by 44 that change
  int earlierCell = 0;    // Duplicate: the cell whose pixels are taken
};

struct CapturePlan {
  std::array<CellCapture, skills::kCellCount> cells;
  std::vector<files::FileToReplace> writes;  // every file encoded before the first is written
  bool AnyRecognised() const;
};

CapturePlan PlanCapture(const ScreenIcons& screen, const IconFiles& files);
// Ends as the check's report does, with the client size and the offset.
std::string CaptureReport(const CapturePlan& plan, game::WindowSize clientSize,
                          texts::Language language = texts::Language::Russian);

}  // namespace vetlomar::icontool
