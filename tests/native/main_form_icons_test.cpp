// The window's side of the icon question: Yes at Next loads every slot's
// picture and template again from the game's icons, before the run's checks
// read them; and a replacement cut short is undone at the window's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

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

// Works on a real temporary folder: a game archive under game, swapped icons under utility, and a
// window that reads both. The slots are filled from the swapped files first, so that the second
// Next has stale pictures to replace.
TEST(MainFormGameIcons, YesLoadsEverySlotAgainFromTheGamesIcons) {
  const testing::TempDirectory root("form-icons");
  root.Write("game/Data/H3sprite.lod", tools::TrainingSpriteArchive());
  // Our icons with red and blue swapped: not the game's.
  for (int index = 0; index < skills::kIconCount; ++index) {
    const skills::TSkillRef ref = skills::SkillOfIcon(index);
    std::vector<game::ColorRef> pixels = IconPicture(ref.skill, ref.level).pixels;
    // Green stays in place while the low byte and the third byte change places: 0x123456 becomes
    // 0x563412. A pixel whose red equals its blue comes out unchanged.
    for (auto& c : pixels) c = (c & 0x00FF00u) | (c & 0xFFu) << 16 | (c >> 16 & 0xFFu);
    std::string name = "utility/" + skills::IconFileName(index);
    // Outside Windows a backslash is an ordinary character of a file name, so without this the
    // icons would not land in nested folders.
    std::replace(name.begin(), name.end(), '\\', '/');
    root.Write(name, skills::EncodeBmp(skills::ImageFromColors(pixels, 44, 44, 24)));
  }
  training::SimOptions options;
  // No Heroes3.exe is written; the path matters because the Data folder, and so the archive above,
  // is found from it.
  options.gameProgram = (root.path() / "game" / "Heroes3.exe").string();
  training::SimulatedDesktop desktop(options);
  testing::FakeFormServices services;
  services.answerYes = true;
  testing::FakeSound sound;
  testing::CountingStore store;
  files::NativeFilePort files(root.path() / "utility");
  TFMain form{services, sound, desktop, store, files, testing::DefaultPicture()};

  // The first Next only leads to step 2, where the conditions are set; the second one, below,
  // starts the run and brings the question.
  form.SB_Next.UserClick();
  form.CB_Stop1.UserClick();
  form.CB_Skill1.UserSelect(12);  // skill 13 at basic
  form.CB_Not1.UserClick();
  form.CB_Disable_Skill_Type1.UserSelect(2);  // skill 1 at expert
  // Guards the checks at the end: had the slot held the game's picture already, they would pass
  // without any reloading.
  ASSERT_NE(form.slots().stop(1).picture.pixels, IconPicture(13, 0).pixels);
  form.SB_Next.UserClick();

  // Counted rather than compared as a whole list, since the calls hold more than this question.
  // The text must match in full, with the archive's path and the folder for the former files.
  ASSERT_EQ(std::count(services.calls.begin(), services.calls.end(),
                       "confirm: " + run::GameIconsQuestion(
                                         gamefiles::DataFolderOf(options.gameProgram) +
                                             "\\H3sprite.lod",
                                         "Data\\Skills\\44x44-former-1")),
            1);
  // Expected skill and level of each slot, skills counted from 1 and levels from 0: list item 12
  // is skill 13, and level 2 is expert. The four slots left alone are expected at skill 1, basic,
  // so unchecked rows must be reloaded too.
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

// The icon files that a replacement cut short left mixed are put back as
// they were when the window starts, before anything reads them.
TEST(MainFormGameIcons, AReplacementCutShortIsUndoneAtTheStart) {
  const testing::TempDirectory root("form-icons-undo");
  const auto iconPath = [&](int index) {
    std::string name = "utility/" + skills::IconFileName(index);
    std::replace(name.begin(), name.end(), '\\', '/');
    return root.path() / name;
  };
  for (int index = 0; index < skills::kIconCount; ++index) {
    const skills::TSkillRef ref = skills::SkillOfIcon(index);
    root.Write(fs::relative(iconPath(index), root.path()),
               skills::EncodeBmp(skills::ImageFromColors(IconPicture(ref.skill, ref.level).pixels, 44, 44, 24)));
  }
  // A file that cannot be opened gives an empty entry, so a missing icon shows up as a difference
  // as well.
  const auto iconBytes = [&] {
    std::vector<std::vector<std::uint8_t>> bytes;
    for (int index = 0; index < skills::kIconCount; ++index) {
      std::ifstream in(iconPath(index), std::ios::binary);
      bytes.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return bytes;
  };
  const auto before = iconBytes();
  files::NativeFilePort files(root.path() / "utility");
  // Not derived from std::exception, so a handler for that type cannot swallow it on the way out.
  struct Killed {};
  // The count lives in the lambda, hence mutable. The throw comes before move kIconCount + 31,
  // leaving kIconCount + 30 moves done.
  files.BeforeEachMove([moves = 0]() mutable {
    if (++moves == skills::kIconCount + 1 + 30) throw Killed{};
  });
  // Each new icon is a single flat colour, easily told from the files written above.
  std::array<skills::IconImage, skills::kIconCount> others;
  others.fill(skills::IconImage(44 * 44, 0x123456));
  EXPECT_THROW(gamefiles::ReplaceIconFiles(files, others, gamefiles::FormerIconsFolder(files)), Killed);
  // The window below works through this same port, so the hook comes off first.
  files.BeforeEachMove(nullptr);
  // Proves that the cut came late enough to leave changed icons; otherwise there would be nothing
  // to undo.
  ASSERT_NE(iconBytes(), before);

  training::SimulatedDesktop desktop;
  testing::FakeFormServices services;
  testing::FakeSound sound;
  testing::CountingStore store;
  TFMain form{services, sound, desktop, store, files, testing::DefaultPicture()};
  ASSERT_TRUE(form.Start());
  EXPECT_EQ(iconBytes(), before);
  EXPECT_FALSE(fs::exists(root.path() / "utility/Data/Skills/44x44-replacing.ini"));
  EXPECT_TRUE(std::none_of(services.calls.begin(), services.calls.end(),
                           [](const std::string& call) { return call.starts_with("error: "); }));
}

}  // namespace
}  // namespace vetlomar::ui
