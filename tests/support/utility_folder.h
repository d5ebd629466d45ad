// The utility's window in a run folder of its own (Res and our icon files),
// its runs recorded, over one simulated game that lives across its runs as
// the real game would; and the paths the game's log shows it drove. For the
// native tests of runs that go on across several clicks on Next.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "results/run_records.h"
#include "run/choice_path.h"
#include "run/file_capture_store.h"
#include "tests/support/form_fakes.h"
#include "tests/support/skill_fixtures.h"
#include "tests/support/temp_directory.h"
#include "training/simulated_desktop.h"
#include "ui/main_form.h"

namespace vetlomar::testing {

using FileTexts = std::map<std::string, std::string>;

// The window of the utility in a run directory of its own, at step 2 with
// N = 4 on the small map.
struct Utility {
  explicit Utility(const std::filesystem::path& folder, training::SimOptions options = {})
      : desktop(std::move(options)), files(folder), store(files),
        form(services, sound, desktop, store, files, testing::DefaultPicture()),
        records(files, [this] { return desktop.Milliseconds(); }, form.slots(),
                [] { return std::string("2026-12-17 05:12"); }) {
    form.SetRecords(records);
    desktop.model().log = [this](const std::string& line) { gameLog.push_back(line); };
    form.SB_Next.UserClick();  // to step 2
    form.CB_urov.UserSelect(3);  // N = 4
    form.RG_Size.UserSelect(0);
  }
  // Next at step 2, the question of a resume answered `yes`.
  void Run(bool yes = true) {
    services.answerYes = yes;
    form.SB_Next.UserClick();
  }

  testing::FakeFormServices services;
  testing::FakeSound sound;
  training::SimulatedDesktop desktop;
  files::NativeFilePort files;
  run::FileCaptureStore store;
  ui::TFMain form;
  results::RunRecords records;
  std::vector<std::string> gameLog;
};

struct RunFolder : testing::TempDirectory {
  explicit RunFolder(const std::string& tag) : TempDirectory(tag) {
    std::filesystem::create_directories(path() / "Res");
    testing::WriteOurIconFiles(*this);
  }
  FileTexts Res() const {
    FileTexts files;
    for (const auto& entry : std::filesystem::directory_iterator(path() / "Res"))
      if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadText(entry.path());
    return files;
  }
};

// The letters of every path the game's log shows driven to its hero screen.
inline std::vector<std::string> Driven(const std::vector<std::string>& log) {
  std::vector<std::string> paths;
  std::string path;
  for (const std::string& line : log) {
    if (line == "key 49 ctrl=1") path += 'L';
    if (line == "key 50 ctrl=1") path += 'R';
    if (line.rfind("skills ", 0) == 0) {
      if (!path.empty()) paths.push_back(path);
      path.clear();
    }
  }
  return paths;
}

// The letters of the paths `first` to `last` of a run of N = 4.
inline std::vector<std::string> PathsFrom(int first, int last) {
  std::vector<std::string> paths;
  for (int j = first; j <= last; ++j) paths.push_back(run::LetterForm(run::BitForm(j, 4)));
  return paths;
}

}  // namespace vetlomar::testing
