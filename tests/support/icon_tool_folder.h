// A game folder holding the 84 icon files as the asset tool writes them, the
// icon tool run in it against the training game on the simulated desktop,
// and our icons as its reports and files should show them: what the tests of
// the icon tool's commands, its capture and check and its matcher share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "icontool/icon_commands.h"
#include "skills/bmp_reader.h"
#include "tests/support/skill_fixtures.h"
#include "tests/support/temp_directory.h"
#include "training/icon_art.h"
#include "training/simulated_desktop.h"

namespace vetlomar::testing {

constexpr int IndexOf(int skill, int level) { return (skill - 1) * 3 + level; }

inline std::filesystem::path IconPath(int skill, int level) {
  std::string name = icontool::IconFileName(IndexOf(skill, level));
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

inline icontool::IconImage OurIcon(int skill, int level) {
  const training::IconPixels pixels = training::SkillIcon(skill, level);
  return icontool::IconImage(pixels.begin(), pixels.end());
}

inline icontool::IconImage In565(icontool::IconImage icon) {
  for (game::ColorRef& color : icon) color = game::To565(color);
  return icon;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pixels a 16-bit display shows otherwise than the file holds them,
// within the icon's cell or all over it.
inline int LostPixels(const icontool::IconImage& icon, bool cellOnly) {
  int lost = 0;
  for (int y = 0; y < icontool::kIconSide; ++y) {
    for (int x = 0; x < icontool::kIconSide; ++x) {
      const bool inCell = x >= 4 && y >= 4 && x < 40 && y < 40;
      const game::ColorRef color = icon[static_cast<std::size_t>(y * icontool::kIconSide + x)];
      lost += (inCell || !cellOnly) && game::To565(color) != color;
    }
  }
  return lost;
}

inline icontool::IconImage DecodedIcon(const std::filesystem::path& path) {
  auto decoded = skills::DecodeBmp(ReadBytes(path));
  EXPECT_TRUE(std::holds_alternative<skills::Picture>(decoded));
  return std::get<skills::Picture>(decoded).pixels;
}

// Hero 1 of the training game shows skill 23 at advanced in cell 1 and skill
// 8 at basic in cell 2; cells 3 to 8 are empty.
constexpr int kCell1Skill = 23, kCell1Level = 1, kCell2Skill = 8, kCell2Level = 0;

inline training::SimOptions Colours(bool rgb565) {
  training::SimOptions options;
  options.model.rgb565 = rgb565;
  return options;
}

// A game folder holding the 84 icon files as the asset tool writes them.
class IconToolFolder : public ::testing::Test {
 protected:
  IconToolFolder() { testing::WriteOurIconFiles(folder_); }

  icontool::CommandOutput Run(HeroScreen& screen, const std::vector<std::string>& arguments) {
    files::NativeFilePort store(folder_.path());
    return icontool::RunIconTool(arguments, screen.desktop, store);
  }

  icontool::IconFiles Files() {
    files::NativeFilePort store(folder_.path());
    return icontool::LoadIconFiles(store);
  }

  // Every file under the folder with its bytes.
  std::map<std::string, std::vector<std::uint8_t>> Snapshot() const {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.path()))
      if (entry.is_regular_file())
        files[std::filesystem::relative(entry.path(), folder_.path()).string()] = ReadBytes(entry.path());
    return files;
  }

  static std::vector<std::string> Changed(const std::map<std::string, std::vector<std::uint8_t>>& before,
                                          const std::map<std::string, std::vector<std::uint8_t>>& after) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : after) {
      const auto was = before.find(name);
      if (was == before.end() || was->second != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : before)
      if (!after.count(name)) names.push_back(name + " (gone)");
    return names;
  }

  TempDirectory folder_{"icon-tool"};
};

}  // namespace vetlomar::testing
