// The tree's check on runs against the training game with a fault put in by
// keys that never reach it: what the index and the page say at the run's
// first end, before the paths it names are driven again, and that those are
// driven again and then fit. Twins that nothing tells apart, a level-up
// that did not happen, a dialog read otherwise than its node's other paths
// read it, a node unlike the game's offers where no dialog is read; and fast
// mode with one icon file not the game's, whose derived paths are a full
// run's or driven.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "driver/wait.h"
#include "run/choice_path.h"
#include "skills/bmp_reader.h"
#include "skills/bmp_writer.h"
#include "tests/support/lossy_game_port.h"
#include "tests/support/win32_training_runs.h"
#include "texts/check_texts.h"
#include "texts/window_texts.h"
#include "tools/fault_runs.h"
#include "training/game_model.h"

namespace vetlomar::testing {
namespace {

using namespace std::chrono_literals;

// The results of a run as its recorder, keeping a copy of the index, the
// tree and the page as the run's first end wrote them.
class FirstEndRecorder final : public run::PathRecorder {
 public:
  FirstEndRecorder(results::RunResults& results, files::FilePort& files)
      : results_(results), files_(files) {}
  void RunStarted(const run::TRunSettings& settings, const run::RunPlan& plan,
                  const skills::IconFiles& icons) override {
    results_.Start(settings, plan, "2026-12-17 05:12", icons);
  }
  std::optional<std::string> PathFinished(const run::FinishedPath& path) override {
    results_.PathFinished(path);
    return std::nullopt;
  }
  run::RecordEnd RunEnded(run::RunEnd) override {
    auto error = results_.RunEnded();
    if (!ended_) {
      ended_ = true;
      index = files::ReadText(files_, results::kIndexFileName, 1u << 20).value_or("");
      tree = files::ReadText(files_, results::kTreeFileName, 1u << 20).value_or("");
      page = files::ReadText(files_, results::kPageFileName, 1u << 22).value_or("");
    }
    return {error, results_.Misfits()};
  }
  void FastModeLeft() override { results_.FastModeLeft(); }

  std::string index, tree, page;

