#include "gamefiles/icon_extract.h"

#include <map>
#include <tuple>

#include "gamefiles/def_animation.h"
#include "gamefiles/lod_archive.h"
#include "gamefiles/skill_frames.h"

namespace vetlomar::gamefiles {
namespace {

constexpr const char* kUsualEntry = "SECSKILL.DEF";
constexpr std::size_t kMostNamed = 8;  // entries named in one message

std::string Join(const std::vector<std::string>& names, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < kMostNamed; ++i)
    text += (i == 0 ? "" : separator) + names[i];
  if (names.size() > kMostNamed) text += " and " + std::to_string(names.size() - kMostNamed) + " more";
  return text;
}

// An error as a note inside a message about the archive, which need not say so twice.
std::string AsNote(std::string note) {
  const std::string archivePrefix = "the archive: ";
  if (note.starts_with(archivePrefix)) note.erase(0, archivePrefix.size());
  if (!note.empty() && note.back() == '.') note.pop_back();
  return note;
}

// What the entry's content is: a 44-by-44 animation of the icons, or why not
// when it came close (`note`: a damaged entry, an animation of another size).
// Its header is read first, so that only 44-by-44 animations are inflated in
// full, and its bytes are gone when this returns: the search holds one
// candidate at a time.
bool HoldsIconAnimation(std::span<const std::uint8_t> archive, const LodEntry& entry,
                        std::string& note) {
  try {
    const std::vector<std::uint8_t> head = ReadLodEntry(archive, entry, 16);
    if (head.size() < 16) return false;
    const auto side = [&](std::size_t at) {
      return std::uint32_t{head[at]} | std::uint32_t{head[at + 1]} << 8 |
             std::uint32_t{head[at + 2]} << 16 | std::uint32_t{head[at + 3]} << 24;
    };
    if (side(4) != kIconSide || side(8) != kIconSide) return false;
    const std::vector<std::uint8_t> bytes = ReadLodEntry(archive, entry);
    const DefAnimation animation = ReadAnimationIn(bytes, InArchive(entry));
    if (!HoldsIcons(animation)) note = InArchive(entry) + " is " + Describe(animation);
    return note.empty();
  } catch (const ExtractError& error) {
    note = AsNote(error.what());
    return false;
  }
}

SkillIconSet FromArchive(std::span<const std::uint8_t> file, const ExtractOptions& options) {
  // The player's own choice first, then the usual name, then whatever fits.
  if (!options.entryName.empty()) return IconsOfEntry(file, options.entryName, options);

  const std::vector<LodEntry> entries = ListLodEntries(file);
  std::vector<std::string> notes;
  if (HasEntry(entries, kUsualEntry)) {
    try {
      return IconsOfEntry(file, kUsualEntry, options);
    } catch (const ExtractError& error) {
      notes.push_back(AsNote(error.what()));
    }
  }

  // Entries over the same bytes are the same content, looked at once.
  std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>, bool> looked;
  std::vector<const LodEntry*> candidates;
  for (const LodEntry& entry : entries) {
    if (SameEntryName(entry.name, kUsualEntry)) continue;
    const auto bytes = std::make_tuple(entry.offset, entry.packedSize, entry.size);
    auto [verdict, first] = looked.emplace(bytes, false);
    if (first) {
      std::string note;
      verdict->second = HoldsIconAnimation(file, entry, note);
      if (!note.empty()) notes.push_back(note);
    }
    if (verdict->second) candidates.push_back(&entry);
  }
  if (candidates.size() == 1) return IconsOfThatEntry(file, *candidates[0], options);
  if (candidates.empty()) {
    std::string message = "it holds no " + WantedAnimation() + ", as the skill icons need";
    if (!notes.empty()) message += " (" + Join(notes, "; ") + ")";
    FailIn("the archive", message);
  }
  std::vector<std::string> names;
  for (const LodEntry* candidate : candidates) names.push_back(PrintableName(candidate->name));
  FailIn("the archive", "it holds " + std::to_string(candidates.size()) +
                            " entries that could be the skill icons (" + Join(names, ", ") +
                            "); name the one to use with --def");
}

SkillIconSet Extract(std::span<const std::uint8_t> file, const ExtractOptions& options) {
  if (file.empty()) FailIn("the file", "it is empty");
  if (IsLodArchive(file)) return FromArchive(file, options);
  DefAnimation animation;
  try {
    animation = ReadDefAnimation(file);
  } catch (const ExtractError& error) {
    FailIn("the file", std::string("it is no archive (it does not start with \"LOD\" and a zero "
                                   "byte), and no readable animation: ") +
                           error.what());
  }
  return IconsFrom(file, animation, options, "the animation file");
}

}  // namespace

SkillIconSet ExtractSkillIcons(std::span<const std::uint8_t> file, const ExtractOptions& options) {
  try {
    return Extract(file, options);
  } catch (const ExtractError& error) {
    // Every message reaches the player as one sentence.
    throw ExtractError(AsSentence(error.what()));
  }
}

}  // namespace vetlomar::gamefiles
