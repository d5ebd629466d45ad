// What the tests of the training game's model share: a run's key sequences
// sent to the model key for key, and the checks of what a skill cell shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "training/game_model.h"

namespace vetlomar::testing {

// Drives the model with the key sequences of a run, key for key.
class RunSequences {
 public:
  explicit RunSequences(training::GameModel& model) : model_(model) {}

  void Key(unsigned key) { model_.KeyDown(key, false); }
  // Control goes down as a key of its own before the key itself.
  void CtrlKey(unsigned key) {
    model_.KeyDown(training::kKeyControl, true);
    model_.KeyDown(key, true);
  }
  void Click() {
    model_.MouseDown();
    model_.MouseUp();
  }
  void KeyAndClick(unsigned key) {
    Key(key);
    Click();
  }

  void CheatSave() {
    Key('S');
    for (const char letter : std::string("CHIT")) CtrlKey(static_cast<unsigned>(letter));
    KeyAndClick(training::kKeyEnter);
    KeyAndClick(training::kKeyEnter);
  }
  void Reload() {
    KeyAndClick(training::kKeyEnter);
    Key('L');
    KeyAndClick(training::kKeyEnter);
    CtrlKey('S');
    Click();
    KeyAndClick(training::kKeyEnter);
  }
  void SelectHero(int heroIndex) {
    for (int i = 0; i < heroIndex; ++i) Key('H');
  }
  void TypeLevelUpCode() {
    KeyAndClick(training::kKeyTab);
    for (const char* letter = training::kLevelUpCode; *letter; ++letter)
      CtrlKey(static_cast<unsigned>(*letter));
    KeyAndClick(training::kKeyEnter);
  }
  void Choose(char choice) {
    CtrlKey(static_cast<unsigned>(choice));
    KeyAndClick(training::kKeyEnter);
  }
  // One whole path after the cheat save, with the offers seen at each level.
  std::vector<std::vector<training::Skill>> Path(int heroIndex, const std::string& bits) {
    Reload();
    SelectHero(heroIndex);
    std::vector<std::vector<training::Skill>> offersSeen;
    for (const char bit : bits) {
      TypeLevelUpCode();
      offersSeen.push_back(model_.offers());
      Choose(bit == '0' ? '1' : '2');
    }
    KeyAndClick(training::kKeyEnter);
    return offersSeen;
  }

 private:
  training::GameModel& model_;
};

// Cell `cell` equals the icon's inner square, and the icon's frame lies around it.
inline void ExpectIconInCell(const training::GameModel& model, int cell,
                             const training::Skill& skill, bool as565) {
  using training::kIconBorder, training::kIconSize;
  const training::Rect rect = training::SkillCell(cell);
  const training::IconPixels icon = training::SkillIcon(skill.number, skill.level);
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      const std::uint32_t file = icon[y * kIconSize + x];
      ASSERT_EQ(model.PixelAt(rect.left - kIconBorder + x, rect.top - kIconBorder + y),
                as565 ? training::To565(file) : file)
          << "cell " << cell << " icon pixel " << x << "," << y;
    }
}

inline void ExpectCellPlain(const training::GameModel& model, int cell) {
  const training::Rect rect = training::SkillCell(cell);
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      ASSERT_EQ(model.PixelAt(x, y), model.PixelAt(rect.left, rect.top)) << "cell " << cell;
}

}  // namespace vetlomar::testing
