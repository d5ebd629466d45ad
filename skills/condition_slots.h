// The six condition slots of the second step: what each one shows, and the
// 36 by 36 template cut from it that the cell checks compare the game window
// with. The window owns the slots; the checks only read them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/file_port.h"
#include "game/game_port.h"
#include "skills/bmp_reader.h"
#include "skills/catalogue.h"

namespace vetlomar::skills {

inline constexpr int kTemplateSide = 36;
inline constexpr int kTemplateElements = kTemplateSide * kTemplateSide;
// An icon's frame that the game does not show in a skill cell.
inline constexpr int kTemplateInset = 4;

// Stored column by column, the order in which the checks walk a cell.
struct TSkillTemplate {
  std::array<game::ColorRef, kTemplateElements> elements{};

  static constexpr std::size_t IndexOf(int x, int y) {
    return static_cast<std::size_t>(kTemplateSide * x + y);
  }
  game::ColorRef At(int x, int y) const { return elements[IndexOf(x, y)]; }
  game::ColorRef& At(int x, int y) { return elements[IndexOf(x, y)]; }
  friend bool operator==(const TSkillTemplate&, const TSkillTemplate&) = default;
};

enum class SlotKind { Stop, Never };

struct TConditionSlot {
  SlotKind kind = SlotKind::Stop;
  int number = 1;  // 1 to 3 within its kind
  bool active = false;
  TSkillRef selection{.skill = 1, .level = 0};  // follows the combos, even when a load fails
  Picture picture;                // what the slot's image shows
  TSkillTemplate skillTemplate;   // all 0 until the first cut
};

// The six slots with their start state; every slot shows `defaultPicture`
// until its first icon is loaded.
class ConditionSlots {
 public:
  explicit ConditionSlots(const Picture& defaultPicture);

  TConditionSlot& stop(int number) { return slots_[Index(SlotKind::Stop, number)]; }
  TConditionSlot& never(int number) { return slots_[Index(SlotKind::Never, number)]; }
  const TConditionSlot& stop(int number) const { return slots_[Index(SlotKind::Stop, number)]; }
  const TConditionSlot& never(int number) const {
    return slots_[Index(SlotKind::Never, number)];
  }
  const TConditionSlot& slot(SlotKind kind, int number) const { return slots_[Index(kind, number)]; }

 private:
  static std::size_t Index(SlotKind kind, int number) {
    return static_cast<std::size_t>((kind == SlotKind::Stop ? 0 : 3) + number - 1);
  }
  std::array<TConditionSlot, 6> slots_;
};

// Cuts the template from the slot's picture as it is now.
void CutSkillTemplate(TConditionSlot& slot);

// Loads the icon of the combos' selection (level = level item index, skill =
// skill item index + 1) through `files` and cuts the template from it, with
// `pass`, one event-loop pass, between the two: the slot's image repaints
// with the new picture there, and handlers that run in it see that picture
// already. On a failure the error box's text comes back, no pass is made,
// and picture and template stay those of the former selection.
std::optional<std::string> LoadSlotIcon(TConditionSlot& slot, int levelIndex, int skillIndex,
                                        files::FilePort& files,
                                        const std::function<void()>& pass);

// The built-in default picture from the bytes the program carries.
Picture DecodeDefaultPicture(std::span<const std::uint8_t> bmpFile);

}  // namespace vetlomar::skills
