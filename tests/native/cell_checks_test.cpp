#include "skills/cell_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "run/choice_path.h"
#include "run/file_capture_store.h"
#include "tests/support/skill_fixtures.h"

namespace vetlomar::skills {
namespace {

using testing::Activate;
using testing::HeroScreen;
using testing::IconPicture;
using testing::TemplateOf;
using training::Skill;

constexpr game::ColorRef kBackground = game::Rgb(40, 32, 56);

// A window that shows exactly what a test paints into its cells, for cell
// contents the training game never shows (one skill in two cells).
class PaintedWindow final : public game::GamePort {
 public:
  PaintedWindow() : pixels_(800 * 600, kBackground) {}

  // Element (x, y) of `skillTemplate` at pixel (x, y) of the cell.
  void Paint(int cellNumber, const TSkillTemplate& skillTemplate) {
    const CellOrigin origin = CellOriginOf(cellNumber);
    for (int x = 0; x < kTemplateSide; ++x)
      for (int y = 0; y < kTemplateSide; ++y)
        pixels_[static_cast<std::size_t>((origin.y + y) * 800 + origin.x + x)] =
            skillTemplate.At(x, y);
  }
  std::uint64_t reads = 0;

  game::ColorRef GetPixel(game::DcHandle, int x, int y) override {
    ++reads;
    if (x < 0 || y < 0 || x >= 800 || y >= 600) return game::kInvalidColor;
    return pixels_[static_cast<std::size_t>(y * 800 + x)];
  }
  // A window system that cannot read a rectangle at once.
  std::vector<game::ColorRef> ReadPixels(game::DcHandle, int, int, int, int) override { return {}; }
  game::ColorRef KeptColorBits(game::DcHandle) override { return game::kAllColorBits; }
  game::WindowHandle FindTopLevelWindow(const std::string&) override { return 1; }
  void SetForeground(game::WindowHandle) override {}
  game::WindowHandle Foreground() override { return 1; }
  game::WindowSize ClientSize(game::WindowHandle) override { return game::kGameClientSize; }
  void SendKeyboardEvent(const game::KeyboardRecord&) override {}
  unsigned ScanCodeOf(unsigned) override { return 0; }
  void ControlKey(bool) override {}
  void SendWindowMessage(game::WindowHandle, unsigned, std::uintptr_t, std::intptr_t) override {}
  void Sleep(unsigned) override {}
  std::uint64_t Milliseconds() override { return 0; }
  game::DcHandle GetWindowDc(game::WindowHandle) override { return 1; }
  void ReleaseWindowDc(game::WindowHandle, game::DcHandle) override {}
  game::CaptureHandle CreateCapture(int, int) override { return 1; }
  void CopyToCapture(game::CaptureHandle, game::DcHandle, int, int, int, int) override {}
  game::CaptureImage ReadCapture(game::CaptureHandle) override { return {}; }
  void ReleaseCapture(game::CaptureHandle) override {}
  bool EscapeDown() override { return false; }

