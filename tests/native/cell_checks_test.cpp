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

using run::CheckAnswer;
using testing::Activate;
using testing::CheckRun;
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

TEST(StopMessage, NamesTheSlotAndTheCell) {
  EXPECT_EQ(StopMessage(1, 2), "1-st required skill is found in the 2-th cell!");
  EXPECT_EQ(StopMessage(2, 5), "2-nd required skill is found in the 5-th cell!");
  EXPECT_EQ(StopMessage(3, 1), "3-rd required skill is found in the 1-th cell!");
}

// The checks on a hero screen of the training game.
class ChecksTest : public ::testing::Test {
 protected:
  // Brisa learns a new skill at every level-up: cells 1 to 8 filled.
  ChecksTest() : screen_(1, "2222222"), slots_(testing::DefaultPicture()), run_(screen_.desktop) {}

  Skill Cell(int n) { return screen_.Cell(n); }
  Skill NotShown() {
    return Skill{Cell(1).number, Cell(1).level == 2 ? 1 : Cell(1).level + 1};
  }
  std::uint64_t Reads() const { return screen_.desktop.pixelReads(); }
  CheckAnswer Discard() { return checks_.DiscardCheck(run_, screen_.dc); }
  CheckAnswer Stop() { return checks_.StopCheck(run_, screen_.dc); }
  std::vector<std::string>& Calls() { return run_.recorded().calls; }
  // The reads of one scan, whichever source the checks use.
  std::uint64_t ReadsOfOneScan(const Skill& skill) {
    const std::uint64_t before = Reads();
    ScanSkillCells(screen_.desktop, screen_.dc, TemplateOf(skill));
    return Reads() - before;
  }

  HeroScreen screen_;
  ConditionSlots slots_;
  CheckRun run_;
  SkillChecks checks_{slots_};
};

TEST_F(ChecksTest, NoSlotActiveReadsNothingButStillGuards) {
  EXPECT_EQ(Discard(), CheckAnswer::Go);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"guard", "guard"}));
  Calls().clear();
  EXPECT_EQ(Stop(), CheckAnswer::Go);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"guard", "guard", "guard"}));
  EXPECT_EQ(Reads(), 0u);
}

TEST_F(ChecksTest, NeverSlotThreeFindingCellEightDropsThePath) {
  const Skill notShown = NotShown(), eighth = Cell(8);
  Activate(slots_.never(1), &notShown);
  Activate(slots_.never(2), &notShown);
  Activate(slots_.never(3), &eighth);
  const std::uint64_t expected = 2 * ReadsOfOneScan(notShown) + ReadsOfOneScan(eighth);
  const std::uint64_t before = Reads();
  EXPECT_EQ(Discard(), CheckAnswer::Discard);
  EXPECT_EQ(Reads() - before, expected);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"guard", "guard"}));
}

TEST_F(ChecksTest, NeverSlotOneMatchingLeavesSlotTwoUnread) {
  const Skill first = Cell(1), second = Cell(2);
  Activate(slots_.never(1), &first);
  const std::uint64_t alone = ReadsOfOneScan(first);
  Activate(slots_.never(2), &second);
  Activate(slots_.never(3), &second);
  const std::uint64_t before = Reads();
  EXPECT_EQ(Discard(), CheckAnswer::Discard);
  EXPECT_EQ(Reads() - before, alone);
  EXPECT_TRUE(Calls().empty()) << "no guard once slot 1 has decided";
}

TEST_F(ChecksTest, StopSlotTwoInCellFiveShowsItsMessage) {
  const Skill fifth = Cell(5);
  Activate(slots_.stop(2), &fifth);
  Activate(slots_.stop(3), &fifth);
  const std::uint64_t alone = ReadsOfOneScan(fifth);
  const std::uint64_t before = Reads();
  EXPECT_EQ(Stop(), CheckAnswer::StopSkillFound);
  EXPECT_EQ(Reads() - before, alone) << "stop slot 3 is not scanned";
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "guard", "minimize", "restore", "process",
                         "message: 2-nd required skill is found in the 5-th cell!"}));
}

TEST_F(ChecksTest, OnlyTheFirstFindingStopSlotSpeaks) {
  const Skill third = Cell(3), seventh = Cell(7), notShown = NotShown();
  Activate(slots_.stop(1), &seventh);
  Activate(slots_.stop(2), &notShown);
  Activate(slots_.stop(3), &third);
  EXPECT_EQ(Stop(), CheckAnswer::StopSkillFound);
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "minimize", "restore", "process",
                         "message: 1-st required skill is found in the 7-th cell!"}));
}

