#include "gamefiles/icon_extract.h"

#include <optional>

#include "gamefiles/def_animation.h"
#include "gamefiles/lod_archive.h"
#include "run/bmp_file.h"
#include "skills/catalogue.h"

namespace vetlomar::gamefiles {
namespace {

// Skill S at level L is frame 3*S + L, so icon index i is frame i + 3.
constexpr std::size_t kFirstIconFrame = 3;
constexpr std::size_t kLeastFrames = kFirstIconFrame + kIconCount;
constexpr const char* kUsualEntry = "SECSKILL.DEF";
constexpr std::size_t kMostNamed = 8;  // entries named in one message
const std::string kWanted =
    "44x44 animation with at least " + std::to_string(kLeastFrames) + " frames";

std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

[[noreturn]] void FailIn(const std::string& where, const std::string& message) {
  throw ExtractError(where + ": " + message + ".");
}

bool HoldsIcons(const DefAnimation& animation) {
  return animation.width == kIconSide && animation.height == kIconSide &&
         animation.frames.size() >= kLeastFrames;
}

std::string Describe(const DefAnimation& animation) {
  return std::to_string(animation.width) + "x" + std::to_string(animation.height) + " with " +
         std::to_string(animation.frames.size()) + " frames";
}

std::string Join(const std::vector<std::string>& names, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < kMostNamed; ++i)
    text += (i == 0 ? "" : separator) + names[i];
  if (names.size() > kMostNamed) text += " and " + std::to_string(names.size() - kMostNamed) + " more";
  return text;
}

// Reads the animation's header and blocks; the error names `where`.
DefAnimation ReadAnimationIn(std::span<const std::uint8_t> def, const std::string& where) {
  try {
    return ReadDefAnimation(def);
  } catch (const ExtractError& error) {
    FailIn(where, error.what());
  }
}

SkillIconSet IconsFrom(std::span<const std::uint8_t> def, const DefAnimation& animation,
                       const ExtractOptions& options, const std::string& where) {
  if (!HoldsIcons(animation))
    FailIn(where, "it is " + Describe(animation) + ", but the skill icons need a " + kWanted);
  SkillIconSet set;
  set.source = where;
  try {
    for (std::size_t i = 0; i < kIconCount; ++i) {
      const std::size_t frame = kFirstIconFrame + i;
      const FrameHeader header = ReadFrameHeader(def, animation, frame);
      if (header.fullWidth != kIconSide || header.fullHeight != kIconSide)
        throw ExtractError("frame " + std::to_string(frame) + ": its canvas is " +
                           std::to_string(header.fullWidth) + "x" +
                           std::to_string(header.fullHeight) + ", not 44x44");
      set.icons[i] = CanvasColors(DecodeFrame(def, animation, frame), animation.palette,
                                  options.rgb565);
    }
  } catch (const ExtractError& error) {
    FailIn(where, error.what());
  }
  return set;
}

std::string InArchive(const LodEntry& entry) {
  return PrintableName(entry.name) + " in the archive";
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
  if (!options.entryName.empty()) {
    for (const LodEntry& entry : entries) {
      if (!SameEntryName(entry.name, options.entryName)) continue;
      const std::vector<std::uint8_t> bytes = ReadLodEntry(file, entry);
      const std::string where = InArchive(entry);
      return IconsFrom(bytes, ReadAnimationIn(bytes, where), options, where);
    }
    FailIn("the archive", "it has no entry named \"" + PrintableName(options.entryName) + "\"");
  }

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
    std::string message = "it holds no " + kWanted + ", as the skill icons need";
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
    std::string message = Capitalised(error.what());
    if (message.empty() || message.back() != '.') message += '.';
    throw ExtractError(message);
  }
}

std::vector<std::uint8_t> EncodeIconFile(const IconImage& icon) {
  return run::EncodeBmp(run::ImageFromColors(icon, kIconSide, kIconSide, 24));
}

}  // namespace vetlomar::gamefiles
