// The index built afterwards from a folder of a run's captures, by the icon
// tool's index command, on the simulated desktop with real files on disk.
#include "results/offline_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "icontool/icon_commands.h"
#include "tests/support/results_run.h"
#include "tests/support/skill_fixtures.h"

namespace vetlomar::results {
namespace {

namespace fs = std::filesystem;
using testing::LinesOf;
using testing::ReadText;
using testing::ResultsRun;

// The index built afterwards from a folder of a run's captures among files
// of other kinds: those are listed and left as they are, and the lines of
// the captures are the run's own.
TEST(OfflineIndex, TheCapturesOfAFolderAreIndexedAndEveryOtherFileLeftAlone) {
  ResultsRun run;
  run.Run();
  const std::vector<std::string> runLines = LinesOf(run.Index());
  const std::vector<std::string> runTree = LinesOf(run.Tree());
  const fs::path res = run.folder.path() / "Res";
  fs::remove(res / "index.csv");
  fs::remove(res / "index.html");
  fs::remove(res / "tree.csv");
  run.folder.Write("Res/notes.txt", {'h', 'i'});
  run.folder.Write("Res/LRX.bmp", {'B', 'M'});
  run.folder.Write("Res/RL.bmp", testing::IconFile(1, 0));
  run.folder.Write("Res/LLR.bmp", {'B', 'M', 0, 0});
  fs::create_directories(res / "older");
  std::map<std::string, std::string> before;
  for (const auto& entry : fs::directory_iterator(res))
    if (entry.is_regular_file()) before[entry.path().filename().string()] = ReadText(entry.path());

  files::NativeFilePort files(run.folder.path());
  const icontool::CommandOutput output = icontool::RunIconTool({"index"}, run.desktop, files);
  EXPECT_EQ(output.exitCode, 0) << output.errors;
  EXPECT_EQ(output.errors, "");
  EXPECT_EQ(output.out,
            "Indexed 7 captures of 3 level-ups in Res: wrote Res\\index.csv, Res\\index.html and "
            "Res\\tree.csv.\n"
            "Skipped 4 files, left as they are:\n"
            "  LLR.bmp: Bitmap file is truncated: the file header needs 18 bytes, the file has 4\n"
            "  LRX.bmp: not named as a path (the letters L and R, then .bmp)\n"
            "  RL.bmp: a path of 2 level-ups, not 3\n"
            "  notes.txt: not named as a path (the letters L and R, then .bmp)\n");

  std::vector<std::string> expected = runLines;
  expected.erase(expected.begin() + 2);  // LLR, which no longer reads
  EXPECT_EQ(LinesOf(ReadText(res / "index.csv")), expected);
  EXPECT_TRUE(fs::exists(res / "index.html"));
  // Without LLR the offers at L and LL cannot be told; the rest of the
  // tree is the run's.
  // The captures do not tell what the level-up dialogs offered: no node
  // was seen there.
  std::vector<std::string> tree = runTree;
  ASSERT_EQ(tree.size(), 8u);
  for (std::size_t n = 1; n < tree.size(); ++n) tree[n] = tree[n].substr(0, tree[n].rfind(",yes,yes")) + ",no,\r";
  tree[2] = "L,2,,,partial,no,\r";
  tree[3] = "LL,3,,,partial,no,\r";
  EXPECT_EQ(LinesOf(ReadText(res / "tree.csv")), tree);
  for (const auto& [name, text] : before) EXPECT_EQ(ReadText(res / name), text) << name;
  EXPECT_TRUE(fs::is_directory(res / "older"));

  const icontool::CommandOutput none = icontool::RunIconTool({"index", "Res\\older"}, run.desktop, files);
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.errors, "No capture to index in Res\\older.\n");
}

}  // namespace
}  // namespace vetlomar::results
