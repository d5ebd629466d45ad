/*
 * Checks the fixed data of the skill catalogue: the icon path built from a skill and level, and
 * the display texts, whose position in their arrays carries meaning.
 */
#include "skills/catalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace vetlomar::skills {
namespace {

// The level is the hundreds digit and the skill is padded to two digits, so {9, 0} gives 009 and
// {28, 2} gives 228.
TEST(SkillIconFileName, LevelDigitThenTwoDigitSkillNumber) {
  const struct {
    TSkillRef ref;
    const char* name;
  } cases[] = {
      {{1, 0}, "Data\\Skills\\44x44\\001.bmp"},  {{14, 1}, "Data\\Skills\\44x44\\114.bmp"},
      {{28, 2}, "Data\\Skills\\44x44\\228.bmp"}, {{9, 0}, "Data\\Skills\\44x44\\009.bmp"},
      {{10, 0}, "Data\\Skills\\44x44\\010.bmp"}, {{27, 2}, "Data\\Skills\\44x44\\227.bmp"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SkillIconFileName(c.ref), c.name) << c.ref.skill << " at " << c.ref.level;
}

TEST(Catalogue, TextsAsTheCombosShowThem) {
  // The sizes are asserted first, because a shorter array would make the fixed indexes below read
  // past its end.
  ASSERT_EQ(kSkillTexts.size(), 28u);
  ASSERT_EQ(kLevelTexts.size(), 3u);
  EXPECT_EQ(kLevelTexts[0], "Базовый");
  EXPECT_EQ(kLevelTexts[1], "Продвинутый");
  EXPECT_EQ(kLevelTexts[2], "Эксперт");
  EXPECT_EQ(kSkillTexts[0], "Следопыт");
  EXPECT_EQ(kSkillTexts[6], "Лидерство ");  // the trailing blank belongs to the text
  EXPECT_EQ(kSkillTexts[11], "Орлиный глаз");
  EXPECT_EQ(kSkillTexts[13], "Казначей");
  EXPECT_EQ(kSkillTexts[26], "Устойчивость к магии");
  EXPECT_EQ(kSkillTexts[27], "Лечение");
  // A lost or doubled entry would shift every skill after it by one.
  EXPECT_EQ(std::set(kSkillTexts.begin(), kSkillTexts.end()).size(), 28u);
}

}  // namespace
}  // namespace vetlomar::skills
