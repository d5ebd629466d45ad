// The window's controls as its layout gives them, over fake platform
// services and the simulated desktop: step 1 at the start, its places,
// sizes and texts, and the menu bar's six commands in their order.
#include "ui/main_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/main_form_fixture.h"
#include "ui/control_ids.h"

namespace vetlomar::ui {
namespace {

// No test here calls Start or clicks anything, so the values checked are those the form has once
// built. GoogleTest makes a new fixture for each test, so neither sees the other's changes.
class MainFormLayout : public testing::MainFormFixture {};

TEST_F(MainFormLayout, StartsAtStep1AsTheLayoutSays) {
  EXPECT_EQ(form.caption(), "Vetlomar: Шаг 1");
  EXPECT_EQ(form.width(), 582);
  // Step 2 opens at this same height: its panels end at 158 + 20 = 178, above the buttons at 184.
  EXPECT_EQ(form.height(), 214);
  EXPECT_TRUE(form.Panel1.visible());
  EXPECT_FALSE(form.Panel2.visible());
  EXPECT_FALSE(form.Panel3.visible());
  // Holds only until the first Next, since going Back does not hide the label again.
  EXPECT_FALSE(form.Label5.visible());
  EXPECT_FALSE(form.SB_Prev.enabled());
  EXPECT_TRUE(form.SB_Next.enabled());
  EXPECT_EQ(form.Panel1.top(), 0);
  EXPECT_EQ(form.Panel1.width(), 582);
  EXPECT_EQ(form.Memo1.lines(),
            (std::vector<std::string>{
                "", " 1. Запустите Герои III (Heroes III).", "",
                " 2. Загрузите сэйв той игры, в которой нужно получить дерево прокачки героя.", "",
                " 3. Нажмите кнопку \"Далее\"."}));
  EXPECT_TRUE(form.Memo1.enabled()) << "a disabled memo reads grey on grey";
  // Only the first line is compared; with no line break, find gives npos and substr returns the
  // whole caption.
  EXPECT_EQ(form.Label7.caption().substr(0, form.Label7.caption().find('\n')), "Перед началом:");
  EXPECT_TRUE(form.Timer1.enabled());
  EXPECT_EQ(form.Timer1.interval(), 1000u);
}

TEST_F(MainFormLayout, MenuBarHasTheSixCommandsInOrder) {
  // Must be an ASSERT: with fewer items, the indexing below would run past the end.
  ASSERT_EQ(form.MainMenu1.items.size(), 6u);
  EXPECT_EQ(form.MainMenu1.items[0]->caption, "?");
  EXPECT_FALSE(form.MainMenu1.items[0]->ctrlShortCut);
  EXPECT_EQ(form.MainMenu1.items[1]->caption, "Exit - <Ctrl+Q>");
  EXPECT_TRUE(form.MainMenu1.items[1]->ctrlShortCut);
  EXPECT_EQ(form.MainMenu1.items[1]->shortCutKey, 'Q');
  EXPECT_EQ(form.MainMenu1.items[2]->caption, "Результаты");
  EXPECT_EQ(form.MainMenu1.items[2]->shortCutKey, 0);
  // The caption names the language the command switches to, so it reads English while the window
  // is Russian.
  EXPECT_EQ(form.MainMenu1.items[3]->caption, "English");
  EXPECT_EQ(form.MainMenu1.items[3]->id, ids::kLanguage1);
  EXPECT_EQ(form.MainMenu1.items[4]->caption, "Быстрый прогон: выкл");
  EXPECT_EQ(form.MainMenu1.items[4]->id, ids::kFastMode1);
  EXPECT_EQ(form.MainMenu1.items[5]->caption, "Следить за игрой: ждать не дольше, чем нужно: выкл");
  EXPECT_EQ(form.MainMenu1.items[5]->id, ids::kWatchMode1);
}

}  // namespace
}  // namespace vetlomar::ui
