// Writes the fuzzer's seed files: one small bitmap of each kind of layout the
// reader accepts. Deterministic, so the committed seeds can be made again.
// Usage: make_seeds <folder>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tests/support/bmp_test_writer.h"

using namespace vetlomar::skills::testing;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_seeds <folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const BmpForm seeds[] = {
      {.bitCount = 1, .headerSize = 12},
      {.bitCount = 24, .headerSize = 12},
      {.bitCount = 1},
      {.bitCount = 4, .colorsUsed = 5, .topDown = true},
      {.bitCount = 8, .colorsUsed = 16},
      {.bitCount = 8, .headerSize = 108, .colorsUsed = 4, .topDown = true},
      {.bitCount = 16},
      {.bitCount = 16, .masks = Masks::k565},
      {.bitCount = 16, .headerSize = 52, .masks = Masks::k555, .topDown = true},
      {.bitCount = 16, .headerSize = 124, .masks = Masks::k565},
      {.bitCount = 24, .topDown = true},
      {.bitCount = 24, .headerSize = 124},
      {.bitCount = 32},
      {.bitCount = 32, .masks = Masks::k888},
      {.bitCount = 32, .headerSize = 56, .masks = Masks::k888, .topDown = true},
  };
  for (const BmpForm& form : seeds) {
    const std::vector<std::uint8_t> file = WritePicture(form, PictureFor(form, 5, 3));
    std::ofstream(folder / (form.Name() + ".bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
  }
  return 0;
}