 private:
  std::vector<game::ColorRef> pixels_;
};

std::set<int> MatchingCells(const TCellVerdict& verdict) {
  std::set<int> cells;
  for (int cell = 1; cell <= kCellCount; ++cell)
    if (verdict.Matches(cell)) cells.insert(cell);
  return cells;
}

constexpr PixelSource kBothSources[] = {PixelSource::PointByPoint, PixelSource::Area};

TEST(CellGeometry, CellsRunDownTheLeftColumnThenTheRight) {
  const std::vector<std::pair<int, int>> origins = {{86, 287},  {86, 335},  {86, 383},
                                                    {86, 431},  {229, 287}, {229, 335},
                                                    {229, 383}, {229, 431}};
  for (int cell = 1; cell <= 8; ++cell) {
    EXPECT_EQ(CellOriginOf(cell).x, origins[static_cast<std::size_t>(cell - 1)].first);
    EXPECT_EQ(CellOriginOf(cell).y, origins[static_cast<std::size_t>(cell - 1)].second);
  }
  EXPECT_EQ(kCellsLeft + kCellsWidth - 1, 264);
  EXPECT_EQ(kCellsTop + kCellsHeight - 1, 466);
}

// A client area larger than 800 by 600 on an axis shows the centred screen
// half its excess further in on that axis, rounded down; an axis of 800 or
// 600 or less is read from its corner.
TEST(CellGeometry, ScreenOffsetCentresTheScreenOnEachLargerAxis) {
  struct Case {
    game::WindowSize client;
    game::ScreenOffset offset;
  };
  const Case cases[] = {
      {{800, 600}, {0, 0}},       {{1024, 768}, {112, 84}},  {{1180, 664}, {190, 32}},
      {{1920, 1080}, {560, 240}}, {{801, 601}, {0, 0}},      {{803, 605}, {1, 2}},
      {{1181, 665}, {190, 32}},   {{640, 480}, {0, 0}},      {{0, 0}, {0, 0}},
      {{1024, 500}, {112, 0}},    {{700, 768}, {0, 84}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.client.width) + " by " + std::to_string(c.client.height));
    EXPECT_EQ(game::ScreenOffsetOf(c.client), c.offset);
  }
}

// In a larger window the cells are found where the centred screen shows
// them, and only there.
TEST(ScanSkillCells, TheOffsetMovesEveryCellWithTheCentredScreen) {
  for (const game::WindowSize client : {game::WindowSize{1024, 768}, game::WindowSize{1181, 665}}) {
    SCOPED_TRACE(std::to_string(client.width) + " by " + std::to_string(client.height));
    training::SimOptions options;
    options.clientSize = client;
    HeroScreen screen(1, "2222222", options);
    const game::ScreenOffset offset = game::ScreenOffsetOf(client);
    for (const PixelSource source : kBothSources) {
      for (int cell : {1, 5, 8}) {
        const TSkillTemplate shown = TemplateOf(screen.Cell(cell));
        EXPECT_EQ(ScanSkillCells(screen.desktop, screen.dc, shown, source, offset).LowestMatch(),
                  cell);
        EXPECT_EQ(ScanSkillCells(screen.desktop, screen.dc, shown, source).LowestMatch(), 0)
            << "the places of an 800 by 600 window show other pixels";
      }
    }
  }
}

TEST(ScanSkillCells, OneSkillInTwoCellsFlagsBothAndTheLowestIsNamed) {
  const TSkillTemplate skill = TemplateOf(IconPicture(17, 1));
  for (const PixelSource source : kBothSources) {
    PaintedWindow window;
    window.Paint(6, skill);
    window.Paint(2, skill);
    window.Paint(3, TemplateOf(IconPicture(17, 2)));
    const TCellVerdict verdict = ScanSkillCells(window, 1, skill, source);
    EXPECT_EQ(MatchingCells(verdict), (std::set<int>{2, 6}));
    EXPECT_EQ(verdict.LowestMatch(), 2);
  }
}

TEST(ScanSkillCells, OneDifferentPixelAnywhereFailsTheCell) {
  const TSkillTemplate skill = TemplateOf(IconPicture(3, 0));
  for (const PixelSource source : kBothSources) {
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{35, 35}, {0, 0}, {35, 0}, {0, 35}}) {
      SCOPED_TRACE("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")");
      TSkillTemplate almost = skill;
      almost.At(x, y) ^= 1;  // a blue of one step more or less
      PaintedWindow window;
      for (int cell = 1; cell <= 8; ++cell) window.Paint(cell, almost);
      EXPECT_EQ(ScanSkillCells(window, 1, skill, source).LowestMatch(), 0);
    }
  }
}