 private:
  results::RunResults& results_;
  files::FilePort& files_;
  bool ended_ = false;
};

struct CheckedRun {
  run::RunEnd end = run::RunEnd::Completed;
  std::vector<std::string> firstLines, firstTree;  // at the run's first end
  std::string firstPage;
  std::vector<std::string> lines, tree;  // at its last
  std::string page;
  std::vector<std::string> driven;  // by the game's log
  std::vector<run::RunProgress> progress;
};

struct Driving {
  int levels = 2;
  int hero = 0;
  std::optional<run::PathRange> range;  // none: every path
  bool fast = false;
  std::function<void(LossyGamePort&)> faults;
  int otherIcon = -1;  // an icon file made not the game's: its colours inverted
};

// The icon file `icon` of the run directory `root`, every colour inverted.
void InvertIconFile(const std::wstring& root, int icon) {
  const std::wstring name = root + L"\\" + win32::Utf8ToWide(skills::IconFileName(icon));
  const auto decoded = skills::DecodeBmp(win32::ReadWholeFile(name, 1u << 20));
  ASSERT_TRUE(std::holds_alternative<skills::Picture>(decoded));
  skills::Picture picture = std::get<skills::Picture>(decoded);
  for (game::ColorRef& color : picture.pixels) color ^= game::kAllColorBits;
  files::Win32FilePort files;
  const std::vector<files::FileToReplace> replaced{
      {win32::WideToUtf8(name), skills::EncodeBmp(skills::ImageFromColors(
                                    picture.pixels, picture.width, picture.height, 24))}};
  ASSERT_EQ(files.Replace(replaced, files::Folders::MustExist), std::nullopt);
}

CheckedRun RunAgainstTheGame(const Driving& driving) {
  win32::TemporaryFolder folder;
  LayOutRunDirectory(folder.path());
  if (driving.otherIcon >= 0) InvertIconFile(folder.path(), driving.otherIcon);
  driver::TrainingGameOptions options;
  options.logPath = folder / L"game.log";
  driver::TrainingGame game(options);
  game.BringToFront(game.WaitForWindow(driver::RussianTitle()));

  CheckedRun outcome;
  {
    const win32::CurrentFolder inFolder(folder.path());
    game::Win32GamePort port;
    LossyGamePort lossy(port);
    if (driving.faults) driving.faults(lossy);
    files::Win32FilePort files;
    run::FileCaptureStore store(files);
    skills::ConditionSlots slots(skills::LoadDefaultPicture());
    results::RunResults results(files, [&port] { return port.Milliseconds(); }, slots);
    FirstEndRecorder recorder(results, files);
    run::FixedSettings settings(
        run::TRunSettings{driving.levels, driving.hero, "Герои Меча и Магии III", 0});
    RecordingUser user;
    const run::PathRange range = driving.range.value_or(run::AllPaths(driving.levels));
    outcome.end = run::ExecuteRun(lossy,
                                  {.settings = settings, .user = user, .store = store,
                                   .slots = slots, .iconFiles = &files, .recorder = &recorder},
                                  run::RunPlan{range, range.first, driving.fast})
                      .end;
    outcome.firstLines = CsvLines({recorder.index.begin(), recorder.index.end()});
    outcome.firstTree = CsvLines({recorder.tree.begin(), recorder.tree.end()});
    outcome.firstPage = recorder.page;
    outcome.progress = user.progress;
  }
  outcome.lines = IndexLines(folder / L"Res");
  outcome.tree = CsvLines(win32::ReadWholeFile(folder / L"Res\\tree.csv", 1u << 20));
  outcome.page = ReadRes(folder, L"index.html");
  std::vector<std::string> log;
  driver::WaitUntil(
      [&] { return driver::PathsInLog(log = game.AllLogLines()).size() >= outcome.progress.size(); },
      10s, "the game's log of every path driven");
  outcome.driven = driver::DrivenPaths(log);
  return outcome;
}

// The checks' words of these runs, which speak the window's language.
const texts::CheckTexts& Words() { return texts::CheckTextsOf(texts::Language::Russian); }

// The paths an index names, by their letters, with their checks.
std::map<std::string, std::string> Named(const std::vector<std::string>& lines) {
  std::map<std::string, std::string> named;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::vector<std::string> fields = Fields(lines[n]);
    if (fields.size() == 12 && !fields.back().empty()) named[fields[0]] = fields.back();
  }
  return named;
}

// The last `count` paths the game was driven along.
std::vector<std::string> Last(const std::vector<std::string>& driven, std::size_t count) {
  if (driven.size() < count) return driven;
  return {driven.end() - static_cast<std::ptrdiff_t>(count), driven.end()};
}

// Each of `paths` is listed on the page as driven again, and now fits; no
// path is left that does not.
void ExpectMended(const CheckedRun& run, const std::vector<std::string>& paths) {
  EXPECT_EQ(run.end, run::RunEnd::Completed);
  EXPECT_EQ(Named(run.lines), (std::map<std::string, std::string>{}));
  EXPECT_EQ(Last(run.driven, paths.size()), paths);
  ASSERT_FALSE(run.progress.empty());
  const auto count = static_cast<std::uint32_t>(paths.size());
  EXPECT_EQ(run.progress.back(), (run::RunProgress{count, count, std::nullopt, true}));
  for (const std::string& path : paths)
    EXPECT_NE(run.page.find("<li data-path=\"" + path + "\"><a href=\"#p-" + path + "\">"),
              std::string::npos)
        << path;
  EXPECT_EQ(run.page.find("class=\"warning\"><a href"), std::string::npos);
}

// N = 4, the fifth hero, over the paths `first` to `last`.
Driving FifthHeroOver(std::uint32_t first, std::uint32_t last) {
  Driving driving;
  driving.levels = 4;
  driving.hero = 4;
  driving.range = run::PathRange{first, last};
  return driving;
}

// N = 2, the first hero. LR's key 2 at its last level-up never arrives: it
// ends as LL, and no dialog comes after it to tell the two apart, so both
// are named together. RL's first level-up never happens: its sum of levels
// is one short of what the three others end with, and it alone is named.
// All three are driven again and fit.
TEST(TreeCheckRun, TwinsNothingTellsApartAreNamedTogetherAndAPathOneLevelShortAlone) {
  Driving driving;
  driving.faults = [](LossyGamePort& lossy) {
    lossy.Lose(run::PathIndexOf("LR"), 2, '2');
    lossy.Lose(run::PathIndexOf("RL"), 1, 9);  // the Tab that opens the cheat line
  };
  const CheckedRun run = RunAgainstTheGame(driving);
  const std::string twins = texts::Filled(Words().keyNotTaken, {"LR", "LL", "2"});
  EXPECT_EQ(Named(run.firstLines),
            (std::map<std::string, std::string>{
                {"LL", twins},
                {"LR", twins},
                {"RL", texts::Filled(Words().fewerLevels, {texts::LevelsText(1, texts::Language::Russian)})}}));
  ExpectMended(run, {"LL", "LR", "RL"});
}

// N = 4, the fifth hero, over LRLL to LRRR. LRLR's key 2 at its second
// level-up never arrives: it follows LLLR, and its final skills fit a tree
// that is wrong. Its third dialog shows other offers than LRLL read at the
// same node, which the final skills of the others back: LRLR alone is
// named, and its node is marked as the dialog offering other skills.
TEST(TreeCheckRun, APathThatReadItsDialogOtherwiseThanItsNodeIsNamedAlone) {
  Driving driving = FifthHeroOver(4, 7);
  driving.faults = [](LossyGamePort& lossy) { lossy.Lose(1, 2, '2'); };  // the second path driven, LRLR
  const CheckedRun run = RunAgainstTheGame(driving);
  EXPECT_EQ(Named(run.firstLines),
            (std::map<std::string, std::string>{
                {"LRLR", texts::Filled(Words().dialogOffered,
                                       {texts::Filled(Words().offersBoth,
                                                      {"Защита Эксперт", "Орлиный глаз Базовый"}),
                                        "3"})}}));
  const auto differs = [](const std::vector<std::string>& tree) {
    return std::count_if(tree.begin(), tree.end(), [](const std::string& line) {
      const std::vector<std::string> fields = Fields(line);
      return fields.size() == 7 && fields[5] == "yes" && fields[6] == "no";
    });
  };
  EXPECT_GT(differs(run.firstTree), 0);
  EXPECT_EQ(differs(run.tree), 0);
  ExpectMended(run, {"LRLR"});
}

// The same fault over LR's four paths and the two before them, with every
// dialog read black: the final skills alone fit a tree in which LRL's
// offers are not as the game offers, a second key bringing no new skill.
// Its two paths are named as candidates, the page marks the node, and both
// are driven again.
TEST(TreeCheckRun, ANodeUnlikeTheGamesOffersNamesItsPathsAsCandidatesWithNoDialogRead) {
  Driving driving = FifthHeroOver(2, 7);
  driving.faults = [](LossyGamePort& lossy) {
    lossy.Lose(3, 2, '2');  // the fourth path driven, LRLR
    lossy.BlankEveryRead();
  };
  const CheckedRun run = RunAgainstTheGame(driving);
  const std::string candidate = texts::Filled(
      Words().notAsTheGame, {"4", texts::Filled(Words().fromNode, {"LRL"})});
  EXPECT_EQ(Named(run.firstLines),
            (std::map<std::string, std::string>{{"LRLL", candidate}, {"LRLR", candidate}}));
  EXPECT_NE(run.firstPage.find("\"shape\":"), std::string::npos) << "the node marked";
  EXPECT_EQ(run.page.find("\"shape\":"), std::string::npos);
  ExpectMended(run, {"LRLL", "LRLR"});
}

// N = 2, the first hero, fast and full, with the icon file of LL's last
// second offer not the game's: LL's last dialog is not read whole, so LR is
// driven, not derived; RR is derived, and its line is the full run's.
TEST(TreeCheckRun, AFastRunDerivesOnlyFromADialogReadWhole) {
  const training::Hero hero = training::StartingHeroes()[0];
  const int icon = tools::GoodRun(hero, 2)[0].offers.back().second;
  ASSERT_GE(icon, 0);
  Driving driving;
  driving.otherIcon = icon;
  const CheckedRun full = RunAgainstTheGame(driving);
  driving.fast = true;
  const CheckedRun fast = RunAgainstTheGame(driving);
  ASSERT_EQ(full.end, run::RunEnd::Completed);
  ASSERT_EQ(fast.end, run::RunEnd::Completed);
  EXPECT_EQ(fast.driven, (std::vector<std::string>{"LL", "LR", "RL"}));
  ASSERT_EQ(fast.lines.size(), full.lines.size());
  ASSERT_EQ(fast.lines.size(), 5u);
  for (std::size_t n = 1; n < full.lines.size(); ++n) {
    std::vector<std::string> fields = Fields(fast.lines[n]);
    ASSERT_EQ(fields.size(), 12u) << fast.lines[n];
    EXPECT_EQ(fields[2], n == 4 ? "derived" : "kept") << fast.lines[n];
    fields[2] = Fields(full.lines[n])[2];
    EXPECT_EQ(fields, Fields(full.lines[n]));
  }
}

}  // namespace
}  // namespace vetlomar::testing
