// make_assets <dir>: lays out the files a run reads beside the utility, drawn
// from the training game's own art so its window and the files agree:
//   <dir>/Data/Skills/44x44/LSS.bmp  84 icons (L level 0-2, SS skill 01-28)
//   <dir>/Blip.wav                   the end-of-run sound
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run/bmp_file.h"
#include "training/icon_art.h"

namespace {

namespace fs = std::filesystem;
using vetlomar::training::kIconSize;

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string IconFileName(int number, int level) {
  char name[16];
  std::snprintf(name, sizeof name, "%d%02d.bmp", level, number);
  return name;
}

void MakeAssets(const fs::path& root) {
  const fs::path icons = root / "Data" / "Skills" / "44x44";
  fs::create_directories(icons);
  for (int number = 1; number <= 28; ++number) {
    for (int level = 0; level <= 2; ++level) {
      const auto pixels = vetlomar::training::SkillIcon(number, level);
      const std::vector<vetlomar::game::ColorRef> colors(pixels.begin(), pixels.end());
      const auto image = vetlomar::run::ImageFromColors(colors, kIconSize, kIconSize, 24);
      WriteFile(icons / IconFileName(number, level), vetlomar::run::EncodeBmp(image));
    }
  }
  WriteFile(root / "Blip.wav", vetlomar::training::BlipWave());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_assets <dir>\n");
    return 2;
  }
  try {
    MakeAssets(argv[1]);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "make_assets: %s\n", failure.what());
    return 1;
  }
  return 0;
}
