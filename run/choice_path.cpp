/*
 * Converts a path between its index, its bits and its letters, and names its capture file. BitForm
 * and then LetterForm lead from index to letters, and PathIndexOf leads back. The first level-up
 * is the highest bit, so an even index and the one after it differ only in the last choice.
 */
#include "run/choice_path.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace vetlomar::run {
namespace {

constexpr std::array<std::string_view, 16> kHexDigitBits = {
    "0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
    "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111"};

int HexDigitValue(char digit) {
  return digit <= '9' ? digit - '0' : digit - 'a' + 10;
}

}  // namespace

std::uint32_t PathCount(int levelCount) {
  return static_cast<std::uint32_t>(std::pow(2.0, levelCount));
}

std::string BitForm(std::uint32_t pathIndex, int levelCount) {
  // Not snprintf, which brings the runtime's printf into the program.
  char hex[8];
  // Eight digits hold any 32-bit index. No terminating zero is written, so `end` alone marks where
  // the digits stop.
  const char* const end = std::to_chars(hex, hex + sizeof hex, pathIndex, 16).ptr;
  std::string bits;
  for (const char* digit = hex; digit != end; ++digit) {
    bits += kHexDigitBits[static_cast<std::size_t>(HexDigitValue(*digit))];
  }
  const auto wanted = static_cast<std::size_t>(levelCount);
  if (bits.size() < wanted) return std::string(wanted - bits.size(), '0') + bits;
  // Index 5 expands to "0101": three level-ups keep "101", while ten would have padded it to
  // "0000000101" above.
  return bits.substr(bits.size() - wanted);
}

std::string LetterForm(const std::string& bitForm) {
  std::string letters = bitForm;
  for (char& c : letters) c = c == '0' ? 'L' : 'R';
  return letters;
}

bool IsLetterForm(std::string_view text) {
  return !text.empty() && text.size() <= static_cast<std::size_t>(kMaxLevelCount) &&
         text.find_first_not_of("LR") == std::string_view::npos;
}

std::uint32_t PathIndexOf(std::string_view letters) {
  std::uint32_t index = 0;
  // "LRR" goes 0, 1, 3. Any letter but R counts as 0, so the text must have passed IsLetterForm.
  for (const char letter : letters) index = index << 1 | (letter == 'R' ? 1u : 0u);
  return index;
}

std::string CaptureFileName(const std::string& letterForm) {
  return "Res\\" + letterForm + ".bmp";
}

}  // namespace vetlomar::run