TEST_F(ChecksTest, ForegroundLostBetweenSlotsEndsTheCheckThere) {
  const Skill notShown = NotShown(), shown = Cell(4);
  struct Case {
    bool discard;
    int failingGuard;  // 1: before slot 2, 2: before slot 3, 3: after slot 3
  };
  for (const Case c : {Case{true, 1}, Case{true, 2}, Case{false, 1}, Case{false, 2},
                       Case{false, 3}}) {
    SCOPED_TRACE(std::string(c.discard ? "discard" : "stop") + " check, guard " +
                 std::to_string(c.failingGuard));
    ConditionSlots slots(testing::DefaultPicture());
    for (int k = 1; k <= 3; ++k) {
      TConditionSlot& slot = c.discard ? slots.never(k) : slots.stop(k);
      // The slots before the failing guard find nothing, the one after it would.
      Activate(slot, k <= c.failingGuard ? &notShown : &shown);
    }
    CheckRun run(screen_.desktop);
    run.failAtGuard = c.failingGuard;
    SkillChecks checks(slots);
    const std::uint64_t expected =
        static_cast<std::uint64_t>(c.failingGuard) * ReadsOfOneScan(notShown);
    const std::uint64_t before = Reads();
    const CheckAnswer answer = c.discard ? checks.DiscardCheck(run, screen_.dc)
                                         : checks.StopCheck(run, screen_.dc);
    EXPECT_EQ(answer, CheckAnswer::ForegroundLost);
    EXPECT_EQ(Reads() - before, expected);
    EXPECT_EQ(run.recorded().calls.back(), std::string("message: ") + run::kForegroundLostText);
    EXPECT_EQ(run.guards, c.failingGuard);
  }
}

// Whole runs on the simulated desktop, their files on disk.
struct PathSkills {
  std::string letters;
  std::vector<Skill> skills;  // in cell order
};

class SkillRun {
 public:
  explicit SkillRun(run::TRunSettings settings, training::SimOptions options = {})
      : folder_("run"), desktop_(std::move(options)), settings_(std::move(settings)),
        port_(folder_.path()), files_(port_), store_(*this), slots_(testing::DefaultPicture()),
        checks_(slots_) {
    std::filesystem::create_directories(folder_.path() / "Res");
  }

  run::RunResult Run(bool withChecks = true) {
    run::NoChecks none;
    return run::ExecuteRun(desktop_, settings_, user_, store_,
                           withChecks ? static_cast<run::PathChecks&>(checks_) : none);
  }

  std::vector<std::string> Files() const { return folder_.Files("Res"); }
  // The hero's skills of each written path, as the window showed them.
  const std::vector<PathSkills>& written() const { return written_; }
  ConditionSlots& slots() { return slots_; }
  testing::RecordingUser& user() { return user_; }
  training::SimulatedDesktop& desktop() { return desktop_; }

  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const auto& call : user_.calls)
      if (call.rfind("message: ", 0) == 0 || call == "sound") messages.push_back(call);
    return messages;
  }

 private:
  class RecordingStore final : public run::CaptureStore {
   public:
    explicit RecordingStore(SkillRun& run) : run_(run) {}
    std::optional<std::string> Write(const std::string& name,
                                     const game::CaptureImage& image) override {
      const training::GameModel& model = run_.desktop_.model();
      const std::string letters = name.substr(4, name.size() - 8);  // Res\<letters>.bmp
      run_.written_.push_back(
          {letters, model.heroes()[static_cast<std::size_t>(model.selectedHero())].skills});
      return run_.files_.Write(name, image);
    }

   private:
    SkillRun& run_;
  };

  testing::TempDirectory folder_;
  training::SimulatedDesktop desktop_;
  run::FixedSettings settings_;
  files::NativeFilePort port_;
  run::FileCaptureStore files_;
  RecordingStore store_;
  testing::RecordingUser user_;
  ConditionSlots slots_;
  SkillChecks checks_;
  std::vector<PathSkills> written_;
};

run::TRunSettings Settings(int levels, int hero) {
  return run::TRunSettings{levels, hero, "Герои Меча и Магии III", 0};
}

bool Shows(const PathSkills& path, const Skill& skill) {
  return std::find(path.skills.begin(), path.skills.end(), skill) != path.skills.end();
}

// What each path shows, from a run without checks.
std::vector<PathSkills> ReferencePaths(int levels, int hero) {
  SkillRun reference(Settings(levels, hero));
  reference.Run(false);
  return reference.written();
}

