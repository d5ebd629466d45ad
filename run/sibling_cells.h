// The skills of the path that differs from a driven one only in its last
// choice, from the driven path's final cells and the two offers its last
// level-up dialog showed: the driven path took the first offer, its sibling
// the second, and everything before that level-up was the same on both.
#pragma once

#include <optional>
#include <vector>

#include "run/run_services.h"
#include "skills/cell_names.h"
#include "skills/condition_slots.h"
#include "skills/icon_set.h"

namespace vetlomar::run {

// The sibling's cells as the game would draw them: the first offer undone
// (a skill it brought at Basic taken out of its cell, the cells after it
// moving up one; a skill it raised one level down where it stands), then the
// second applied (a skill held raised one level in its cell; a new one at
// Basic in the next free cell). Each cell keeps how near its icon was; a
// cell the second offer changed is near when any of the driven path's cells
// was: a display that shows the icons in colours of its own (16 bits) shows
// every one of them so. A lone offer leaves nothing to choose: the sibling
// ends as the driven path does. Nothing when the offers cannot have been
// those of this path's last level-up (the first offer's skill is not in its
// cells at the offered level, the second's is not one level below it or
// absent for a new skill, no cell is free) or when no offer was named: the
// sibling is then driven.
std::optional<skills::CellNames> SiblingCells(const skills::CellNames& driven,
                                              const DialogOffers& last);

// Learning, as a skill number: under one mod's rule taking it grants one
// more level at once, in a dialog of its own.
inline constexpr int kLearningSkill = 22;

// Whether the sibling of the path whose dialogs were `offers` is to be
// driven though its last dialog was read: its own offer, the second, is
// Learning, which may bring a level-up beyond it that no dialog the driven
// path read shows.
bool DrivesSiblingOf(const std::vector<DialogOffers>& offers);

// The lowest cell number whose icon would show the skill of `slot`, as its
// capture would have shown it: the slot's template equal to the inner square
// of that icon's file, as the run's scan of the window compares them; 0 when
// none does, and for a slot that is off.
int CellShowingSlot(const skills::CellNames& cells, const skills::TConditionSlot& slot,
                    const skills::IconFiles& icons);

}  // namespace vetlomar::run
