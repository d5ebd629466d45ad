#include "gamefiles/icon_extract.h"

#include <optional>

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

// An archive entry read in full, with its animation.
struct Animation {
  const LodEntry* entry = nullptr;
  std::vector<std::uint8_t> bytes;
  DefAnimation animation;
};

// The entry as an animation, when its content is one: first only its header,
// so that only 44x44 animations are inflated in full. Otherwise nothing, and
// when the entry came close, `note` says why it was passed over.
std::optional<Animation> ReadIfAnimation(std::span<const std::uint8_t> archive,
                                         const LodEntry& entry, std::string& note) {
  try {
    const std::vector<std::uint8_t> head = ReadLodEntry(archive, entry, 16);
    if (head.size() < 16) return std::nullopt;
    const auto side = [&](std::size_t at) {
      return std::uint32_t{head[at]} | std::uint32_t{head[at + 1]} << 8 |
             std::uint32_t{head[at + 2]} << 16 | std::uint32_t{head[at + 3]} << 24;
    };
    if (side(4) != kIconSide || side(8) != kIconSide) return std::nullopt;
    Animation found{&entry, ReadLodEntry(archive, entry), {}};
    found.animation = ReadAnimationIn(found.bytes, InArchive(entry));
    return found;
  } catch (const ExtractError& error) {
    // The note goes inside a message about the archive, which need not say so twice.
    note = error.what();
    const std::string archivePrefix = "the archive: ";
    if (note.starts_with(archivePrefix)) note.erase(0, archivePrefix.size());
    if (!note.empty() && note.back() == '.') note.pop_back();
    return std::nullopt;
  }
}

SkillIconSet FromArchive(std::span<const std::uint8_t> file, const ExtractOptions& options) {
  const std::vector<LodEntry> entries = ListLodEntries(file);
  std::vector<std::string> notes;
  const auto consider = [&](const LodEntry& entry) {
    std::string note;
    std::optional<Animation> found = ReadIfAnimation(file, entry, note);
    if (found && !HoldsIcons(found->animation))
      note = InArchive(entry) + " is " + Describe(found->animation);
    if (!note.empty()) notes.push_back(note);
    return found && HoldsIcons(found->animation) ? found : std::nullopt;
  };

  // The player's own choice first, then the usual name, then whatever fits.
  if (!options.entryName.empty()) return IconsOfEntry(file, options.entryName, options);

  for (const LodEntry& entry : entries)
    if (SameEntryName(entry.name, kUsualEntry))
      if (const auto found = consider(entry))
        return IconsFrom(found->bytes, found->animation, options, InArchive(entry));

  std::vector<Animation> candidates;
  for (const LodEntry& entry : entries)
    if (!SameEntryName(entry.name, kUsualEntry))
      if (auto found = consider(entry)) candidates.push_back(std::move(*found));
  if (candidates.size() == 1)
    return IconsFrom(candidates[0].bytes, candidates[0].animation, options,
                     InArchive(*candidates[0].entry));
  if (candidates.empty()) {
    std::string message = "it holds no " + WantedAnimation() + ", as the skill icons need";
    if (!notes.empty()) message += " (" + Join(notes, "; ") + ")";
    FailIn("the archive", message);
  }
  std::vector<std::string> names;
  for (const Animation& candidate : candidates) names.push_back(PrintableName(candidate.entry->name));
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
