/*
 * Reads the icons around the skill cells from the game window, matches them against the icon
 * files, and words the outcome for the player. ReadGameScreen copies one rectangle that spans all
 * the cells and slices it into icons. From there the two commands part: CheckCells and CheckReport
 * compare and tell, while PlanCapture builds the new file contents in memory and CaptureReport
 * describes them. Nothing here writes a file; the plan's `writes` are left to the caller. Both
 * reports share the texts for doubtful matches, unrecognised screens and the window's size.
 */
#include "icontool/cell_capture.h"

#include <algorithm>

#include "game/screen_offset.h"
#include "skills/condition_slots.h"

namespace vetlomar::icontool {
namespace {

using skills::kIconPixels;

// A name without a backslash comes back whole: find_last_of gives npos, and npos + 1 wraps round
// to 0.
std::string FileName(int index) {
  const std::string full = IconFileName(index);
  return full.substr(full.find_last_of('\\') + 1);
}

std::string CellLabel(int cellNumber) { return "Cell " + std::to_string(cellNumber) + ": "; }

// The pixels of the 36 by 36 cell that differ between the screen icon and
// the template the run would cut from the file.
int CellDifferences(const IconImage& screen, const IconImage& file) {
  // The template is cut by CutSkillTemplate instead of being compared with the file directly, so
  // that the count follows whatever the cutting does to the pixels.
  skills::TConditionSlot slot;
  slot.picture = {kIconSide, kIconSide, file};
  skills::CutSkillTemplate(slot);
  int differences = 0;
  for (int x = 0; x < skills::kTemplateSide; ++x) {
    for (int y = 0; y < skills::kTemplateSide; ++y) {
      // Steps over the icon's border to the cell: template pixel (0, 0) is icon pixel (4, 4),
      // index 4 * 44 + 4 = 180.
      const std::size_t at = static_cast<std::size_t>(y + kIconInset) * kIconSide +
                             static_cast<std::size_t>(x + kIconInset);
      differences += screen[at] != slot.skillTemplate.At(x, y);
    }
  }
  return differences;
}

// Compares the whole icon, border included, and one pixel that is not its file's colour after
// To565 settles it as false. A file colour of 0x00FFFFFF, for instance, has to be 0x00F8FCF8 on
// the screen.
bool LooksLikeColourLoss(const IconImage& screen, const IconImage& file) {
  for (std::size_t i = 0; i < kIconPixels; ++i)
    if (screen[i] != game::To565(file[i])) return false;
  return true;
}

std::string TooCloseText(const CellMatch& match, texts::Language language) {
  return "two icons too close to call, " + FileName(match.icon) + " (" +
         IconTitle(match.icon, language) + ") and " + FileName(match.runnerUp) + " (" +
         IconTitle(match.runnerUp, language) + "); left alone";
}

std::string SizeText(game::WindowSize size) {
  return std::to_string(size.width) + " by " + std::to_string(size.height);
}

// Some point of the cells lies outside what the window shows: why, as far as
// its size tells.
std::string UnreadableText(game::WindowSize client) {
  std::string text = "The game window's skill cells cannot be read: ";
  // The zero size is tested first, as it would otherwise be reported as a window of the wrong
  // size. A window of the right size leaves covering or the screen's edge as the likely cause.
  if (client.width == 0 || client.height == 0) return text + "is the window minimised?";
  if (client == game::kGameClientSize)
    return text + "is part of the window covered or off the screen?";
  return text + "its client area is " + SizeText(client) + ", and the cells are read at the "
         "places of an " + SizeText(game::kGameClientSize) + " window. Play the game in a "
         "window of " + SizeText(game::kGameClientSize) + ".";
}

std::string OffsetText(game::ScreenOffset offset) {
  return "(" + std::to_string(offset.x) + ", " + std::to_string(offset.y) + ")";
}

// One axis is enough: 1024 by 600 counts as larger, and so does 1024 by 500, although its height
// is below the game's.
bool LargerOnAnAxis(game::WindowSize size) {
  return size.width > game::kGameClientSize.width || size.height > game::kGameClientSize.height;
}

// The size the cells were read in and where: a larger window is read as the
// HD mod shows the game, its 800 by 600 screens at the centre; a smaller one
// shows other parts of the screen at the places, and the player is told why.
std::string ClientSizeNote(game::WindowSize size) {
  std::string note = "Game window: " + SizeText(size) + " client pixels.";
  if (LargerOnAnAxis(size)) {
    note += " The cells are read where an " + SizeText(game::kGameClientSize) +
            " screen at its centre shows them: moved by " +
            OffsetText(game::ScreenOffsetOf(size)) + ".";
  } else if (size != game::kGameClientSize) {
    note += " The cells are read at the places of an " + SizeText(game::kGameClientSize) +
            " window, so in this one they show other parts of the screen: play the game in a "
            "window of " + SizeText(game::kGameClientSize) + ".";
  }
  return note + "\n";
}

// A game that stretches its picture over a larger window shows its cells at
// no fixed place, and the player should know that nothing will match there.
std::string NothingRecognisedText(game::WindowSize size) {
  std::string text =
      "No skill icon was recognised: is the hero screen open, and are the icon files those of "
      "this game?\n";
  if (LargerOnAnAxis(size)) {
    text += "A game that stretches its picture to the window (the HD mod's stretched modes) "
            "shows the cells at no fixed place: play it with its screens at their original "
            "size.\n";
  }
  return text;
}

constexpr const char* kNoIconText =
    "no icon (an empty cell, or an icon that none of the files is near)";

}  // namespace

namespace {

// The icons' rectangle, moved by `offset`, in one transfer where the window
// system can make it.
std::vector<game::ColorRef> ReadIconsArea(game::GamePort& port, game::DcHandle dc,
                                          game::ScreenOffset offset) {
  // Both ways of reading give the pixels row by row from the top, kIconsWidth to a row.
  // ReadGameScreen finds each icon by that layout, so the loops below must keep y outside and x
  // inside.
  const int left = kIconsLeft + offset.x;
  const int top = kIconsTop + offset.y;
  std::vector<game::ColorRef> area = port.ReadPixels(dc, left, top, kIconsWidth, kIconsHeight);
  // A result of another length is taken as no transfer at all, and the area is read again pixel by
  // pixel.
  if (area.size() == static_cast<std::size_t>(kIconsWidth) * kIconsHeight) return area;
  area.clear();
  for (int y = top; y < top + kIconsHeight; ++y)
    for (int x = left; x < left + kIconsWidth; ++x) area.push_back(port.GetPixel(dc, x, y));
  return area;
}

}  // namespace

std::variant<GameScreen, std::string> ReadGameScreen(game::GamePort& port,
                                                     const std::string& title) {
  const game::WindowHandle window = port.FindTopLevelWindow(title);
  if (window == 0) {
    return "No game window titled \"" + title +
           "\" is open. Start the game, open the hero screen and try again "
           "(--title names a window of another title).";
  }
  // Asked before the game is brought forward; afterwards the answer would be the game itself.
  const game::WindowHandle formerFront = port.Foreground();
  port.SetForeground(window);
  port.Sleep(kRepaintWaitMs);
  // Taken once the game is in front: a minimised window has its size back.
  const game::WindowSize clientSize = port.ClientSize(window);
  const game::ScreenOffset offset = game::ScreenOffsetOf(clientSize);

  const game::DcHandle dc = port.GetWindowDc(window);
  std::vector<game::ColorRef> area;
  bool steady = false;
  // The first read has nothing to be compared with, so there are at least two reads and at most
  // ten. The waits add up to no more than 300 + 9 * 100 = 1200 ms.
  for (int read = 0; read < kMostReads && !steady; ++read) {
    if (read > 0) port.Sleep(kRereadWaitMs);
    std::vector<game::ColorRef> again = ReadIconsArea(port, dc, offset);
    steady = read > 0 && again == area;
    area = std::move(again);
  }
  // The device context is released and the foreground given back before the results are judged, so
  // that the early returns below need no clean-up of their own.
  port.ReleaseWindowDc(window, dc);
  if (formerFront != 0 && formerFront != window) port.SetForeground(formerFront);

  // Comes before the steadiness test because two unreadable reads can be equal and pass for a
  // steady picture. A single kInvalidColor rejects the whole area, even if it lies between the
  // cells.
  if (std::find(area.begin(), area.end(), game::kInvalidColor) != area.end())
    return UnreadableText(clientSize);
  if (!steady) {
    return "The game window kept changing while it was read. Leave the hero screen open and "
           "still, and try again.";
  }
  GameScreen screen{.icons = {}, .clientSize = clientSize};
  for (int cell = 1; cell <= skills::kCellCount; ++cell) {
    const skills::CellOrigin origin = skills::CellOriginOf(cell);
    IconImage& icon = screen.icons[static_cast<std::size_t>(cell - 1)];
    icon.reserve(kIconPixels);
    for (int y = 0; y < kIconSide; ++y) {
      // Positions within `area`, not on the screen: the window's offset was already applied when
      // the area was read and must not be added again. For a cell whose origin is (kCellsLeft,
      // kCellsTop), the insets cancel out and the icon starts at row 0, column 0.
      const int row = origin.y - kIconInset - kIconsTop + y;
      const int column = origin.x - kIconInset - kIconsLeft;
      const auto start = area.begin() + static_cast<std::ptrdiff_t>(row * kIconsWidth + column);
      icon.insert(icon.end(), start, start + kIconSide);
    }
  }
  return screen;
}

CheckResult CheckCells(const ScreenIcons& screen, const IconFiles& files) {
  CheckResult result;
  for (std::size_t i = 0; i < result.size(); ++i) {
    CellCheck& cell = result[i];
    cell.match = Recognise(screen[i], files);
    switch (cell.match.kind) {
      case Recognition::NoIcon: cell.verdict = CheckVerdict::NoIcon; break;
      case Recognition::TooClose: cell.verdict = CheckVerdict::TooClose; break;
      case Recognition::Exact: cell.verdict = CheckVerdict::Exact; break;
      case Recognition::Near: {
        // Relies on a near match naming a loaded file, as the pointer is followed without a test.
        // Only this case needs the file's pixels; the other verdicts follow from the match kind
        // alone.
        const IconImage& file = *files.icons[static_cast<std::size_t>(cell.match.icon)];
        cell.verdict = CheckVerdict::Near;
        cell.cellDifferences = CellDifferences(screen[i], file);
        cell.colourLoss = LooksLikeColourLoss(screen[i], file);
        break;
      }
    }
  }
  return result;
}

std::string CheckReport(const CheckResult& result, game::WindowSize clientSize,
                        texts::Language language) {
  std::string text;
  int exact = 0, near = 0, colourLoss = 0;
  for (std::size_t i = 0; i < result.size(); ++i) {
    const CellCheck& cell = result[i];
    text += CellLabel(static_cast<int>(i) + 1);
    switch (cell.verdict) {
      case CheckVerdict::Exact:
        ++exact;
        text += "exact match, " + IconTitle(cell.match.icon, language) + " (" +
                FileName(cell.match.icon) + ")";
        break;
      case CheckVerdict::Near:
        ++near;
        colourLoss += cell.colourLoss;
        text += "near match, " + IconTitle(cell.match.icon, language) + " (" +
                FileName(cell.match.icon) + "): the file differs from the screen in " +
                std::to_string(cell.cellDifferences) +
                " of the cell's 1296 pixels, so a run would not find it; run capture";
        break;
      case CheckVerdict::TooClose: text += TooCloseText(cell.match, language); break;
      case CheckVerdict::NoIcon: text += kNoIconText; break;
    }
    text += '\n';
  }
  text += std::to_string(exact) + " exact, " + std::to_string(near) + " near.\n";
  // The hint needs every near match to show the loss: with three near and two of them showing it,
  // the files differ for some other reason too. The test for near > 0 keeps it away when both
  // counts are 0.
  if (near > 0 && colourLoss == near) {
    text +=
        "Hint: every colour of the near matches is its file's colour with the lowest bits "
        "cleared, as a 16-bit colour mode shows it. Run capture on this screen, or extract "
        "with --colors 565.\n";
  }
  if (exact == 0 && near == 0) text += NothingRecognisedText(clientSize);
  return text + ClientSizeNote(clientSize);
}

bool CapturePlan::AnyRecognised() const {
  // TooClose is left out along with NoIcon, so a screen with nothing but doubtful cells counts as
  // unrecognised.
  return std::any_of(cells.begin(), cells.end(), [](const CellCapture& cell) {
    return cell.action == CaptureAction::Rewrite || cell.action == CaptureAction::Unchanged ||
           cell.action == CaptureAction::Duplicate;
  });
}

CapturePlan PlanCapture(const ScreenIcons& screen, const IconFiles& files) {
  CapturePlan plan;
  // Holds cell numbers from 1, which leaves 0 free for "none". If cells 2 and 6 show the same
  // icon, cell 2 stores 2 here, and cell 6 becomes a Duplicate with earlierCell 2.
  std::array<int, kIconCount> takenFrom{};  // the cell each icon was taken from, 0: none
  for (std::size_t i = 0; i < plan.cells.size(); ++i) {
    CellCapture& cell = plan.cells[i];
    cell.match = Recognise(screen[i], files);
    if (cell.match.kind == Recognition::NoIcon) continue;
    if (cell.match.kind == Recognition::TooClose) {
      cell.action = CaptureAction::TooClose;
      continue;
    }
    const auto index = static_cast<std::size_t>(cell.match.icon);
    if (takenFrom[index] != 0) {
      cell.action = CaptureAction::Duplicate;
      cell.earlierCell = takenFrom[index];
      continue;
    }
    // Noted before the pixels are compared, so a later cell is a Duplicate even when this one
    // turns out Unchanged. It also keeps `writes` to one entry per icon file.
    takenFrom[index] = static_cast<int>(i) + 1;
    const IconImage& file = *files.icons[index];
    cell.changedPixels = 0;
    // Counts over the whole 44 by 44 and does not ask whether the match was exact. An icon that
    // agrees inside the cell but differs in its border is still rewritten.
    for (std::size_t p = 0; p < kIconPixels; ++p) cell.changedPixels += screen[i][p] != file[p];
    if (cell.changedPixels == 0) {
      cell.action = CaptureAction::Unchanged;
      continue;
    }
    cell.action = CaptureAction::Rewrite;
    plan.writes.push_back({IconFileName(cell.match.icon), EncodeIconFile(screen[i])});
  }
  return plan;
}

// Words the plan as already carried out ("rewrote"), so it is to be shown only after the plan's
// `writes` have succeeded.
std::string CaptureReport(const CapturePlan& plan, game::WindowSize clientSize,
                          texts::Language language) {
  std::string text;
  int rewritten = 0;
  for (std::size_t i = 0; i < plan.cells.size(); ++i) {
    const CellCapture& cell = plan.cells[i];
    text += CellLabel(static_cast<int>(i) + 1);
    // The title is looked up only for a match that names an icon; a negative index belongs to
    // none.
    const std::string icon = cell.match.icon >= 0 ? IconTitle(cell.match.icon, language) : "";
    switch (cell.action) {
      case CaptureAction::Rewrite:
        ++rewritten;
        text += icon + ": rewrote " + IconFileName(cell.match.icon) + " with the screen's pixels (" +
                std::to_string(cell.changedPixels) + " pixels changed)";
        break;
      case CaptureAction::Unchanged:
        text += icon + ": " + FileName(cell.match.icon) + " already holds the screen's pixels";
        break;
      case CaptureAction::Duplicate:
        text += icon + ": the same icon as cell " + std::to_string(cell.earlierCell) +
                ", taken from there";
        break;
      case CaptureAction::TooClose: text += TooCloseText(cell.match, language); break;
      case CaptureAction::NoIcon: text += kNoIconText; break;
    }
    text += '\n';
  }
  text += "Icon files rewritten: " + std::to_string(rewritten) + ".\n";
  if (!plan.AnyRecognised()) text += NothingRecognisedText(clientSize);
  return text + ClientSizeNote(clientSize);
}

}  // namespace vetlomar::icontool
