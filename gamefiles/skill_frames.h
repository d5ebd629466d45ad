// The skill icons as frames of an animation, and the one look-up a run
// makes: the animation of a named archive entry. Apart from the extract
// command's search of a whole archive (icon_extract.cpp), so that the
// utility, which must stay small, takes only this.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gamefiles/def_animation.h"
#include "gamefiles/icon_extract.h"
#include "gamefiles/lod_archive.h"

namespace vetlomar::gamefiles {

// Skill S at level L is frame 3*S + L, so icon index i is frame i + 3.
inline constexpr std::size_t kFirstIconFrame = 3;
inline constexpr std::size_t kLeastFrames = kFirstIconFrame + kIconCount;

// "44x44 animation with at least 87 frames".
std::string WantedAnimation();

// Throws ExtractError "<where>: <message>.".
[[noreturn]] void FailIn(const std::string& where, const std::string& message);

bool HoldsIcons(const DefAnimation& animation);
std::string Describe(const DefAnimation& animation);  // "44x44 with 87 frames"

// Reads the animation's header and blocks; the error names `where`.
DefAnimation ReadAnimationIn(std::span<const std::uint8_t> def, const std::string& where);

// The 84 icons of the animation; the error names `where`.
SkillIconSet IconsFrom(std::span<const std::uint8_t> def, const DefAnimation& animation,
                       const ExtractOptions& options, const std::string& where);

// "SECSKILL.DEF in the archive".
std::string InArchive(const LodEntry& entry);

// The icons of one entry of `archive`; the error names the entry.
SkillIconSet IconsOfThatEntry(std::span<const std::uint8_t> archive, const LodEntry& entry,
                              const ExtractOptions& options);

// True when an entry is named `entryName`, letter case aside.
bool HasEntry(const std::vector<LodEntry>& entries, const std::string& entryName);

// The icons of the first entry named `entryName` in `archive` that holds
// them, letter case aside: the one rule by which the utility and the extract
// command take an archive's animation, so that both take the same entry.
// Entries of that name that cannot be read, or hold no icons, are passed
// over; when none is left, the error says why each was (for one entry as
// ExtractSkillIcons gives it for the same archive and --def).
SkillIconSet IconsOfEntry(std::span<const std::uint8_t> archive, const std::string& entryName,
                          const ExtractOptions& options);

// The message as one sentence for the player: capitalised, with its stop.
std::string AsSentence(const std::string& message);

}  // namespace vetlomar::gamefiles
