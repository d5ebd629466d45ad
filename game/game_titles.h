// The titles of the game's window: the Russian game's, which the utility
// looks for unless told otherwise, and the English game's.
#pragma once

namespace vetlomar::game {

inline constexpr const char* kRussianGameTitle = "Герои Меча и Магии III";
inline constexpr const char* kEnglishGameTitle = "Heroes of Might and Magic III";

}  // namespace vetlomar::game
