// The folders are layers, and the developer's guide's layout table says which
// is which (docs/developer.md).
// This reads every #include of the tree and holds it to that table: a file
// includes only its own folder and folders of lower layers, never one above
// or beside its own; a folder sits on the lowest layer its includes allow;
// the Windows headers stay in Windows files; and every quoted include names
// a file of the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vetlomar::testing {
namespace {

namespace fs = std::filesystem;

// One row of the layout table. A higher level may include a lower one. The folder keeps its
// closing slash, so that a prefix match on "run/" cannot take in a folder whose name merely starts
// with "run".
struct Layer {
  int level = 0;
  std::string folder;  // "run/", "tests/native/"
};

// The path is matched against the text of quoted includes as it stands, so both must be spelled
// from the top of the tree.
struct SourceFile {
  std::string path;  // from the top of the tree, with forward slashes
  std::string text;
};

// The rows of the guide's layout table: "| <level> | `<folder>/` | ...".
std::vector<Layer> LayersOf(const std::string& readme) {
  std::vector<Layer> layers;
  std::istringstream lines(readme);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("| ", 0) != 0) continue;
    const std::size_t level = line.find_first_not_of(' ', 1);
    // A search that starts from npos finds nothing, so a failed step carries through to the check
    // of bar and close below. In "| 2 | `game/` | port |" level is 2, bar 4, open 6 and close 12,
    // which gives the number "2" and the folder "game/".
    const std::size_t bar = line.find('|', level);
    const std::size_t open = line.find('`', bar);
    const std::size_t close = open == std::string::npos ? open : line.find('`', open + 1);
    if (bar == std::string::npos || close == std::string::npos) continue;
    const std::string number = line.substr(level, line.find(' ', level) - level);
    const std::string folder = line.substr(open + 1, close - open - 1);
    // A row whose first cell is not all digits is no layer, and std::stoi below would throw on a
    // word.
    if (number.empty() || !std::all_of(number.begin(), number.end(), ::isdigit)) continue;
    if (folder.empty() || folder.back() != '/') continue;
    layers.push_back({std::stoi(number), folder});
  }
  return layers;
}

// The layer a path lies in: its longest folder in the table.
const Layer* LayerOf(const std::vector<Layer>& layers, const std::string& path) {
  // Points into the caller's vector, so the vector must outlive the result and not grow meanwhile.
  // Null means that no folder of the table holds the path.
  const Layer* found = nullptr;
  for (const Layer& layer : layers) {
    if (path.rfind(layer.folder, 0) == 0 &&
        (found == nullptr || layer.folder.size() > found->folder.size()))
      found = &layer;
  }
  return found;
}

std::string Describe(const Layer& layer) {
  return layer.folder + " (layer " + std::to_string(layer.level) + ")";
}

bool IsWindowsFile(const std::string& path) {
  // Without a slash find_last_of gives npos, and adding 1 wraps it to 0, so the whole path is the
  // name.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  return path.rfind("win32/", 0) == 0 || path.rfind("tests/windows/", 0) == 0 ||
         path.rfind("tests/e2e/", 0) == 0 || name.rfind("win32_", 0) == 0 ||
         name.find("_win.") != std::string::npos;
}

bool IsWindowsHeader(const std::string& header) {
  static const std::set<std::string> kHeaders = {
      "windows.h", "winuser.h", "wingdi.h", "winbase.h", "windowsx.h", "mmsystem.h",
      "commctrl.h", "shellapi.h", "shlobj.h", "shobjidl.h", "objbase.h"};
  std::string lower = header;
  // The set holds lower-case names, so <Windows.h> is recognised too.
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  return kHeaders.count(lower) != 0;
}

