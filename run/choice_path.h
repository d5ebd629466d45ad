// Choice paths: which offered skill each level-up of a path takes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vetlomar::run {

inline constexpr int kMaxLevelCount = 20;

// 2^N, the integer part of 2.0 raised to the power N.
std::uint32_t PathCount(int levelCount);

// The N lowest bits of `pathIndex`, most significant first, as "0"/"1":
// the index in hexadecimal, each digit expanded to its group of
// four, then cut or padded with "0" on the left to exactly N characters.
std::string BitForm(std::uint32_t pathIndex, int levelCount);

// The bit form with "0" as L and everything else as R.
std::string LetterForm(const std::string& bitForm);

// Whether `text` is the letter form of some path: 1 to 20 letters L and R.
bool IsLetterForm(std::string_view text);

// The path index whose letter form `letters` is (see IsLetterForm).
std::uint32_t PathIndexOf(std::string_view letters);

// "Res\" + letter form + ".bmp".
std::string CaptureFileName(const std::string& letterForm);

}  // namespace vetlomar::run
