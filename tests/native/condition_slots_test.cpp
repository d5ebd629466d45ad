#include "skills/condition_slots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "tests/support/skill_fixtures.h"

namespace vetlomar::skills {
namespace {

using testing::IconFile;
using testing::IconPicture;
using testing::TempDirectory;

// Every pixel a colour of its own, so a misplaced element shows.
Picture NumberedPicture(int width, int height) {
  Picture picture{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.pixels.push_back(static_cast<game::ColorRef>(x + 1000 * y));
  return picture;
}

TEST(CutSkillTemplate, TakesTheInnerSquareColumnByColumn) {
  struct Case {
    int width, height;
  };
  for (const Case size : {Case{44, 44}, Case{60, 44}, Case{44, 51}, Case{30, 20}, Case{3, 3}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    TConditionSlot slot;
    slot.picture = NumberedPicture(size.width, size.height);
    slot.skillTemplate.elements.fill(0x12345678u);  // a former cut
    CutSkillTemplate(slot);
    for (int x = 0; x < kTemplateSide; ++x) {
      for (int y = 0; y < kTemplateSide; ++y) {
        const bool inside = x + 4 < size.width && y + 4 < size.height;
        const game::ColorRef expected =
            inside ? static_cast<game::ColorRef>(x + 4 + 1000 * (y + 4)) : game::kInvalidColor;
        ASSERT_EQ(slot.skillTemplate.elements[static_cast<std::size_t>(36 * x + y)], expected)
            << "element (" << x << ", " << y << ")";
      }
    }
  }
}

TEST(ConditionSlots, StartInactiveOnSkillOneBasicWithTheDefaultPicture) {
  const Picture defaultPicture = testing::DefaultPicture();
  const ConditionSlots slots(defaultPicture);
  for (const SlotKind kind : {SlotKind::Stop, SlotKind::Never}) {
    for (int number = 1; number <= 3; ++number) {
      const TConditionSlot& slot = slots.slot(kind, number);
      EXPECT_EQ(slot.kind, kind);
      EXPECT_EQ(slot.number, number);
      EXPECT_FALSE(slot.active);
      EXPECT_EQ(slot.selection, (TSkillRef{.skill = 1, .level = 0}));
      EXPECT_EQ(slot.picture, defaultPicture);
      EXPECT_EQ(slot.skillTemplate, TSkillTemplate{});
    }
  }
  // Our default is the icon of skill 1 at basic, 44 by 44.
  EXPECT_EQ(defaultPicture, IconPicture(1, 0));
}

// The slot panel's check box cuts from the picture shown, which before any
// combo change is the default picture.
TEST(ConditionSlots, CheckingBeforeAnyComboChangeCutsTheDefaultPicture) {
  ConditionSlots slots(testing::DefaultPicture());
  CutSkillTemplate(slots.never(2));
  EXPECT_EQ(slots.never(2).skillTemplate, testing::TemplateOf(IconPicture(1, 0)));
  EXPECT_EQ(slots.never(1).skillTemplate, TSkillTemplate{});
}

class SlotIconLoading : public ::testing::Test {
 protected:
  SlotIconLoading() : folder_("icons"), files_(folder_.path()) {
    slot_.picture = testing::DefaultPicture();
    CutSkillTemplate(slot_);
  }

  // The load, with its event-loop pass and its error box among the calls.
  bool Load(int levelIndex, int skillIndex) {
    const auto error = LoadSlotIcon(slot_, levelIndex, skillIndex, files_, [this] {
      calls_.push_back("process");
      // Handlers in the pass see the new picture, not yet its template.
      pictureInPass_ = slot_.picture;
      templateInPass_ = slot_.skillTemplate;
    });
    if (error) calls_.push_back("error: " + *error);
    return !error;
  }

  TempDirectory folder_;
  files::NativeFilePort files_;
  TConditionSlot slot_;
  std::vector<std::string> calls_;
  Picture pictureInPass_;
  TSkillTemplate templateInPass_;
};

TEST_F(SlotIconLoading, LoadsTheCombosSelectionThenOnePassThenTheCut) {
  folder_.Write("Data/Skills/44x44/114.bmp", IconFile(14, 1));
  const TSkillTemplate former = slot_.skillTemplate;

  // Level item 1, skill item 13: skill 14 at advanced.
  EXPECT_TRUE(Load(1, 13));
  EXPECT_EQ(calls_, std::vector<std::string>{"process"});
  EXPECT_EQ(slot_.selection, (TSkillRef{.skill = 14, .level = 1}));
  EXPECT_EQ(slot_.picture, IconPicture(14, 1));
  EXPECT_EQ(slot_.skillTemplate, testing::TemplateOf(IconPicture(14, 1)));
  EXPECT_EQ(pictureInPass_, IconPicture(14, 1));
  EXPECT_EQ(templateInPass_, former);

  // Only the level changes: the same skill's icon at the new level.
  folder_.Write("Data/Skills/44x44/214.bmp", IconFile(14, 2));
  EXPECT_TRUE(Load(2, 13));
  EXPECT_EQ(slot_.picture, IconPicture(14, 2));
  EXPECT_EQ(slot_.skillTemplate, testing::TemplateOf(IconPicture(14, 2)));
}

TEST_F(SlotIconLoading, FailuresShowTheirBoxAndKeepPictureAndTemplate) {
  folder_.Write("Data/Skills/44x44/005.bmp", IconFile(5, 0));
  ASSERT_TRUE(Load(0, 4));
  const Picture formerPicture = slot_.picture;
  const TSkillTemplate formerTemplate = slot_.skillTemplate;

  std::vector<std::uint8_t> notBm = IconFile(9, 0);
  notBm[0] = 'M';
  notBm[1] = 'B';
  folder_.Write("Data/Skills/44x44/009.bmp", notBm);
  std::vector<std::uint8_t> cut = IconFile(10, 2);
  cut.resize(cut.size() / 2);
  folder_.Write("Data/Skills/44x44/210.bmp", cut);
  // Past the reader's cap: refused by its size, never read (the file is sparse).
  std::vector<std::uint8_t> large = IconFile(1, 1);
  folder_.Write("Data/Skills/44x44/101.bmp", large);
  std::filesystem::resize_file(folder_.path() / "Data/Skills/44x44/101.bmp",
                               kLargestBitmapFile + 1);

  const std::string missingPath =
      (std::filesystem::absolute(folder_.path()) / "Data/Skills/44x44/227.bmp").string();
  struct Case {
    const char* what;
    int levelIndex, skillIndex;
    std::string text;
    bool wholeText;  // else only the start of the text
    bool fullStop;   // added after the system's reason
  };
  const std::vector<Case> cases = {
      {"missing file", 2, 26, "Cannot open file \"" + missingPath + "\". ", false, true},
      {"not BM", 0, 8, kBitmapNotValidText, true, false},
      {"cut short", 2, 9, "", false, false},
      {"larger than the reader's cap", 1, 0, BitmapFileTooLargeText(kLargestBitmapFile + 1), true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls_.clear();
    EXPECT_FALSE(Load(c.levelIndex, c.skillIndex));
    ASSERT_EQ(calls_.size(), 1u) << "one error box and no event-loop pass";
    if (c.wholeText) {
      EXPECT_EQ(calls_[0], "error: " + c.text);
    } else {
      EXPECT_EQ(calls_[0].rfind("error: " + c.text, 0), 0u) << calls_[0];
      EXPECT_GT(calls_[0].size(), std::string("error: ").size() + c.text.size() + 1);
      if (c.fullStop) {
        EXPECT_EQ(calls_[0].back(), '.') << calls_[0];
      }
    }
    EXPECT_EQ(slot_.picture, formerPicture);
    EXPECT_EQ(slot_.skillTemplate, formerTemplate);
    // The combos keep the new selection.
    EXPECT_EQ(slot_.selection, (TSkillRef{.skill = c.skillIndex + 1, .level = c.levelIndex}));
  }
}

}  // namespace
}  // namespace vetlomar::skills
