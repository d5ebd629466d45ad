// A run at its fixed waits, event for event: every key, click, wait, guard,
// device context and capture of whole runs (the cheat save, every path of
// N = 3 for the third hero on a medium map, with the icon files so that the
// dialogs are read too), held to the logs such runs made when they were
// written down. Whatever else a run learns to do, with it switched off these
// runs stay exactly what they were.
//
// VETLOMAR_WRITE_RUN_LOGS=1 writes the logs anew, for a change of the run
// that is meant to change them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/results_run.h"

namespace vetlomar::run {
namespace {

std::filesystem::path LogFile(const std::string& name) {
  return std::filesystem::path(VETLOMAR_SOURCE_DIR) / "tests" / "data" / name;
}

std::string LogOf(const training::SimulatedDesktop& desktop) {
  std::string text;
  for (const auto& event : desktop.log()) text += training::Describe(event) + '\n';
  return text;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FixedWaitsLog, WholeRunsAreEventForEventTheWrittenDownOnes) {
  struct Case {
    const char* file;
    bool fast;
  };
  for (const Case& c : {Case{"fixed_waits_run.log", false}, Case{"fixed_waits_fast_run.log", true}}) {
    SCOPED_TRACE(c.file);
    testing::ResultsRun run({}, {3, 2, "Герои Меча и Магии III", 1}, c.file);
    const RunResult result = run.Run(nullptr, RunPlan{AllPaths(3), 0, c.fast});
    ASSERT_EQ(result.end, RunEnd::Completed);
    const std::string log = LogOf(run.desktop);
    if (std::getenv("VETLOMAR_WRITE_RUN_LOGS") != nullptr) {
      std::ofstream(LogFile(c.file), std::ios::binary) << log;
      continue;
    }
    const std::string expected = Read(LogFile(c.file));
    ASSERT_FALSE(expected.empty()) << LogFile(c.file);
    if (log == expected) continue;
    // The first line that differs, rather than two texts of thousands.
    const auto want = testing::LinesOf(expected);
    const auto got = testing::LinesOf(log);
    std::size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
    ADD_FAILURE() << "line " << at + 1 << ": expected \""
                  << (at < want.size() ? want[at] : "(end)") << "\", got \""
                  << (at < got.size() ? got[at] : "(end)") << "\"";
  }
}

}  // namespace
}  // namespace vetlomar::run