// Column by column, and a cell's scan ends at its first difference: cell n
// with its first difference at element k costs k + 1 reads, a match 1,296.
TEST(ScanSkillCells, PointByPointReadsUpToEachCellsFirstDifference) {
  const TSkillTemplate skill = TemplateOf(IconPicture(26, 2));
  const std::map<int, int> firstDifference = {{1, 0}, {2, 1}, {3, 35}, {4, 36},
                                              {5, 700}, {6, 1295}};  // 7, 8 match
  PaintedWindow window;
  std::uint64_t expectedReads = 2 * 1296;
  for (int cell = 1; cell <= 8; ++cell) {
    TSkillTemplate shown = skill;
    if (const auto at = firstDifference.find(cell); at != firstDifference.end()) {
      shown.elements[static_cast<std::size_t>(at->second)] ^= 0x010000u;
      // Later differences must not be reached.
      shown.elements[1295] ^= 0x000100u;
      expectedReads += static_cast<std::uint64_t>(at->second) + 1;
    }
    window.Paint(cell, shown);
  }
  const TCellVerdict verdict = ScanSkillCells(window, 1, skill, PixelSource::PointByPoint);
  EXPECT_EQ(MatchingCells(verdict), (std::set<int>{7, 8}));
  EXPECT_EQ(window.reads, expectedReads);
}

// The area read must decide exactly as the point reads do, on whatever the
// training game shows: eight skills, no skills, or no window at all.
TEST(ScanSkillCells, AreaAndPointByPointGiveTheSameVerdicts) {
  HeroScreen eightSkills(1, "2222222");
  ASSERT_EQ(eightSkills.SkillCount(), 8u);
  HeroScreen twoSkills(0, "");
  HeroScreen gone(2, "1");
  gone.desktop.CloseGame();

  std::vector<TSkillTemplate> templates;
  for (int number = 1; number <= 28; ++number)
    for (int level = 0; level <= 2; ++level) templates.push_back(TemplateOf(IconPicture(number, level)));
  for (int cell = 1; cell <= 8; ++cell) {
    TSkillTemplate almost = TemplateOf(eightSkills.Cell(cell));
    almost.elements[static_cast<std::size_t>(cell * 150)] += 1;
    templates.push_back(almost);
  }
  TSkillTemplate unreadable;
  unreadable.elements.fill(game::kInvalidColor);
  templates.push_back(unreadable);
  TSkillTemplate panel;
  panel.elements.fill(eightSkills.desktop.model().PixelAt(75, 210));
  templates.push_back(panel);

  int matches = 0;
  for (HeroScreen* screen : {&eightSkills, &twoSkills, &gone}) {
    for (const TSkillTemplate& skill : templates) {
      const TCellVerdict byPoint =
          ScanSkillCells(screen->desktop, screen->dc, skill, PixelSource::PointByPoint);
      const TCellVerdict byArea = ScanSkillCells(screen->desktop, screen->dc, skill, PixelSource::Area);
      ASSERT_EQ(MatchingCells(byPoint), MatchingCells(byArea));
      matches += static_cast<int>(MatchingCells(byPoint).size());
    }
  }
  // 8 + 2 skills found, 6 empty cells of the panel, 8 unreadable cells.
  EXPECT_EQ(matches, 8 + 2 + 6 + 8);
}

// A display of 16 bits shows the icon files' full colours as the colours it
// keeps, and widens them back to 8 bits its own way when they are read: the
// cells still match the icon files, and the icon files in the display's own
// colours, and nothing that differs in a bit the display keeps.
TEST(ScanSkillCells, SixteenBitDisplaysMatchFullColourIconsOnTheBitsTheyKeep) {
  struct Display {
    const char* name;
    training::SimDisplay display;
  };
  const Display displays[] = {
      {"5-6-5 widened with zeros", training::kSim565},
      {"5-6-5 widened by repeating", {5, 6, 5, true}},
      {"5-5-5 widened with zeros", training::kSim555},
      {"5-5-5 widened by repeating", {5, 5, 5, true}},
  };
  for (const auto& [name, display] : displays) {
    SCOPED_TRACE(name);
    training::SimOptions options;
    options.display = display;
    HeroScreen screen(1, "2222222", options);
    for (const PixelSource source : kBothSources) {
      for (int cell = 1; cell <= 8; ++cell) {
        const TSkillTemplate full = TemplateOf(screen.Cell(cell));
        EXPECT_EQ(ScanSkillCells(screen.desktop, screen.dc, full, source).LowestMatch(), cell);

        TSkillTemplate shown = full;
        for (game::ColorRef& color : shown.elements) color = display.Shown(color);
        EXPECT_EQ(ScanSkillCells(screen.desktop, screen.dc, shown, source).LowestMatch(), cell);

        // The lowest bit the display keeps of green, at one pixel.
        TSkillTemplate off = full;
        off.elements[static_cast<std::size_t>(cell * 100)] ^= 0x100u << (8 - display.greenBits);
        EXPECT_EQ(ScanSkillCells(screen.desktop, screen.dc, off, source).LowestMatch(), 0);
      }
    }
  }
}