// Every include that breaks the layering, as "<file>:<line>: <what>"; then
// every folder that sits higher than its includes need, as "<folder>: <what>".
std::vector<std::string> LayeringViolations(const std::vector<Layer>& layers,
                                            const std::vector<SourceFile>& files) {
  // Gathered from all files before the first include is looked at, since a file may include one
  // that comes later in the list.
  std::set<std::string> paths;
  for (const SourceFile& file : files) paths.insert(file.path);

  // Per folder of the table, the highest layer of another folder it includes.
  std::map<std::string, int> highestIncluded;
  std::vector<std::string> violations;
  for (const SourceFile& file : files) {
    const auto at = [&](int line) { return file.path + ":" + std::to_string(line) + ": "; };
    const Layer* own = LayerOf(layers, file.path);
    if (own == nullptr) {
      violations.push_back(at(1) + "lies in no folder of the layering");
      continue;
    }
    std::istringstream lines(file.text);
    std::string line;
    // The count goes up in the loop's header, so lines skipped with continue are counted too and
    // the reported number is the line's place in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
      const std::size_t hash = line.find_first_not_of(" \t");
      // The first character that is not a blank must be the hash, which passes over an include
      // behind // and still takes "#  include".
      if (hash == std::string::npos || line[hash] != '#') continue;
      const std::size_t word = line.find_first_not_of(" \t", hash + 1);
      if (word == std::string::npos || line.compare(word, 7, "include") != 0) continue;
      const std::size_t open = line.find_first_of("\"<", word + 7);
      if (open == std::string::npos) continue;
      const std::size_t close = line.find(line[open] == '"' ? '"' : '>', open + 1);
      if (close == std::string::npos) continue;
      const std::string header = line.substr(open + 1, close - open - 1);

      // An angle include is held to the Windows rule alone; library headers have no layer here.
      if (line[open] == '<') {
        if (IsWindowsHeader(header) && !IsWindowsFile(file.path))
          violations.push_back(at(number) + "includes <" + header +
                               ">, but only the Windows files (win32/, win32_*, *_win.*) may");
        continue;
      }
      if (paths.count(header) == 0) {
        violations.push_back(at(number) + "includes \"" + header + "\", which is no file of the tree");
        continue;
      }
      // No continue here: the include is still held to the layers and still counts for its
      // folder's lowest layer.
      if (IsWindowsFile(header) && !IsWindowsFile(file.path)) {
        violations.push_back(at(number) + "includes the Windows file \"" + header +
                             "\" from a portable one");
      }
      const Layer* theirs = LayerOf(layers, header);
      // A header outside the table is reported when its own turn as a file comes, so nothing is
      // said of it here.
      if (theirs == nullptr || theirs->folder == own->folder) continue;
      // The map starts a new folder at 0. Includes that break the rules count as well: game/ on
      // layer 2 including run/ on 3 gets 3, so the check of lowest layers below does not report it
      // a second time.
      highestIncluded[own->folder] = std::max(highestIncluded[own->folder], theirs->level);
      if (theirs->level > own->level) {
        violations.push_back(at(number) + "includes \"" + header + "\" of " + Describe(*theirs) +
                             ", above " + Describe(*own));
      } else if (theirs->level == own->level) {
        violations.push_back(at(number) + "includes \"" + header + "\" of " + Describe(*theirs) +
                             ", beside " + own->folder + " on its own layer");
      }
    }
  }
  for (const Layer& layer : layers) {
    const bool anyFile = std::any_of(files.begin(), files.end(), [&](const SourceFile& file) {
      // Compares addresses, so layer must be a reference into the same vector. A file counts for
      // its longest folder alone, and a folder without files is not judged.
      return LayerOf(layers, file.path) == &layer;
    });
    // One above the highest layer included, or 1 for a folder that includes no other. results/ on
    // layer 6 includes run/ on 3, so its lowest is 4 and it is reported. A folder standing below
    // its lowest was already named at the include that put it there.
    const int lowest = highestIncluded[layer.folder] + 1;
    if (anyFile && layer.level > lowest)
      violations.push_back(Describe(layer) + ": includes nothing above layer " +
                           std::to_string(lowest - 1) + ", so it belongs on layer " +
                           std::to_string(lowest));
  }
  return violations;
}

std::string ReadText(const fs::path& path) {
  // Binary mode may leave a CR at the end of a line; it falls behind the closing mark or bar,
  // where the parsers do not look. A file that cannot be opened gives an empty text.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The C++ files of the tree, build folders and the repository aside.
std::vector<SourceFile> TreeFiles(const fs::path& root) {
  std::vector<SourceFile> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name.rfind("build", 0) == 0 || name.front() == '.')) {
      // Must come before the loop's ++it, which would otherwise step into the folder; that is why
      // the loop holds the iterator itself.
      it.disable_recursion_pending();
      continue;
    }
    const std::string extension = it->path().extension().string();
    if (!it->is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    files.push_back({fs::relative(it->path(), root).generic_string(), ReadText(it->path())});
  }
  // The order in which a directory is walked is unspecified; sorting gives the violations the same
  // order on each run.
  std::sort(files.begin(), files.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return files;
}

