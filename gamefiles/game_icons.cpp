/*
 * Finds the skill icons for a running game and compares icon sets with the files on disk.
 * FindGameIcons goes from the window to its program's Data folder, has ArchivesToSearch order the
 * archives there, and tries each through IconsOf until one yields a set. The reasons gathered on
 * the way serve twice: those of unread archives accompany a success, and all of them make up the
 * message when nothing is found.
 */
#include "gamefiles/game_icons.h"

#include <algorithm>
#include <optional>
#include <new>

#include "gamefiles/skill_frames.h"

namespace vetlomar::gamefiles {
namespace {

using skills::IconFileName;
using skills::kIconCount;

// Only the letters A to Z change; other bytes, such as those of accented letters in UTF-8, stay as
// they are and so compare with case.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

bool IsArchiveName(const std::string& lower) {
  return lower.size() > 4 && lower.ends_with(".lod");
}

bool IsGamesOwn(const std::string& lower) {
  for (const char* own : {"h3sprite.lod", "h3bitmap.lod", "h3ab_spr.lod", "h3ab_bmp.lod"})
    if (lower == own) return true;
  return false;
}

// The icons of one archive, or why it has none: `unread` when it could not
// be read or holds an animation of that name that cannot (not when it
// merely has none, as most mods' archives).
struct ArchiveIcons {
  std::optional<SkillIconSet> set;
  std::string why;
  bool unread = false;
};

ArchiveIcons IconsOf(files::FilePort& files, const std::string& name) {
  auto bytes = files.Read(name, kLargestArchive);
  if (const auto* error = std::get_if<files::FileError>(&bytes)) return {std::nullopt, error->message, true};
  const auto& archive = std::get<std::vector<std::uint8_t>>(bytes);
  // Unread unless its directory reads and names no such entry.
  bool unread = true;
  try {
    // If listing the directory throws, `unread` is still true. Once it is listed, a failure counts
    // as unread only when the entry exists.
    unread = HasEntry(ListLodEntries(archive), kSkillAnimation);
    return {IconsOfEntry(archive, kSkillAnimation, {}), "", false};
  } catch (const ExtractError& error) {
    return {std::nullopt, name + ": " + AsSentence(error.what()), unread};
  } catch (const std::bad_alloc&) {
    return {std::nullopt, name + ": not enough memory to read it.", true};
  }
}

}  // namespace

std::string DataFolderOf(const std::string& programPath) {
  // A path without a separator gives ".\Data".
  const std::size_t slash = programPath.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? "." : programPath.substr(0, slash);
  return folder + "\\Data";
}

std::vector<std::string> ArchivesToSearch(const std::vector<std::string>& filesInData) {
  std::vector<std::string> mods;
  std::optional<std::string> sprites;
  // By name with letter case aside, and names equal so by their letters.
  const auto before = [](const std::string& a, const std::string& b) {
    const std::string lowerA = Lower(a), lowerB = Lower(b);
    return lowerA != lowerB ? lowerA < lowerB : a < b;
  };
  for (const std::string& name : filesInData) {
    const std::string lower = Lower(name);
    if (!IsArchiveName(lower)) continue;
    if (lower == Lower(kGameSpriteArchive)) sprites = name;
    else if (!IsGamesOwn(lower))
      mods.insert(std::upper_bound(mods.begin(), mods.end(), name, before), name);
  }
  // Put last, so that any mod's archive is tried before it.
  if (sprites) mods.push_back(*sprites);
  return mods;
}

std::variant<GameIcons, std::string> FindGameIcons(game::GamePort& port, files::FilePort& files,
                                                   game::WindowHandle window) {
  const std::optional<std::string> program = port.ProgramPathOf(window);
  if (!program) return std::string("The system does not tell which program made the game window.");
  const std::string data = DataFolderOf(*program);
  auto listed = files.FilesIn(data);
  if (const auto* error = std::get_if<files::FileError>(&listed)) return error->message;
  const std::vector<std::string> archives =
      ArchivesToSearch(std::get<std::vector<std::string>>(listed));
  if (archives.empty())
    return data + " holds neither " + kGameSpriteArchive + " nor an archive of a mod.";
  std::string why;
  std::vector<std::string> unread;
  for (const std::string& archive : archives) {
    const std::string name = data + "\\" + archive;
    ArchiveIcons found = IconsOf(files, name);
    // The first set found ends the search, so `unread` names only archives tried before this one.
    if (found.set) return GameIcons{name, std::move(found.set->icons), std::move(unread)};
    if (found.unread) unread.push_back(found.why);
    why += "\n  " + found.why;
  }
  return "No archive in " + data + " holds the skill icons:" + why;
}

bool IconFilesMatch(files::FilePort& files,
                    const std::array<skills::IconImage, kIconCount>& icons) {
  const skills::IconFiles current = skills::LoadIconFiles(files);
  // An icon that did not load counts as a difference, and is tested before it is dereferenced.
  for (std::size_t i = 0; i < icons.size(); ++i)
    if (!current.icons[i] || *current.icons[i] != icons[i]) return false;
  return true;
}

}  // namespace vetlomar::gamefiles
