#include "run/sibling_cells.h"

#include <algorithm>
#include <cstddef>

#include "skills/icon_set.h"

namespace vetlomar::run {
namespace {

// The cell that holds skill `skill` at any level, or the end.
SkillCells::iterator CellOfSkill(SkillCells& cells, int skill) {
  return std::find_if(cells.begin(), cells.end(), [skill](int icon) {
    return icon >= 0 && skills::SkillOfIcon(icon).skill == skill;
  });
}

bool Undo(SkillCells& cells, int offer) {
  const skills::TSkillRef taken = skills::SkillOfIcon(offer);
  const auto cell = CellOfSkill(cells, taken.skill);
  if (cell == cells.end() || *cell != offer) return false;
  if (taken.level > 0) {
    --*cell;
    return true;
  }
  std::move(cell + 1, cells.end(), cell);
  cells.back() = kCellEmpty;
  return true;
}

bool Apply(SkillCells& cells, int offer) {
  const skills::TSkillRef offered = skills::SkillOfIcon(offer);
  const auto cell = CellOfSkill(cells, offered.skill);
  if (offered.level > 0) {
    if (cell == cells.end() || *cell != offer - 1) return false;
    *cell = offer;
    return true;
  }
  if (cell != cells.end()) return false;
  const auto free = std::find(cells.begin(), cells.end(), kCellEmpty);
  if (free == cells.end()) return false;
  *free = offer;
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

std::optional<SkillCells> SiblingCells(const SkillCells& driven, const DialogOffers& last) {
  if (!IsIcon(last.first)) return std::nullopt;
  SkillCells cells = driven;
  if (last.second == kOfferNotNamed) {
    SkillCells before = driven;
    if (!Undo(before, last.first)) return std::nullopt;
    return cells;
  }
  if (!IsIcon(last.second) || last.second == last.first) return std::nullopt;
  if (!Undo(cells, last.first) || !Apply(cells, last.second)) return std::nullopt;
  return cells;
}

int CellHolding(const SkillCells& cells, int icon) {
  const auto cell = std::find(cells.begin(), cells.end(), icon);
  return cell == cells.end() ? 0 : static_cast<int>(cell - cells.begin()) + 1;
}

int CellShowingSlot(const SkillCells& cells, const skills::TConditionSlot& slot,
                    const skills::IconFiles& icons) {
  if (!slot.active) return 0;
  for (std::size_t n = 0; n < cells.size(); ++n) {
    if (!IsIcon(cells[n])) continue;
    const auto& icon = icons.icons[static_cast<std::size_t>(cells[n])];
    if (icon && icon->size() == skills::kIconPixels && TemplateIsIcon(slot.skillTemplate, *icon))
      return static_cast<int>(n) + 1;
  }
  return 0;
}

}  // namespace vetlomar::run
