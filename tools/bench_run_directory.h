// A run directory for the native benchmarks: an empty Res and our 84 icon
// files, as the release package lays them out beside the utility; and the
// option that keeps it for a browser.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "skills/bmp_writer.h"
#include "skills/icon_set.h"
#include "training/icon_art.h"

namespace vetlomar::tools {

inline void LayOutRunDirectory(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "Res");
  std::filesystem::create_directories(folder / "Data" / "Skills" / "44x44");
  for (int index = 0; index < skills::kIconCount; ++index) {
    const skills::TSkillRef ref = skills::SkillOfIcon(index);
    const training::IconPixels pixels = training::SkillIcon(ref.skill, ref.level);
    const auto bytes = skills::EncodeBmp(skills::ImageFromColors(
        std::vector<game::ColorRef>(pixels.begin(), pixels.end()), training::kIconSize,
        training::kIconSize, 24));
    files::NativeFilePort(folder).Replace({{skills::IconFileName(index), bytes}},
                                          files::Folders::MustExist);
  }
}

// "--keep FOLDER" at argv[at], taken and stepped over: the folder the
// benchmark leaves its run directories in rather than removing them.
inline std::optional<std::filesystem::path> TakeKeepOption(int argc, char** argv, int& at) {
  if (argc < at + 2 || std::string(argv[at]) != "--keep") return std::nullopt;
  at += 2;
  return std::filesystem::path(argv[at - 1]);
}

}  // namespace vetlomar::tools
