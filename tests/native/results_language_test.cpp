// The results of a run in the language it speaks: the index, the tree and
// the page of an English run, a run cut short in one language going on in
// the other, and the index built afterwards by the icon tool in either.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/native_file_port.h"
#include "icontool/icon_commands.h"
#include "results/run_records.h"
#include "run/run_driver.h"
#include "tests/support/results_run.h"
#include "texts/skill_texts.h"

namespace vetlomar::results {
namespace {

namespace fs = std::filesystem;
using testing::LinesOf;
using testing::ReadText;
using testing::ResultsRun;
using texts::Language;
using training::Skill;

constexpr const char* kIndexHeader =
    "\xEF\xBB\xBFpath,number,result,cell1,cell2,cell3,cell4,cell5,cell6,cell7,cell8,check\r\n";

run::TRunSettings EnglishRun(int levelCount) {
  return {levelCount, 0, game::kEnglishGameTitle, 0, Language::English};
}

training::SimOptions EnglishGame() {
  training::SimOptions options;
  options.gameTitle = game::kEnglishGameTitle;
  return options;
}

// Whether the text holds a Cyrillic letter (U+0400 to U+04FF, lead bytes
// 0xD0 to 0xD3 in UTF-8).
bool HasCyrillic(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xD0 && byte <= 0xD3) return true;
  }
  return false;
}

// The same run as the Russian one of run_results_test: a never condition
// drops the paths that learn artillery, a stop condition ends the run at the
// first that learns necromancy; its index and tree as text, in English.
TEST(EnglishResults, TheIndexAndTheTreeOfASmallRunNameSkillsAsTheEnglishGame) {
  ResultsRun run(EnglishGame(), EnglishRun(3));
  const Skill artillery{21, 0}, necromancy{13, 0};
  testing::Activate(run.slots.never(1), &artillery);
  testing::Activate(run.slots.stop(1), &necromancy);
  EXPECT_EQ(run.Run().end, run::RunEnd::Stopped);
  EXPECT_EQ(run.Index(), std::string(kIndexHeader) +
                             "LLL,0,kept,Offense Expert,Wisdom Expert,,,,,,,\r\n"
                             "LLR,1,kept,Offense Expert,Wisdom Advanced,Logistics Basic,,,,,,\r\n"
                             "LRL,2,dropped,Offense Expert,Wisdom Advanced,Artillery Basic,,,,,,\r\n"
                             "LRR,3,dropped,Offense Expert,Wisdom Basic,Artillery Basic,"
                             "Eagle Eye Basic,,,,,\r\n"
                             "RLL,4,stopped,Offense Expert,Wisdom Advanced,Necromancy Basic,,,,,,\r\n");

  ResultsRun whole(EnglishGame(), EnglishRun(2));
  EXPECT_EQ(whole.Run().end, run::RunEnd::Completed);
  EXPECT_EQ(whole.Tree(), "\xEF\xBB\xBFprefix,level,first,second,known,seen,agree\r\n"
                          ",1,Offense Expert,Necromancy Basic,exact,yes,yes\r\n"
                          "L,2,Wisdom Advanced,Artillery Basic,exact,yes,yes\r\n"
                          "R,2,Offense Expert,Logistics Basic,exact,yes,yes\r\n");
}

// Every word of an English run's page is English, the skills' names among
// them: the labels that its search and its route finder compare what the
// player types with are the English game's (the browser check types them).
TEST(EnglishResults, ThePageOfAnEnglishRunIsEnglishThroughout) {
  ResultsRun run(EnglishGame(), EnglishRun(3));
  const Skill necromancy{13, 0};
  run.slots.never(1).selection = {13, 0};
  testing::Activate(run.slots.never(1), &necromancy);
  run.Run();
  const std::string page = ReadText(run.folder.path() / "Res" / "index.html");
  EXPECT_FALSE(HasCyrillic(page));
  for (const std::string part :
       {"<html lang=\"en\">", "<dt>Map size</dt><dd>Small</dd>",
        "<dt>Conditions</dt><dd>never: Necromancy Basic</dd>", "placeholder=\"Wisdom Expert\"",
        "<td class=\"label\">Offense Expert</td>",
        "\"levels\":[\"Basic\",\"Advanced\",\"Expert\"]", "\"First Aid\"]"})
    EXPECT_NE(page.find(part), std::string::npos) << part;

}

