// The program's icon, drawn here: a small binary tree of choices, gold on
// blue, at the sizes the shell asks for.
#pragma once

#include <cstdint>
#include <vector>

namespace vetlomar::ui {

inline constexpr int kIconSizes[] = {16, 32, 48};

// One square picture, straight-alpha BGRA, rows from the top.
std::vector<std::uint8_t> DrawIcon(int size);

// A complete .ico file holding every size of kIconSizes at 32 bits per pixel.
std::vector<std::uint8_t> ProgramIconFile();

}  // namespace vetlomar::ui
