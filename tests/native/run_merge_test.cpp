// A run of N = 4 driven in two ranges in two folders, merged: the index,
// tree.csv, the page and the captures of one run over all 16 paths; folders
// of another run refused with their reason, and the paths that no folder
// holds listed with the ranges that drive them. On the simulated desktop
// through the main window, with real files.
#include "results/run_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "tests/support/utility_folder.h"

namespace vetlomar::results {
namespace {

using testing::FileTexts;
using testing::RunFolder;
using testing::Utility;

// A run of the paths `first` to `last` (letters or numbers) in a folder of its own.
struct RangeRun {
  RangeRun(const std::string& tag, const std::string& first, const std::string& last, int hero = 0)
      : folder(tag), utility(folder.path()) {
    utility.form.SetPathRange({first, last});
    utility.form.CB_hero.UserSelect(hero);
    utility.Run();
  }
  std::string Res() const { return folder.path().string() + "/Res"; }
  RunFolder folder;
  Utility utility;
};

TEST(RunMerge, TwoRangesMergedAreOneRunOverAllTheirPaths) {
  RunFolder whole("whole");
  Utility all(whole.path());
  all.Run();
  const RangeRun low("low", "0", "5"), high("high", "LRRL", "15");
  RunFolder into("merged");
  files::NativeFilePort files(into.path());
  const auto merged = MergeRuns(files, {low.Res(), high.Res()}, "Merged");
  ASSERT_TRUE(std::holds_alternative<MergedRun>(merged)) << std::get<std::string>(merged);
  EXPECT_EQ(std::get<MergedRun>(merged).paths, 16u);
  EXPECT_TRUE(std::get<MergedRun>(merged).missing.empty());
  FileTexts result;
  for (const std::string& name : into.Files("Merged"))
    result[name] = testing::ReadText(into.path() / "Merged" / name);
  EXPECT_EQ(result, whole.Res()) << "every file, the journal and the page included";
}

TEST(RunMerge, FoldersOfAnotherRunAreRefusedAndMissingPathsListed) {
  const RangeRun low("low", "0", "5"), other("other", "6", "15", 1), part("part", "9", "10");
  RunFolder into("merged");
  files::NativeFilePort files(into.path());
  const auto refused = MergeRuns(files, {low.Res(), other.Res()}, "Merged");
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_EQ(std::get<std::string>(refused),
            other.Res() + " is of another run than " + low.Res() + ": another hero (2, not 1).");
  EXPECT_TRUE(into.Files("Merged").empty()) << "nothing written";

  const auto missing = MergeRuns(files, {low.Res(), part.Res()}, "Merged");
  ASSERT_TRUE(std::holds_alternative<MergedRun>(missing)) << std::get<std::string>(missing);
  EXPECT_EQ(std::get<MergedRun>(missing).missing, (std::vector<std::string>{"6-8", "11-15"}));
  EXPECT_EQ(PathRanges({1, 2, 3, 7, 9, 10}), (std::vector<std::string>{"1-3", "7", "9-10"}));

  const auto notARun = MergeRuns(files, {low.Res(), into.path().string()}, "Merged");
  ASSERT_TRUE(std::holds_alternative<std::string>(notARun));
  EXPECT_NE(std::get<std::string>(notARun).find("no journal"), std::string::npos);
}

}  // namespace
}  // namespace vetlomar::results
