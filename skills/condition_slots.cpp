#include "skills/condition_slots.h"

#include <stdexcept>
#include <utility>

namespace vetlomar::skills {

ConditionSlots::ConditionSlots(const Picture& defaultPicture) {
  for (const SlotKind kind : {SlotKind::Stop, SlotKind::Never}) {
    for (int number = 1; number <= 3; ++number) {
      TConditionSlot& slot = slots_[Index(kind, number)];
      slot.kind = kind;
      slot.number = number;
      slot.picture = defaultPicture;
    }
  }
}

void CutSkillTemplate(TConditionSlot& slot) {
  // Every element is written, so a smaller picture leaves CLR_INVALID where
  // it has no pixel rather than anything of the former template.
  for (int x = 0; x < kTemplateSide; ++x) {
    for (int y = 0; y < kTemplateSide; ++y) {
      slot.skillTemplate.At(x, y) = slot.picture.PixelAt(x + kTemplateInset, y + kTemplateInset);
    }
  }
}

bool LoadSlotIcon(TConditionSlot& slot, int levelIndex, int skillIndex,
                  SlotIconServices& services) {
  slot.selection = TSkillRef{.skill = skillIndex + 1, .level = levelIndex};
  const std::string name = SkillIconFileName(slot.selection);

  // Read and decode all of it before anything of the slot changes: a file
  // that fails halfway leaves the former picture and template in place.
  auto file = services.ReadIconFile(name);
  if (auto* error = std::get_if<std::string>(&file)) {
    services.ShowError(*error);
    return false;
  }
  auto decoded = DecodeBmp(std::get<std::vector<std::uint8_t>>(file));
  if (auto* error = std::get_if<std::string>(&decoded)) {
    services.ShowError(*error);
    return false;
  }
  slot.picture = std::move(std::get<Picture>(decoded));

  // The image repaints with the new picture in this pass; handlers that run
  // in it already see that picture, and the cut follows them.
  services.ProcessMessages();
  CutSkillTemplate(slot);
  return true;
}

Picture DecodeDefaultPicture(std::span<const std::uint8_t> bmpFile) {
  auto decoded = DecodeBmp(bmpFile);
  if (auto* error = std::get_if<std::string>(&decoded)) {
    throw std::logic_error("the built-in default picture does not decode: " + *error);
  }
  return std::move(std::get<Picture>(decoded));
}

}  // namespace vetlomar::skills
