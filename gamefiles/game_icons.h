// The skill icons as the running game shows them: found from its window
// through its program's folder, in the archives of that folder's Data; and
// the 84 icon files set to them, all together or none, with the former files
// kept beside them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "files/file_port.h"
#include "game/game_port.h"
#include "gamefiles/icon_replacement.h"
#include "skills/icon_set.h"

namespace vetlomar::gamefiles {

// The game's own sprite archive, which holds the skill animation.
inline constexpr const char* kGameSpriteArchive = "H3sprite.lod";
// The animation's name in every archive that holds it.
inline constexpr const char* kSkillAnimation = "SECSKILL.DEF";
// No archive larger than this is read: the game's own are tens of megabytes,
// and a 32-bit program cannot hold much more at once.
inline constexpr std::uint64_t kLargestArchive = 512ull << 20;

// The Data folder beside the program file `programPath` (either separator):
// "C:\\Games\\Heroes3\\Data" for "C:\\Games\\Heroes3\\Heroes3.exe".
std::string DataFolderOf(const std::string& programPath);

// Which archives of a Data folder to look in for the animation, the first to
// hold it winning, from the names of the folder's files. Every .lod there
// that is not one of the game's own (H3sprite, H3bitmap, H3ab_spr, H3ab_bmp)
// is a mod's, and the game shows a mod's pictures over its own: so the mods'
// archives come first, in the order of their names with letter case aside,
// then H3sprite.lod. The game's other archives hold no such animation and are
// not read. Names compare without regard to letter case, as Windows does.
std::vector<std::string> ArchivesToSearch(const std::vector<std::string>& filesInData);

struct GameIcons {
  std::string archive;  // the full name of the archive they come from
  std::array<skills::IconImage, skills::kIconCount> icons;
  // The archives searched before it that could not be read, or whose
  // animation could not: "<full name>: <why>.", for the player to know the
  // icons are not those of an archive the game may show first.
  std::vector<std::string> unread = {};
};

// The icons of the first archive of ArchivesToSearch that holds a readable
// 44-by-44 skill animation (the first such entry of its name in it), for the game behind `window`; else why none was
// found, for the player ("… has no Data folder", …).
std::variant<GameIcons, std::string> FindGameIcons(game::GamePort& port, files::FilePort& files,
                                                   game::WindowHandle window);

// True when all 84 icon files read and equal `icons` pixel for pixel.
bool IconFilesMatch(files::FilePort& files, const std::array<skills::IconImage, skills::kIconCount>& icons);

}  // namespace vetlomar::gamefiles
