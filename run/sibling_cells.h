// The skills of the path that differs from a driven one only in its last
// choice, from the driven path's final cells and the two offers its last
// level-up dialog showed: the driven path took the first offer, its sibling
// the second, and everything before that level-up was the same on both.
#pragma once

#include <array>
#include <optional>

#include "run/run_services.h"
#include "skills/cell_checks.h"
#include "skills/condition_slots.h"
#include "skills/icon_set.h"

namespace vetlomar::run {

// What each of the eight cells shows, [n - 1] for cell n: an icon index
// (skills::IconIndexOf), or one of these.
inline constexpr int kCellEmpty = -1;
inline constexpr int kCellUnknown = -2;  // an icon that no icon file names
using SkillCells = std::array<int, skills::kCellCount>;

// The sibling's cells as the game would draw them: the first offer undone
// (a skill it brought at Basic taken out of its cell, the cells after it
// moving up one; a skill it raised one level down where it stands), then the
// second applied (a skill held raised one level in its cell; a new one at
// Basic in the next free cell). A lone offer leaves nothing to choose: the
// sibling ends as the driven path does. Nothing when the offers cannot have
// been those of this path's last level-up (the first offer's skill is not in
// its cells at the offered level, the second's is not one level below it or
// absent for a new skill, no cell is free) or when no offer was named: the
// sibling is then driven.
std::optional<SkillCells> SiblingCells(const SkillCells& driven, const DialogOffers& last);

// The lowest cell number that holds icon `icon`, 0 when none does.
int CellHolding(const SkillCells& cells, int icon);

// The lowest cell number whose icon would show the skill of `slot`, as its
// capture would have shown it: the slot's template equal to the inner square
// of that icon's file, as the run's scan of the window compares them; 0 when
// none does, and for a slot that is off.
int CellShowingSlot(const SkillCells& cells, const skills::TConditionSlot& slot,
                    const skills::IconFiles& icons);

}  // namespace vetlomar::run