TEST(SkillRuns, NeverSlotDropsExactlyThePathsThatShowItsSkill) {
  const std::vector<PathSkills> paths = ReferencePaths(3, 0);
  ASSERT_EQ(paths.size(), 8u);
  // A skill that some paths show and others do not.
  std::map<Skill, int> count;
  for (const auto& path : paths)
    for (const Skill& skill : path.skills) ++count[skill];
  const auto some = std::find_if(count.begin(), count.end(),
                                 [](const auto& entry) { return entry.second > 1 && entry.second < 8; });
  ASSERT_NE(some, count.end());

  SkillRun run(Settings(3, 0));
  Activate(run.slots().never(2), &some->first);
  EXPECT_EQ(run.Run().end, run::RunEnd::Completed);
  std::vector<std::string> kept;
  for (const auto& path : paths)
    if (!Shows(path, some->first)) kept.push_back(path.letters + ".bmp");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(run.Files(), kept);
  EXPECT_EQ(run.Messages(), std::vector<std::string>{"sound"});
}

TEST(SkillRuns, StopAtTheFirstPathLeavesExactlyItsFile) {
  const std::vector<PathSkills> paths = ReferencePaths(2, 3);
  const Skill last = paths[0].skills.back();
  SkillRun run(Settings(2, 3));
  Activate(run.slots().stop(1), &last);
  EXPECT_EQ(run.Run().end, run::RunEnd::Stopped);
  EXPECT_EQ(run.Files(), std::vector<std::string>{"LL.bmp"});
  EXPECT_EQ(run.Messages(), std::vector<std::string>{"message: " + StopMessage(1, static_cast<int>(
                                                                         paths[0].skills.size()))});
  EXPECT_EQ(run.desktop().heldDcs(), 0u);
}

// Fenna's expert healing cannot change: every path shows it in cell 1.
TEST(SkillRuns, NeverSlotMatchingEveryPathLeavesNoFileAndEndsWithTheSound) {
  const Skill healing{28, 2};
  for (const bool alsoStop : {false, true}) {
    SCOPED_TRACE(alsoStop ? "also a stop slot" : "never slot only");
    SkillRun run(Settings(2, 5));
    Activate(run.slots().never(1), &healing);
    if (alsoStop) Activate(run.slots().stop(1), &healing);
    const run::RunResult result = run.Run();
    EXPECT_EQ(result.end, run::RunEnd::Completed);
    EXPECT_EQ(result.pathsStarted, 4u);
    EXPECT_TRUE(run.Files().empty());
    EXPECT_EQ(run.Messages(), std::vector<std::string>{"sound"});
    for (const training::SimEvent& event : run.desktop().log())
      EXPECT_NE(event.op, training::SimOp::EscapeState) << "no Escape check after a dropped path";
  }
}

// A slot switched on in the event-loop pass after a file counts for the
// paths after it.
TEST(SkillRuns, SlotSwitchedOnDuringTheRunCountsForTheLaterPaths) {
  const Skill healing{28, 2};
  SkillRun run(Settings(2, 5));
  run.slots().never(3).picture = IconPicture(healing.number, healing.level);
  run.user().onProcessMessages = [&] {
    CutSkillTemplate(run.slots().never(3));
    run.slots().never(3).active = true;
  };
  EXPECT_EQ(run.Run().end, run::RunEnd::Completed);
  EXPECT_EQ(run.Files(), std::vector<std::string>{"LL.bmp"});
}

TEST(SkillRuns, ForegroundLostBetweenNeverSlotsEndsTheRunThere) {
  // Where the guard before never slot 2 of the first path falls, from a run
  // that keeps the foreground.
  std::size_t at = 0;
  {
    SkillRun probe(Settings(1, 0));
    probe.Run();
    const auto& log = probe.desktop().log();
    const auto copy = std::find_if(log.begin(), log.end(), [](const training::SimEvent& event) {
      return event.op == training::SimOp::CopyToCapture;
    });
    int foregroundReads = 0;
    for (auto event = copy; event != log.end(); ++event) {
      if (event->op == training::SimOp::GetForeground && ++foregroundReads == 3) {
        at = static_cast<std::size_t>(event - log.begin());
        break;
      }
    }
    ASSERT_NE(at, 0u);
  }
  training::SimOptions options;
  options.loseForegroundAtEvent = at;
  SkillRun run(Settings(1, 0), options);
  const Skill notShown{27, 2};
  Activate(run.slots().never(1), &notShown);
  Activate(run.slots().never(2), &notShown);
  const run::RunResult result = run.Run();
  EXPECT_EQ(result.end, run::RunEnd::ForegroundLost);
  EXPECT_EQ(result.pathsStarted, 1u);
  EXPECT_TRUE(run.Files().empty());
  EXPECT_EQ(run.Messages(), std::vector<std::string>{std::string("message: ") + run::kForegroundLostText});
  EXPECT_EQ(run.desktop().heldDcs(), 0u);
  EXPECT_EQ(run.desktop().heldCaptures(), 0u);
}

}  // namespace
}  // namespace vetlomar::skills
