// make_assets: the files the Windows build lays out beside its programs, all
// drawn here on the build machine rather than kept in the tree.
//
//   make_assets run-directory <dir>    the training game's 84 skill icons,
//                                      <dir>/Data/Skills/44x44/LSS.bmp (L the
//                                      level 0-2, SS the skill 01-28), and the
//                                      end-of-run sound <dir>/Blip.wav, and
//                                      the training game's archive
//                                      <dir>/Data/H3sprite.lod with the same
//                                      icons as its skill animation
//   make_assets default-picture <file> the slots' default picture (skill 1 at
//                                      basic), a 44 by 44 BMP file
//   make_assets program-icon <file>    the program's icon, an .ico file
//
// The icons come from the training game's own art, so its window and the
// files agree pixel for pixel.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "skills/bmp_writer.h"
#include "tools/training_archive.h"
#include "training/icon_art.h"
#include "ui/program_icon.h"

namespace {

namespace fs = std::filesystem;
using vetlomar::training::kIconSize;

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::uint8_t> IconFile(int number, int level) {
  const auto pixels = vetlomar::training::SkillIcon(number, level);
  const std::vector<vetlomar::game::ColorRef> colors(pixels.begin(), pixels.end());
  return vetlomar::skills::EncodeBmp(vetlomar::skills::ImageFromColors(colors, kIconSize, kIconSize, 24));
}

std::string IconFileName(int number, int level) {
  char name[16];
  std::snprintf(name, sizeof name, "%d%02d.bmp", level, number);
  return name;
}

void MakeRunDirectory(const fs::path& root) {
  const fs::path icons = root / "Data" / "Skills" / "44x44";
  fs::create_directories(icons);
  for (int number = 1; number <= 28; ++number) {
    for (int level = 0; level <= 2; ++level) {
      WriteFile(icons / IconFileName(number, level), IconFile(number, level));
    }
  }
  WriteFile(root / "Data" / "H3sprite.lod", vetlomar::tools::TrainingSpriteArchive());
  WriteFile(root / "Blip.wav", vetlomar::training::BlipWave());
}

int Usage() {
  std::fprintf(stderr,
               "usage: make_assets run-directory <dir>\n"
               "       make_assets default-picture <file.bmp>\n"
               "       make_assets program-icon <file.ico>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string what = argv[1];
  const fs::path target = argv[2];
  try {
    if (what == "run-directory") {
      MakeRunDirectory(target);
    } else if (what == "default-picture") {
      WriteFile(target, IconFile(1, 0));
    } else if (what == "program-icon") {
      WriteFile(target, vetlomar::ui::ProgramIconFile());
    } else {
      return Usage();
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "make_assets: %s\n", failure.what());
    return 1;
  }
  return 0;
}
