// The window's side of the icon question: Yes at Next loads every slot's
// picture and template again from the game's icons, before the run's checks
// read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "files/native_file_port.h"
#include "gamefiles/game_icons.h"
#include "tests/support/form_fakes.h"
#include "tests/support/run_fakes.h"
#include "tests/support/skill_fixtures.h"
#include "tools/training_archive.h"
#include "training/simulated_desktop.h"
#include "ui/main_form.h"

namespace vetlomar::ui {
namespace {

namespace fs = std::filesystem;
using testing::IconPicture;
using testing::TemplateOf;

TEST(MainFormGameIcons, YesLoadsEverySlotAgainFromTheGamesIcons) {
  const testing::TempDirectory root("form-icons");
  root.Write("game/Data/H3sprite.lod", tools::TrainingSpriteArchive());
  // Our icons with red and blue swapped: not the game's.
  for (int index = 0; index < skills::kIconCount; ++index) {
    const skills::TSkillRef ref = skills::SkillOfIcon(index);
    std::vector<game::ColorRef> pixels = IconPicture(ref.skill, ref.level).pixels;
    for (auto& c : pixels) c = (c & 0x00FF00u) | (c & 0xFFu) << 16 | (c >> 16 & 0xFFu);
    std::string name = "utility/" + skills::IconFileName(index);
    std::replace(name.begin(), name.end(), '\\', '/');
    root.Write(name, skills::EncodeBmp(skills::ImageFromColors(pixels, 44, 44, 24)));
  }
  training::SimOptions options;
  options.gameProgram = (root.path() / "game" / "Heroes3.exe").string();
  training::SimulatedDesktop desktop(options);
  testing::FakeFormServices services;
  services.answerYes = true;
  testing::FakeSound sound;
  testing::CountingStore store;
  files::NativeFilePort files(root.path() / "utility");
  TFMain form{services, sound, desktop, store, files, testing::DefaultPicture()};

  form.SB_Next.UserClick();
  form.CB_Stop1.UserClick();
  form.CB_Skill1.UserSelect(12);  // skill 13 at basic
  form.CB_Not1.UserClick();
  form.CB_Disable_Skill_Type1.UserSelect(2);  // skill 1 at expert
  ASSERT_NE(form.slots().stop(1).picture.pixels, IconPicture(13, 0).pixels);
  form.SB_Next.UserClick();

  ASSERT_EQ(std::count(services.calls.begin(), services.calls.end(),
                       "confirm: " + run::GameIconsQuestion(
                                         gamefiles::DataFolderOf(options.gameProgram) +
                                             "\\H3sprite.lod",
                                         "Data\\Skills\\44x44-former-1")),
            1);
  const struct {
    const skills::TConditionSlot& slot;
    const Image& image;
    int skill, level;
  } rows[] = {
      {form.slots().stop(1), form.I_Skill1, 13, 0},    {form.slots().stop(2), form.I_Skill2, 1, 0},
      {form.slots().stop(3), form.I_Skill3, 1, 0},     {form.slots().never(1), form.I_Disable_Skill1, 1, 2},
      {form.slots().never(2), form.I_Disable_Skill2, 1, 0}, {form.slots().never(3), form.I_Disable_Skill3, 1, 0},
  };
  for (const auto& row : rows) {
    const skills::Picture game = IconPicture(row.skill, row.level);
    EXPECT_EQ(row.slot.picture.pixels, game.pixels) << row.skill << ":" << row.level;
    EXPECT_EQ(row.slot.skillTemplate, TemplateOf(game)) << row.skill << ":" << row.level;
    EXPECT_EQ(row.image.picture().pixels, std::vector<Color>(game.pixels.begin(), game.pixels.end()));
  }
}

}  // namespace
}  // namespace vetlomar::ui
