/*
 * Works out a sibling's cells by editing a copy of the driven path's: Undo takes the first offer
 * back, then Apply enters the second, and a false from either becomes nullopt. That order matters,
 * since undoing a new skill can free the cell Apply needs. CellShowingSlot separately matches a
 * slot's template against icon images. IsIcon stands guard before an offer is decoded or an icon
 * indexed.
 */
#include "run/sibling_cells.h"

#include <algorithm>
#include <cstddef>

namespace vetlomar::run {
namespace {

using skills::CellName;
using skills::CellNames;

// The cell that holds skill `skill` at any level, or the end.
CellNames::iterator CellOfSkill(CellNames& cells, int skill) {
  return std::find_if(cells.begin(), cells.end(), [skill](const CellName& cell) {
    return cell.Named() && skills::SkillOfIcon(cell.icon).skill == skill;
  });
}

bool Undo(CellNames& cells, int offer) {
  const skills::TSkillRef taken = skills::SkillOfIcon(offer);
  const auto cell = CellOfSkill(cells, taken.skill);
  // The level must match too: a held skill at another level than the offered one fails.
  if (cell == cells.end() || cell->icon != offer) return false;
  if (taken.level > 0) {
    --cell->icon;
    return true;
  }
  // When `cell` is the last one nothing moves; otherwise the final cell is left holding a stale
  // value, so it is emptied next.
  std::move(cell + 1, cells.end(), cell);
  cells.back() = CellName{};
  return true;
}

bool Apply(CellNames& cells, int offer, CellName::Kind kind) {
  const skills::TSkillRef offered = skills::SkillOfIcon(offer);
  const auto cell = CellOfSkill(cells, offered.skill);
  if (offered.level > 0) {
    // The icons of one skill's levels are consecutive, so the level below is `offer - 1`.
    if (cell == cells.end() || cell->icon != offer - 1) return false;
    *cell = {kind, offer};
    return true;
  }
  if (cell != cells.end()) return false;
  const auto free = std::find(cells.begin(), cells.end(), CellName{});
  if (free == cells.end()) return false;
  *free = {kind, offer};
  return true;
}

bool IsIcon(int offer) { return offer >= 0 && offer < skills::kIconCount; }

bool TemplateIsIcon(const skills::TSkillTemplate& skillTemplate, const skills::IconImage& icon) {
  for (int x = 0; x < skills::kTemplateSide; ++x)
    for (int y = 0; y < skills::kTemplateSide; ++y) {
      const auto at = static_cast<std::size_t>((y + skills::kTemplateInset) * skills::kIconSide +
                                               x + skills::kTemplateInset);
      if (skillTemplate.At(x, y) != icon[at]) return false;
    }
  return true;
}

}  // namespace

std::optional<CellNames> SiblingCells(const CellNames& driven, const DialogOffers& last) {
  if (!IsIcon(last.first)) return std::nullopt;
  CellNames cells = driven;
  if (last.second == kOfferNotNamed) {
    // A scratch copy: Undo runs only to prove that the offer fits, and its result is dropped.
    CellNames before = driven;
    if (!Undo(before, last.first)) return std::nullopt;
    return cells;
  }
  if (!IsIcon(last.second) || last.second == last.first) return std::nullopt;
  const bool near = std::any_of(driven.begin(), driven.end(), [](const CellName& cell) {
    return cell.kind == CellName::Kind::Near;
  });
  const CellName::Kind kind = near ? CellName::Kind::Near : CellName::Kind::Exact;
  if (!Undo(cells, last.first) || !Apply(cells, last.second, kind)) return std::nullopt;
  return cells;
}

bool DrivesSiblingOf(const std::vector<DialogOffers>& offers) {
  if (offers.empty()) return false;
  const int second = offers.back().second;
  return IsIcon(second) && skills::SkillOfIcon(second).skill == kLearningSkill;
}

int CellShowingSlot(const CellNames& cells, const skills::TConditionSlot& slot,
                    const skills::IconFiles& icons) {
  if (!slot.active) return 0;
  // Cells count from 1 in the result, which keeps 0 free to mean none.
  for (std::size_t n = 0; n < cells.size(); ++n) {
    if (!cells[n].Named() || !IsIcon(cells[n].icon)) continue;
    const auto& icon = icons.icons[static_cast<std::size_t>(cells[n].icon)];
    // The size test comes first because TemplateIsIcon indexes without a bounds check.
    if (icon && icon->size() == skills::kIconPixels && TemplateIsIcon(slot.skillTemplate, *icon))
      return static_cast<int>(n) + 1;
  }
  return 0;
}

}  // namespace vetlomar::run