std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(Layering, EveryIncludeOfTheTreeKeepsToTheGuidesLayers) {
  const fs::path root = VETLOMAR_SOURCE_DIR;
  const std::vector<Layer> layers = LayersOf(ReadText(root / "docs" / "developer.md"));
  // Stops here when the table is not found, since with no layers each file would be reported as
  // lying in no folder.
  ASSERT_GE(layers.size(), 10u) << "the layout table of docs/developer.md was not found";
  for (std::size_t i = 1; i < layers.size(); ++i)
    EXPECT_LE(layers[i - 1].level, layers[i].level) << "the table lists the lowest layer first";

  const std::vector<SourceFile> files = TreeFiles(root);
  // An empty list of files would give no violations and pass, so a wrong root has to fail here.
  ASSERT_GT(files.size(), 100u);
  const std::vector<std::string> violations = LayeringViolations(layers, files);
  EXPECT_TRUE(violations.empty()) << Listed(violations);
}

// A made-up tree with one include of each wrong kind, each reported with
// its file and line; the includes that keep to the layers are not.
TEST(Layering, AnIncludeAgainstTheLayersIsNamedWithItsFileAndLine) {
  // The table goes through LayersOf as the guide's does: the heading row has no backticks and the
  // dashed row no "| " at its start, which leaves six layers.
  const std::vector<Layer> layers =
      LayersOf("| layer | folder | what |\n|---|---|---|\n| 1 | `win32/` | foundation |\n"
               "| 2 | `game/` | port |\n| 3 | `run/` | run |\n| 4 | `training/` | game |\n"
               "| 4 | `icontool/` | tool |\n| 6 | `results/` | results |\n");
  ASSERT_EQ(layers.size(), 6u);
  const std::vector<SourceFile> files = {
      {"win32/files.h", "#pragma once\n#include <windows.h>\n"},
      {"game/game_port.h", "#pragma once\n#include <string>\n\n#include \"run/run_driver.h\"\n"},
      {"game/win32_game_port.cpp", "#include \"game/game_port.h\"\n#include \"win32/files.h\"\n"},
      {"run/run_driver.h", "#pragma once\n#include \"game/game_port.h\"\n"},
      {"run/run_driver.cpp", "#include \"run/run_driver.h\"\n#  include <windows.h>\n"},
      {"training/model.cpp", "#include \"run/run_driver.h\"\n#include \"icontool/tool.h\"\n"},
      {"icontool/tool.h", "#pragma once\n#include \"game/win32_game_port.cpp\"\n#include \"game/gone.h\"\n"},
      {"stray/loose.cpp", "#include \"run/run_driver.h\"\n"},
      {"results/index.cpp", "#include \"run/run_driver.h\"\n"},
  };
  EXPECT_EQ(LayeringViolations(layers, files),
            (std::vector<std::string>{
                "game/game_port.h:4: includes \"run/run_driver.h\" of run/ (layer 3), above game/ "
                "(layer 2)",
                "run/run_driver.cpp:2: includes <windows.h>, but only the Windows files (win32/, "
                "win32_*, *_win.*) may",
                "training/model.cpp:2: includes \"icontool/tool.h\" of icontool/ (layer 4), beside "
                "training/ on its own layer",
                "icontool/tool.h:2: includes the Windows file \"game/win32_game_port.cpp\" from a "
                "portable one",
                "icontool/tool.h:3: includes \"game/gone.h\", which is no file of the tree",
                "stray/loose.cpp:1: lies in no folder of the layering",
                "icontool/ (layer 4): includes nothing above layer 2, so it belongs on layer 3",
                "results/ (layer 6): includes nothing above layer 3, so it belongs on layer 4",
            }));
}

}  // namespace
}  // namespace vetlomar::testing
