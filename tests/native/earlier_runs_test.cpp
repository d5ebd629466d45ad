// What an earlier run left in Res, moved aside before the first path of a
// new run: through the main window on the simulated desktop, with real files.
#include "results/earlier_runs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/utility_folder.h"

namespace vetlomar::results {
namespace {

namespace fs = std::filesystem;
using testing::FileTexts;
using testing::RunFolder;
using testing::Utility;

std::vector<std::string> FoldersOf(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::is_directory(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

FileTexts FilesOf(const fs::path& folder) {
  FileTexts files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = testing::ReadText(entry.path());
  return files;
}

// A whole run, then one of another map size, then one cut short at its
// first path: each earlier run's files go whole into a folder of their own,
// byte for byte, the new Res holds the new run's alone, and its page links
// to the earlier ones. A file of the player's stays where it is.
TEST(EarlierRuns, ANewRunMovesTheEarlierRunsFilesAsideByteForByte) {
  RunFolder folder("earlier");
  folder.Write("Res/notes.txt", {'h', 'i'});
  Utility utility(folder.path());
  utility.Run();
  const FileTexts first = folder.Res();
  ASSERT_EQ(first.size(), 16u + 4u + 1u);

  utility.form.RG_Size.UserSelect(1);
  utility.services.boxes.clear();
  utility.Run();
  EXPECT_EQ(utility.services.boxes, std::vector<std::string>{}) << "no question: another run";
  const std::vector<std::string> earlier = FoldersOf(folder.path() / "Res/earlier");
  ASSERT_EQ(earlier.size(), 1u);
  EXPECT_EQ(earlier[0].size(), std::string("2026-12-18 06-30-12").size()) << earlier[0];
  FileTexts moved = first;
  moved.erase("notes.txt");
  EXPECT_EQ(FilesOf(folder.path() / "Res/earlier" / earlier[0]), moved);
  const FileTexts second = folder.Res();
  EXPECT_EQ(second.size(), 16u + 4u + 1u);
  EXPECT_EQ(second.at("notes.txt"), "hi");
  EXPECT_NE(second.at("run.ini"), first.at("run.ini"));
  EXPECT_NE(second.at("index.html").find("<a href=\"earlier/" +
                                         std::string(earlier[0]).replace(10, 1, "%20") +
                                         "/index.html\">" + earlier[0] + "</a>"),
            std::string::npos);

  // Cut short at its first path, a third run leaves only that path's files
  // beside the second run's, which are aside now too.
  training::SimOptions cut;
  const auto& log = utility.desktop.log();  // the first run's events come first
  for (std::size_t at = 0, released = 0; at < log.size() && !cut.loseForegroundAtEvent; ++at) {
    released += log[at].op == training::SimOp::ReleaseCapture;
    if (released == 1 && log[at].op == training::SimOp::Key && log[at].a == 9) cut.loseForegroundAtEvent = at;
  }
  Utility third(folder.path(), cut);
  third.Run();
  ASSERT_EQ(testing::Driven(third.gameLog), testing::PathsFrom(0, 0));
  const std::vector<std::string> both = FoldersOf(folder.path() / "Res/earlier");
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(FilesOf(folder.path() / "Res/earlier" / both[1]).at("run.ini"), second.at("run.ini"));
  for (const auto& [name, text] : folder.Res())
    EXPECT_TRUE(name == "notes.txt" || name == "run.ini" || name == "LLLL.bmp" ||
                name == "index.csv" || name == "index.html" || name == "tree.csv")
        << name;
}

TEST(EarlierRuns, TheFilesOfARunAreKnownByTheirNames) {
  for (const char* name : {"LRRL.bmp", "L.bmp", "index.csv", "index.html", "tree.csv", "run.ini",
                           "index (1).csv", "index (12).html", "tree (2).csv", "index.csv.damaged-3"})
    EXPECT_TRUE(IsRunFile(name)) << name;
  for (const char* name : {"notes.txt", "LRX.bmp", ".bmp", "index (a).csv", "index ().csv",
                           "tree (1).html", "run.ini.bak", "vetlomar.ini"})
    EXPECT_FALSE(IsRunFile(name)) << name;
}

}  // namespace
}  // namespace vetlomar::results
