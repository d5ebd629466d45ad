// Writes the fuzzer's seed files: one small bitmap of each kind of layout the
// reader accepts. Deterministic, so the committed seeds can be made again.
// Usage: make_seeds <folder>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/support/bmp_test_writer.h"

using namespace vetlomar::skills::testing;

// Two fixed tables drive the output: hand-written run-length streams first, then plain layouts. A
// wrong argument count returns 2 before any folder is made.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_seeds <folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  // A field left out keeps BmpForm's default. The form's Name() becomes the file name, so two
  // entries with equal names would end up in one file.
  const BmpForm seeds[] = {
      {.bitCount = 1, .headerSize = 12},
      {.bitCount = 24, .headerSize = 12},
      {.bitCount = 1},
      {.bitCount = 4, .colorsUsed = 5, .topDown = true},
      {.bitCount = 8, .colorsUsed = 16},
      {.bitCount = 8, .headerSize = 108, .colorsUsed = 4, .topDown = true},
      {.bitCount = 8, .headerSize = 64, .colorsUsed = 6},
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
  // Run-length encoded: runs, indices as they are, end of line, delta, end of picture.
  const struct {
    const char* name;
    unsigned bitCount;
    // In the first stream, 2 1 gives two pixels of index 1, 0 3 copies 2 3 1 and skips a pad byte,
    // 0 0 ends the row, 0 2 1 1 moves one right and one row on, 3 3 gives three pixels and 0 1
    // ends.
    std::vector<std::uint8_t> data;
  } encoded[] = {
      {"8bit_rle8_h40", 8, {2, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 1, 3, 3, 0, 1}},
      {"4bit_rle4_h40", 4, {2, 0x12, 0, 3, 0x45, 0x60, 0, 0, 0, 2, 2, 1, 2, 0x77, 0, 1}},
  };
  for (const auto& e : encoded) {
    // Eight colours are enough for both streams, whose highest index is 7, in the 4-bit one.
    const std::vector<std::uint8_t> file = WriteRleBmp(e.bitCount, 5, 3, TestPalette(8), e.data);
    std::ofstream(folder / (std::string(e.name) + ".bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
  }
  for (const BmpForm& form : seeds) {
    // Width 5 leaves padding at 8, 16 and 24 bits: a 24-bit row of 15 bytes is stored as 16.
    const std::vector<std::uint8_t> file = WritePicture(form, PictureFor(form, 5, 3));
    std::ofstream(folder / (form.Name() + ".bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
  }
  return 0;
}
