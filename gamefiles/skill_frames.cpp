/*
 * Cuts the skill icons out of an animation's frames and chooses which archive entry supplies them.
 * IconsOfEntry walks the directory and hands each entry of the wanted name to IconsOfThatEntry,
 * which reads its bytes, parses them through ReadAnimationIn and decodes the frames in IconsFrom.
 * A step that cannot go on throws ExtractError, and IconsOfEntry catches it to try the next entry.
 * Once the directory is read, an ExtractError therefore reaches its caller only when no entry will
 * do.
 */
#include "gamefiles/skill_frames.h"

#include "skills/bmp_writer.h"

namespace vetlomar::gamefiles {

std::string WantedAnimation() {
  return "44x44 animation with at least " + std::to_string(kLeastFrames) + " frames";
}

void FailIn(const std::string& where, const std::string& message) {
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

DefAnimation ReadAnimationIn(std::span<const std::uint8_t> def, const std::string& where) {
  try {
    return ReadDefAnimation(def);
  } catch (const ExtractError& error) {
    FailIn(where, error.what());
  }
}

SkillIconSet IconsFrom(std::span<const std::uint8_t> def, const DefAnimation& animation,
                       const ExtractOptions& options, const std::string& where) {
  // Has to come before the loop because it bounds the frame numbers there: with 84 icons the last
  // one is frame 3 + 83 = 86, which an animation of 87 frames just has.
  if (!HoldsIcons(animation))
    FailIn(where, "it is " + Describe(animation) + ", but the skill icons need a " + WantedAnimation());
  SkillIconSet set;
  set.source = where;
  try {
    for (std::size_t i = 0; i < kIconCount; ++i) {
      const std::size_t frame = kFirstIconFrame + i;
      // The canvas is checked frame by frame, since the test above saw only the animation's own
      // width and height. The throw lands in the catch below, which puts `where` in front of it.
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

SkillIconSet IconsOfThatEntry(std::span<const std::uint8_t> archive, const LodEntry& entry,
                              const ExtractOptions& options) {
  const std::vector<std::uint8_t> bytes = ReadLodEntry(archive, entry);
  const std::string where = InArchive(entry);
  return IconsFrom(bytes, ReadAnimationIn(bytes, where), options, where);
}

bool HasEntry(const std::vector<LodEntry>& entries, const std::string& entryName) {
  for (const LodEntry& entry : entries)
    if (SameEntryName(entry.name, entryName)) return true;
  return false;
}

SkillIconSet IconsOfEntry(std::span<const std::uint8_t> archive, const std::string& entryName,
                          const ExtractOptions& options) {
  // One reason for each entry of that name that failed, in directory order. If it is still empty
  // after the loop, no name matched.
  std::vector<std::string> why;
  // One entry at a time: the bytes of one that does not do are gone before the next is read.
  for (const LodEntry& entry : ListLodEntries(archive)) {
    if (!SameEntryName(entry.name, entryName)) continue;
    try {
      return IconsOfThatEntry(archive, entry, options);
    } catch (const ExtractError& error) {
      why.push_back(error.what());
    }
  }
  if (why.empty()) FailIn("the archive", "it has no entry named \"" + PrintableName(entryName) + "\"");
  if (why.size() == 1) throw ExtractError(why[0]);
  std::string each;
  for (std::string& reason : why) {
    // Inside a message about the archive, which need not say so again.
    if (reason.starts_with("the archive: ")) reason.erase(0, 13);
    // FailIn ends the whole message with a stop, so the inner ones go: "A: x." and "B: y." become
    // "(A: x; B: y)".
    if (reason.ends_with('.')) reason.pop_back();
    each += (each.empty() ? "" : "; ") + reason;
  }
  FailIn("the archive", "none of its " + std::to_string(why.size()) + " entries named \"" +
                            PrintableName(entryName) + "\" holds the skill icons (" + each + ")");
}

std::string AsSentence(const std::string& message) {
  std::string sentence = message;
  // Only an ASCII small letter is raised, 32 being its distance from the capital; a message that
  // starts with a file name in capitals stays as it is.
  if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z')
    sentence[0] = static_cast<char>(sentence[0] - 32);
  if (sentence.empty() || sentence.back() != '.') sentence += '.';
  return sentence;
}

std::vector<std::uint8_t> EncodeIconFile(const IconImage& icon) {
  return skills::EncodeBmp(skills::ImageFromColors(icon, kIconSide, kIconSide, 24));
}

}  // namespace vetlomar::gamefiles
