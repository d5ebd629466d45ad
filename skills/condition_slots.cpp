#include "skills/condition_slots.h"

#include <stdexcept>
#include <utility>
#include <variant>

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

namespace {

// A file past the reader's cap is refused in the reader's words, and never
// read whole; one that grows past it while it is read gets the read's own.
std::variant<std::vector<std::uint8_t>, std::string> ReadIconFile(files::FilePort& files,
                                                                 const std::string& name) {
  if (const auto size = files.SizeOf(name); size && *size > kLargestBitmapFile)
    return BitmapFileTooLargeText(*size);
  auto bytes = files.Read(name, kLargestBitmapFile);
  if (auto* error = std::get_if<files::FileError>(&bytes)) return std::move(error->message);
  return std::move(std::get<std::vector<std::uint8_t>>(bytes));
}

}  // namespace

std::optional<std::string> LoadSlotIcon(TConditionSlot& slot, int levelIndex, int skillIndex,
                                        files::FilePort& files,
                                        const std::function<void()>& pass) {
  slot.selection = TSkillRef{.skill = skillIndex + 1, .level = levelIndex};

  // Read and decode all of it before anything of the slot changes: a file
  // that fails halfway leaves the former picture and template in place.
  auto file = ReadIconFile(files, SkillIconFileName(slot.selection));
  if (auto* error = std::get_if<std::string>(&file)) return std::move(*error);
  auto decoded = DecodeBmp(std::get<std::vector<std::uint8_t>>(file));
  if (auto* error = std::get_if<std::string>(&decoded)) return std::move(*error);
  slot.picture = std::move(std::get<Picture>(decoded));

  if (pass) pass();
  CutSkillTemplate(slot);
  return std::nullopt;
}

Picture DecodeDefaultPicture(std::span<const std::uint8_t> bmpFile) {
  auto decoded = DecodeBmp(bmpFile);
  if (auto* error = std::get_if<std::string>(&decoded)) {
    throw std::logic_error("the built-in default picture does not decode: " + *error);
  }
  return std::move(std::get<Picture>(decoded));
}

}  // namespace vetlomar::skills
