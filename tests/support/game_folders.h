// A run folder and a game folder beside it, with the icons the tests draw
// into either: for the tests of the game's own icons and of the run's
// question about them, on the simulated desktop with real files on disk.
#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "gamefiles/icon_extract.h"
#include "skills/icon_set.h"
#include "tests/support/temp_directory.h"
#include "tools/training_archive.h"
#include "training/icon_art.h"
#include "training/simulated_desktop.h"

namespace vetlomar::testing {

using skills::IconImage;
using skills::kIconCount;
using training::IconPixels;

using IconArray = std::array<IconImage, kIconCount>;

// Our icons, and the same drawn in other colours.
inline IconPixels Ours(int number, int level) { return training::SkillIcon(number, level); }
inline IconPixels Swapped(int number, int level) {
  IconPixels pixels = training::SkillIcon(number, level);
  for (auto& c : pixels) c = (c & 0x00FF00u) | (c & 0xFFu) << 16 | (c >> 16 & 0xFFu);
  return pixels;
}
inline IconPixels Inverted(int number, int level) {
  IconPixels pixels = training::SkillIcon(number, level);
  for (auto& c : pixels) c ^= 0x00FFFFFFu;
  return pixels;
}

inline IconArray IconsOf(const tools::IconArt& art) {
  IconArray icons;
  for (int i = 0; i < kIconCount; ++i) {
    const skills::TSkillRef ref = skills::SkillOfIcon(i);
    const IconPixels pixels = art(ref.skill, ref.level);
    icons[static_cast<std::size_t>(i)] = IconImage(pixels.begin(), pixels.end());
  }
  return icons;
}

inline std::vector<std::uint8_t> IconFileOf(const IconImage& icon) { return gamefiles::EncodeIconFile(icon); }

inline training::SimOptions GameAt(const TempDirectory& root) {
  training::SimOptions options;
  options.gameProgram = (root.path() / "game" / "Heroes3.exe").string();
  return options;
}

// A run folder (the utility's, with its Data\Skills\44x44) and a game folder
// beside it, whose program the simulated desktop names.
struct Folders {
  // `tag` keeps apart the folders of one test.
  explicit Folders(const std::string& tag = "") : root("game-icons" + tag) {
    std::filesystem::create_directories(root.path() / "game" / "Data");
    std::filesystem::create_directories(root.path() / "utility");
  }
  TempDirectory root;
  files::NativeFilePort files{root.path() / "utility"};
  training::SimulatedDesktop desktop{GameAt(root)};

  void WriteArchive(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    root.Write(std::filesystem::path("game") / "Data" / name, bytes);
  }
  void WriteIconFiles(const tools::IconArt& art) const {
    const IconArray icons = IconsOf(art);
    for (int i = 0; i < kIconCount; ++i) root.Write(Native("utility", skills::IconFileName(i)),
                                                    IconFileOf(icons[static_cast<std::size_t>(i)]));
  }
  static std::filesystem::path Native(const std::string& folder, std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return std::filesystem::path(folder) / name;
  }
  // Every file under the utility's folder with its bytes.
  std::map<std::string, std::vector<std::uint8_t>> Snapshot() const {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path() / "utility")) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[std::filesystem::relative(entry.path(), root.path()).generic_string()] = {
          std::istreambuf_iterator<char>(in), {}};
    }
    return files;
  }
};

// A disk that refuses the fifth icon file of a set: either while it is
// written, before any has moved over its name, or when it is to move over
// its name, after the first four have.
class RefusingFifth final : public files::ForwardingFilePort {
 public:
  RefusingFifth(files::FilePort& inner, std::size_t movedBefore)
      : ForwardingFilePort(inner), inner_(inner), movedBefore_(movedBefore) {}
  std::optional<files::FileError> Replace(const std::vector<files::FileToReplace>& files,
                                          files::Folders folders) override {
    const bool icons = files.size() == static_cast<std::size_t>(kIconCount) &&
                       files[0].name.find("-former-") == std::string::npos;
    if (!icons) return inner_.Replace(files, folders);
    const std::vector<files::FileToReplace> moved(files.begin(), files.begin() + movedBefore_);
    if (!moved.empty()) inner_.Replace(moved, folders);
    return files::FileError{"Cannot create file \"" + files[4].name + "\". The disk is full.",
                            movedBefore_};
  }

 private:
  files::FilePort& inner_;
  std::size_t movedBefore_;
};

}  // namespace vetlomar::testing
