// A run directory with Res and our 84 icon files, and a run on the
// simulated desktop with its results kept: for the native tests of what the
// index, the page and the tree of a run hold.
#pragma once

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "results/run_results.h"
#include "run/file_capture_store.h"
#include "run/run_driver.h"
#include "tests/support/results_recorder.h"
#include "tests/support/run_fakes.h"
#include "tests/support/skill_fixtures.h"
#include "tests/support/temp_directory.h"
#include "training/simulated_desktop.h"

namespace vetlomar::testing {

inline std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A file port that can refuse an append, or every write of one file, and
// tells of every page written.
class WatchedFiles final : public files::ForwardingFilePort {
 public:
  explicit WatchedFiles(const std::filesystem::path& base) : ForwardingFilePort(disk_), disk_(base) {}
  std::optional<files::FileError> Replace(const std::vector<files::FileToReplace>& files,
                                          files::Folders folders) override {
    for (const auto& file : files) {
      if (file.name == results::kPageFileName && onPage) onPage();
      if (file.name == refused) return files::FileError{"Cannot create file \"" + file.name + "\". Disk full."};
    }
    return ForwardingFilePort::Replace(files, folders);
  }
  std::optional<files::FileError> Append(const std::string& name,
                                         std::span<const std::uint8_t> bytes) override {
    if (++appends == refuseAppend || name == refused)
      return files::FileError{"Cannot create file \"" + name + "\". Disk full."};
    return ForwardingFilePort::Append(name, bytes);
  }

  int appends = 0;
  int refuseAppend = 0;
  std::string refused;  // the name of a file that is never written
  std::function<void()> onPage;

 private:
  files::NativeFilePort disk_;
};

// By default a run of N = 3 for the first hero on the small map; `tag`
// keeps apart the folders of two runs in one test.
struct ResultsRun {
  explicit ResultsRun(training::SimOptions options = {},
                      run::TRunSettings settings = {3, 0, "Герои Меча и Магии III", 0},
                      const std::string& tag = "results")
      : folder(tag), desktop(std::move(options)), files(folder.path()), store(files),
        slots(DefaultPicture()),
        results(files, [this] { return desktop.Milliseconds(); }, slots), recorder(results),
        settings(std::move(settings)) {
    std::filesystem::create_directories(folder.path() / "Res");
    WriteOurIconFiles(folder);
  }

  // Through `port` when it stands in front of the desktop.
  run::RunResult Run(game::GamePort* port = nullptr, std::optional<run::RunPlan> plan = std::nullopt) {
    run::FixedSettings fixed(settings);
    return run::ExecuteRun(port ? *port : desktop,
                           {.settings = fixed, .user = user, .store = store, .slots = slots,
                            .iconFiles = &files, .recorder = &recorder},
                           plan);
  }
  std::string Index() const { return ReadText(folder.path() / "Res" / "index.csv"); }
  std::string Tree() const { return ReadText(folder.path() / "Res" / "tree.csv"); }

  TempDirectory folder;
  training::SimulatedDesktop desktop;
  WatchedFiles files;
  run::FileCaptureStore store;
  skills::ConditionSlots slots;
  RecordingUser user;
  results::RunResults results;
  ResultsRecorder recorder;
  run::TRunSettings settings;
};

}  // namespace vetlomar::testing
