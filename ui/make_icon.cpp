// Writes the program's icon file: make_icon <file.ico>. Built and run on the
// build machine, also when the program itself is cross-compiled.
#include <cstdio>

#include "ui/icon_art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon <file.ico>\n");
    return 2;
  }
  const auto bytes = vetlomar::ui::ProgramIconFile();
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
