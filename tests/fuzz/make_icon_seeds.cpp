// Writes the icon tool fuzzer's seed files with our own test writer: small
// animations in each frame form, alone and in archives, stored and packed.
// Deterministic, so that the committed seeds can be made again.
// Usage: make_icon_seeds <folder>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/lod_def_writer.h"

using namespace vetlomar::tools;
using Bytes = std::vector<std::uint8_t>;

namespace {

// 87 frames of a few pixels each: the smallest animation that holds icons.
Bytes SmallIcons(std::uint32_t format) {
  return WriteDef(IconDef({.format = format, .width = format == 3 ? 32u : 3u, .height = 2,
                           .left = 9, .top = 20}));
}

// One larger frame, for the decoders' own sake.
Bytes OneFrame(std::uint32_t format) {
  TestFrame frame{.format = format, .width = format == 3 ? 32u : 20u, .height = 12, .left = 4,
                  .top = 6};
  frame.pixels = TestPattern(frame.width, frame.height, 5);
  return WriteDef({.blocks = {{frame}}});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_icon_seeds <folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const auto write = [&](const std::string& name, const Bytes& file) {
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  };
  for (std::uint32_t format = 0; format < 4; ++format) {
    const std::string f = std::to_string(format);
    write("icons_format" + f + ".def", SmallIcons(format));
    write("frame_format" + f + ".def", OneFrame(format));
  }
  // Format 3 with a narrow last piece: rows read on across their pieces.
  TestFrame narrow{.format = 3, .width = 40, .height = 6, .left = 2, .top = 3};
  narrow.pixels = TestPattern(narrow.width, narrow.height, 5);
  write("frame_format3_narrow.def", WriteDef({.blocks = {{narrow}}}));
  write("stored.lod", WriteLod({{"NOTES.TXT", Bytes(16, 'n')}, {"SECSKILL.DEF", SmallIcons(1)}}));
  write("packed.lod", WriteLod({{"SECSKILL.DEF", SmallIcons(2), true}}));
  write("two_candidates.lod",
        WriteLod({{"A.DEF", SmallIcons(0), true}, {"B.DEF", SmallIcons(3), true}}));
  write("frames.lod", WriteLod({{"ONE.DEF", OneFrame(1), true}, {"TWO.DEF", OneFrame(2)}}));
  return 0;
}
