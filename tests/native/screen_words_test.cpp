// The training game's screens speak the language of its title: the English
// table holds no Cyrillic letter, and every text of either table is there.
#include "training/screen_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "training/skill_names.h"

namespace vetlomar::training {
namespace {

std::vector<std::string> TextsOf(const ScreenWords& w) {
  return {w.map,    w.selectedHero, w.level,   w.mapKeys,  w.save,       w.doSave,
          w.saved,  w.close,        w.load,    w.doLoad,   w.yourTurn,   w.loaded,
          w.message, w.send,        w.reaches, w.nothingToLearn, w.choose, w.heroLevel,
          w.heroKeys};
}

bool HasCyrillic(const std::string& text) {
  // Cyrillic letters are U+0400 to U+04FF: lead bytes 0xD0 to 0xD3 in UTF-8.
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0xD0 && static_cast<unsigned char>(c) <= 0xD3) return true;
  return false;
}

TEST(ScreenWords, EachTitleHasItsLanguagesWords) {
  const std::vector<std::string> russian = TextsOf(kRussianScreens);
  const std::vector<std::string> english = TextsOf(kEnglishScreens);
  for (std::size_t i = 0; i < english.size(); ++i) {
    EXPECT_FALSE(english[i].empty()) << i;
    EXPECT_FALSE(HasCyrillic(english[i])) << english[i];
    EXPECT_NE(english[i], russian[i]) << i;
  }
  EXPECT_EQ(kEnglishScreens.language, texts::Language::English);
  EXPECT_EQ(SkillName(3, kEnglishScreens.language), "Logistics");
  EXPECT_EQ(LevelName(2, kEnglishScreens.language), "Expert");
  EXPECT_EQ(LevelName(2, kRussianScreens.language), "Эксперт");
  EXPECT_EQ(Filled(kEnglishScreens.heroLevel, {"5", "2", "8"}), "Level 5, skills 2 of 8");
  EXPECT_EQ(Filled(kRussianScreens.heroLevel, {"5", "2", "8"}), "Уровень 5, навыков 2 из 8");
}

}  // namespace
}  // namespace vetlomar::training