// A run of N = 3 with its journal, whose store refuses the capture of a
// chosen path: that ends the run there, cut short as a full disk would.
struct JournalledRun {
  explicit JournalledRun(const std::string& tag)
      : folder(tag), desktop(EnglishGame()), files(folder.path()), store(files),
        slots(testing::DefaultPicture()),
        records(files, [this] { return desktop.Milliseconds(); }, slots,
                [] { return std::string("2026-12-17 05:12"); }) {
    fs::create_directories(folder.path() / "Res");
    testing::WriteOurIconFiles(folder);
  }

  run::RunResult Run(Language language, std::optional<run::RunPlan> plan = std::nullopt) {
    run::TRunSettings settings = EnglishRun(3);
    settings.language = language;
    run::FixedSettings fixed(settings);
    return run::ExecuteRun(desktop,
                           {.settings = fixed, .user = user, .store = store, .slots = slots,
                            .iconFiles = &files, .recorder = &records},
                           plan);
  }
  std::string Res(const char* name) const { return ReadText(folder.path() / "Res" / name); }

  testing::TempDirectory folder;
  training::SimulatedDesktop desktop;
  testing::WatchedFiles files;
  run::FileCaptureStore store;
  skills::ConditionSlots slots;
  testing::RecordingUser user;
  RunRecords records;
};

// Cut short after three paths in one language, gone on with in the other:
// the journal keeps no word of either, and the index, the tree and the page
// are those of a whole run in the second, its earlier lines named anew.
TEST(EnglishResults, ARunCutShortInOneLanguageGoesOnInTheOther) {
  for (const auto& [first, second] : {std::pair{Language::Russian, Language::English},
                                     std::pair{Language::English, Language::Russian}}) {
    SCOPED_TRACE(second == Language::English ? "Russian, then English" : "English, then Russian");
    JournalledRun whole("whole");
    EXPECT_EQ(whole.Run(second).end, run::RunEnd::Completed);

    JournalledRun cut("cut");
    cut.files.refused = "Res\\LRR.bmp";  // the fourth path's capture
    EXPECT_EQ(cut.Run(first).end, run::RunEnd::WriteFailed);
    EXPECT_EQ(LinesOf(cut.Res("index.csv")).size(), 1u + 3u);
    EXPECT_EQ(HasCyrillic(cut.Res("index.csv")), first == Language::Russian);
    cut.files.refused.clear();
    run::TRunSettings settings = EnglishRun(3);
    settings.language = second;
    const auto start = cut.records.ResumePoint(settings, run::AllPaths(3));
    ASSERT_EQ(start, std::optional<std::uint32_t>(3));
    EXPECT_EQ(cut.Run(second, run::RunPlan{run::AllPaths(3), *start}).end,
              run::RunEnd::Completed);

    for (const char* name : {"index.csv", "tree.csv", "index.html", "run.ini"})
      EXPECT_EQ(cut.Res(name), whole.Res(name)) << name;
    EXPECT_EQ(HasCyrillic(cut.Res("index.csv")), second == Language::Russian);
  }
}

// The icon tool's index of an English run's captures: in English with
// --lang en, and without it in the language of vetlomar.ini.
TEST(EnglishResults, TheIconToolIndexesInTheLanguageAskedForOrTheInis) {
  ResultsRun english(EnglishGame(), EnglishRun(3));
  english.Run();
  ResultsRun russian(EnglishGame(), {3, 0, game::kEnglishGameTitle, 0});
  russian.Run();
  struct Case {
    const char* ini;  // nullptr: no file
    std::vector<std::string> arguments;
    const ResultsRun& like;
  };
  const Case cases[] = {
      {nullptr, {"index"}, russian},
      {nullptr, {"index", "--lang", "en"}, english},
      {"[Vetlomar]\r\nLanguage=en\r\n", {"index"}, english},
      {"[Vetlomar]\r\nLanguage=en\r\n", {"--lang", "ru", "index", "Res"}, russian},
      {"[Vetlomar]\r\nLanguage=de\r\n", {"index"}, russian},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ini ? c.ini : "no ini") + " " + c.arguments.back());
    fs::remove(english.folder.path() / "vetlomar.ini");
    if (c.ini)
      english.folder.Write("vetlomar.ini",
                           std::vector<std::uint8_t>(c.ini, c.ini + std::strlen(c.ini)));
    files::NativeFilePort files(english.folder.path());
    const icontool::CommandOutput output = icontool::RunIconTool(c.arguments, english.desktop, files);
    EXPECT_EQ(output.exitCode, 0) << output.errors;
    EXPECT_EQ(english.Index(), c.like.Index());
    EXPECT_EQ(english.Tree(), c.like.Tree());
  }
}

}  // namespace
}  // namespace vetlomar::results