TEST(ScanSkillCells, TrueColourComparesEveryBit) {
  HeroScreen screen(1, "2222222");
  for (const PixelSource source : kBothSources) {
    TSkillTemplate almost = TemplateOf(screen.Cell(3));
    almost.elements[700] ^= 0x000001u;  // a bit every 16-bit display drops
    EXPECT_EQ(ScanSkillCells(screen.desktop, screen.dc, almost, source).LowestMatch(), 0);
  }
}

// Eight reads decide a template that differs from every cell at once; the
// area is read, once, only when some cell's first pixel matches.
TEST(ScanSkillCells, AreaScanReadsTheAreaOnlyWhenACellsFirstPixelMatches) {
  HeroScreen screen(1, "2222222");
  TSkillTemplate other;
  other.elements.fill(game::Rgb(1, 2, 3));
  EXPECT_EQ(ScanSkillCells(screen.desktop, screen.dc, other, PixelSource::Area).LowestMatch(), 0);
  EXPECT_EQ(screen.desktop.pixelReads(), 8u);
  EXPECT_EQ(screen.desktop.areaReads(), 0u);

  const TSkillTemplate fifth = TemplateOf(screen.Cell(5));
  EXPECT_EQ(ScanSkillCells(screen.desktop, screen.dc, fifth, PixelSource::Area).LowestMatch(), 5);
  EXPECT_EQ(screen.desktop.pixelReads(), 16u);
  EXPECT_EQ(screen.desktop.areaReads(), 1u);
}

// Where the window system cannot read the area at once, the scan reads point
// by point with its early stops, not every point of the area.
TEST(ScanSkillCells, AreaScanWithoutATransferStopsEarlyPointByPoint) {
  training::SimOptions options;
  options.areaReads = false;
  HeroScreen screen(1, "2222222", options);
  TSkillTemplate other;
  other.elements.fill(game::Rgb(1, 2, 3));
  const TSkillTemplate third = TemplateOf(screen.Cell(3));

  std::uint64_t before = screen.desktop.pixelReads();
  EXPECT_EQ(ScanSkillCells(screen.desktop, screen.dc, other, PixelSource::Area).LowestMatch(), 0);
  EXPECT_EQ(screen.desktop.pixelReads() - before, 8u) << "one read a cell";

  before = screen.desktop.pixelReads();
  EXPECT_EQ(ScanSkillCells(screen.desktop, screen.dc, third, PixelSource::Area).LowestMatch(), 3);
  EXPECT_LT(screen.desktop.pixelReads() - before, 2u * 1296u);
  EXPECT_EQ(screen.desktop.areaReads(), 0u);
}

// The one question the run asks of a slot: which cell shows its skill. A
// slot that is off reads nothing at all.
TEST(CellShowing, NamesTheLowestCellOfAnActiveSlotsSkill) {
  HeroScreen screen(1, "2222222");
  ConditionSlots slots(testing::DefaultPicture());
  TConditionSlot& slot = slots.stop(1);
  const Skill fifth = screen.Cell(5);
  const Skill notShown{screen.Cell(1).number, screen.Cell(1).level == 2 ? 1 : screen.Cell(1).level + 1};

  slot.picture = IconPicture(fifth.number, fifth.level);
  CutSkillTemplate(slot);
  EXPECT_EQ(CellShowing(screen.desktop, screen.dc, slot), 0) << "off";
  EXPECT_EQ(screen.desktop.pixelReads(), 0u);
  slot.active = true;
  EXPECT_EQ(CellShowing(screen.desktop, screen.dc, slot), 5);
  Activate(slot, &notShown);
  EXPECT_EQ(CellShowing(screen.desktop, screen.dc, slot), 0);
}

}  // namespace
}  // namespace vetlomar::skills
