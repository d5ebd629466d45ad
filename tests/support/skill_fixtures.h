// What the skill tests share: our icons as pictures and files, and the
// training game brought to a hero screen with chosen skills.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "skills/bmp_writer.h"
#include "skills/bmp_reader.h"
#include "skills/condition_slots.h"
#include "skills/icon_set.h"
#include "tests/support/run_fakes.h"
#include "tests/support/temp_directory.h"
#include "training/game_model.h"
#include "training/icon_art.h"
#include "training/simulated_desktop.h"

namespace vetlomar::testing {

inline skills::Picture IconPicture(int number, int level) {
  const training::IconPixels pixels = training::SkillIcon(number, level);
  return {training::kIconSize, training::kIconSize,
          std::vector<game::ColorRef>(pixels.begin(), pixels.end())};
}

// An icon file as the asset tool writes it: 24 bits, rows bottom-up.
inline std::vector<std::uint8_t> IconFile(int number, int level) {
  const skills::Picture picture = IconPicture(number, level);
  return skills::EncodeBmp(
      skills::ImageFromColors(picture.pixels, picture.width, picture.height, 24));
}

// The 84 icon files of a run directory, Data/Skills/44x44 under `folder`.
inline void WriteOurIconFiles(const TempDirectory& folder) {
  for (int index = 0; index < skills::kIconCount; ++index) {
    const skills::TSkillRef ref = skills::SkillOfIcon(index);
    std::string name = skills::IconFileName(index);
    std::replace(name.begin(), name.end(), '\\', '/');
    folder.Write(name, IconFile(ref.skill, ref.level));
  }
}

// Our icons drawn in other colours, every channel inverted: icon files that
// are not those of the game, so that no cell is named by them.
inline void WriteIconFilesInOtherColours(const TempDirectory& folder) {
  for (int index = 0; index < skills::kIconCount; ++index) {
    const skills::TSkillRef ref = skills::SkillOfIcon(index);
    skills::Picture picture = IconPicture(ref.skill, ref.level);
    for (game::ColorRef& color : picture.pixels) color ^= game::kAllColorBits;
    std::string name = skills::IconFileName(index);
    std::replace(name.begin(), name.end(), '\\', '/');
    folder.Write(name, skills::EncodeBmp(skills::ImageFromColors(picture.pixels, picture.width,
                                                           picture.height, 24)));
  }
}

// The icon files of a run directory, as the matcher reads them.
inline skills::IconFiles OurIconFiles() {
  skills::IconFiles files;
  for (int index = 0; index < skills::kIconCount; ++index) {
    const skills::TSkillRef ref = skills::SkillOfIcon(index);
    files.icons[static_cast<std::size_t>(index)] = IconPicture(ref.skill, ref.level).pixels;
  }
  return files;
}

inline skills::Picture DefaultPicture() { return skills::DecodeDefaultPicture(IconFile(1, 0)); }

inline skills::TSkillTemplate TemplateOf(const skills::Picture& picture) {
  skills::TConditionSlot slot;
  slot.picture = picture;
  skills::CutSkillTemplate(slot);
  return slot.skillTemplate;
}

inline skills::TSkillTemplate TemplateOf(training::Skill skill) {
  return TemplateOf(IconPicture(skill.number, skill.level));
}

// Switches a slot on the way its check box does: the template is cut from
// the picture the slot shows.
inline void Activate(skills::TConditionSlot& slot, const training::Skill* skill = nullptr) {
  if (skill) slot.picture = IconPicture(skill->number, skill->level);
  skills::CutSkillTemplate(slot);
  slot.active = true;
}

// The training game on a simulated desktop, its hero screen open for one
// hero after the given choices ('1' or '2', one per level-up).
class HeroScreen {
 public:
  HeroScreen(int heroIndex, const std::string& choices, training::SimOptions options = {})
      : desktop(std::move(options)) {
    training::GameModel& model = desktop.model();
    for (int i = 0; i < heroIndex; ++i) model.KeyDown('H', false);
    for (const char choice : choices) {
      model.KeyDown(training::kKeyTab, false);
      for (const char* letter = training::kLevelUpCode; *letter; ++letter)
        model.KeyDown(static_cast<unsigned>(*letter), true);
      model.KeyDown(training::kKeyEnter, false);
      model.KeyDown(static_cast<unsigned>(choice), true);
      model.KeyDown(training::kKeyEnter, false);
    }
    model.KeyDown(training::kKeyEnter, false);
    EXPECT_EQ(model.screen(), training::Screen::HeroScreen);
    desktop.SetForeground(training::kSimGameWindow);
    dc = desktop.GetWindowDc(training::kSimGameWindow);
  }

  // The skill shown in cell 1 to 8.
  training::Skill Cell(int cellNumber) {
    training::GameModel& model = desktop.model();
    return model.heroes()[static_cast<std::size_t>(model.selectedHero())]
        .skills.at(static_cast<std::size_t>(cellNumber - 1));
  }
  std::size_t SkillCount() {
    training::GameModel& model = desktop.model();
    return model.heroes()[static_cast<std::size_t>(model.selectedHero())].skills.size();
  }

  training::SimulatedDesktop desktop;
  game::DcHandle dc = 0;
};

}  // namespace vetlomar::testing
