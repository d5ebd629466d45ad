// The skill icons as frames of an animation, and the one look-up a run
// makes: the animation of a named archive entry. Apart from the extract
// command's search of a whole archive (icon_extract.cpp), so that the
// utility, which must stay small, takes only this.
#pragma once

#include <cstdint>
#include <span>
#include <string>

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

// The icons of the entry named `entryName` in `archive`; the errors as
// ExtractSkillIcons gives them for the same archive and --def.
SkillIconSet IconsOfEntry(std::span<const std::uint8_t> archive, const std::string& entryName,
                          const ExtractOptions& options);

// The message as one sentence for the player: capitalised, with its stop.
std::string AsSentence(const std::string& message);

}  // namespace vetlomar::gamefiles
