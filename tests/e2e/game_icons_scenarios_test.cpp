// The game's own icons at Next, as a player meets them: the release build of
// vetlomar.exe in a run directory whose icon files are our icons drawn in
// other colours, the training game with its archive Data\H3sprite.lod beside
// it (or without one), and the test driver answering the question.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "driver/win32_test_driver.h"
#include "driver/win32_training_game.h"
#include "gamefiles/icon_extract.h"
#include "skills/bmp_reader.h"
#include "skills/icon_set.h"
#include "tests/support/win32_files.h"
#include "ui/control_ids.h"
#include "win32/files.h"
#include "win32/text.h"

namespace vetlomar::driver {
namespace {

namespace ids = ui::ids;
using Boxes = std::vector<MessageBoxSeen>;
using Names = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

std::wstring Wide(const std::string& text) { return win32::Utf8ToWide(text); }

std::wstring IconFile(const std::wstring& folder, int index) {
  return folder + L"\\" + Wide(skills::IconFileName(index));
}

// Our 24-bit icon file with red and blue swapped in every pixel.
Bytes InOtherColours(Bytes file) {
  const std::size_t pixels = file[10] | file[11] << 8;
  for (std::size_t at = pixels; at + 2 < file.size(); at += 3) std::swap(file[at], file[at + 2]);
  return file;
}

std::wstring IconQuestion(const std::wstring& archive) {
  return L"Значки навыков в папке Data\\Skills\\44x44 отличаются от значков игры или "
         L"отсутствуют: с ними условия не найдут навыков на экране игры.\n\nВзять значки из "
         L"архива игры\n" +
         archive +
         L"?\n\nПрежние файлы будут сохранены в папке Data\\Skills\\44x44-former-1.";
}

class GameIconsScenario : public ::testing::Test {
 protected:
  // The training game from `gameFolder` (the run directory when empty), the
  // utility with its icons in other colours unless told not to, at step 2
  // on the small map with stop condition 1 at 13:0, which the game's log
  // first shows on RL.
  void Start(const std::wstring& gameFolder = L"", bool otherColours = true) {
    TrainingGameOptions options;
    options.logPath = logFolder_ / L"game.log";
    options.folder = gameFolder;
    game_.emplace(options);
    game_->WaitForWindow(RussianTitle());
    utility_.emplace(win32::ProgramFolder());
    for (int i = 0; i < skills::kIconCount; ++i) {
      const std::wstring file = IconFile(utility_->folder(), i);
      if (otherColours) win32::WriteWholeFile(file, InOtherColours(testing::FileBytes(file)));
      before_.push_back(testing::FileBytes(file));
    }
    utility_->WaitForMainWindow();
    utility_->ClickControl(ids::kSB_Next);
    WaitUntil([&] { return TextOf(utility_->main()) == L"Vetlomar: Шаг 2"; }, 5s, "step 2");
    utility_->ClickControl(ids::RadioButton(ids::kRG_Size, 0));
    utility_->ClickControl(ids::kCB_Stop1);
    utility_->PickComboItem(ids::kCB_Skill_Type1, L"Базовый");
    utility_->PickComboItem(ids::kCB_Skill1, L"Некромантия");
  }

  std::vector<Bytes> IconFiles(const std::wstring& folder) const {
    std::vector<Bytes> files;
    for (int i = 0; i < skills::kIconCount; ++i) files.push_back(testing::FileBytes(IconFile(folder, i)));
    return files;
  }

  Names Driven() const { return DrivenPaths(game_->AllLogLines()); }

  win32::TemporaryFolder logFolder_;
  std::optional<TrainingGame> game_;
  std::optional<Utility> utility_;
  std::vector<Bytes> before_;  // the utility's icon files before Next
};

const std::wstring kArchive = win32::ProgramFolder() + L"\\Data\\H3sprite.lod";

// The question after a first path that names no skill, which icons in other
// colours meet once the run has begun.
const std::wstring kNoSkillQuestion =
    L"На первом пути не узнан ни один навык: значки не из этой игры, у окна игры другой размер "
    L"или не открыт экран героя. Продолжить прогон?";

int AnswerNoToTheIcons(const MessageBoxSeen& box) {
  return box.text == kNoSkillQuestion ? IDYES : IDNO;
}

TEST_F(GameIconsScenario, YesTakesTheArchivesIconsKeepsTheFormerAndTheStopConditionFindsItsSkill) {
  Start();
  const Boxes boxes = utility_->RunFromNext(
      [](const MessageBoxSeen& box) { return box.caption == L"Confirm" ? IDYES : IDOK; });
  EXPECT_EQ(boxes, (Boxes{{L"Confirm", IconQuestion(kArchive)},
                          {L"Vetlomar", L"1-st required skill is found in the 3-th cell!"}}));
  EXPECT_EQ(Driven(), (Names{"LL", "LR", "RL"}));
  EXPECT_EQ(utility_->Captures(), (Names{"LL.bmp", "LR.bmp", "RL.bmp"}));

  // Pixel for pixel the archive's icons; the former files in their folder.
  const gamefiles::SkillIconSet archive =
      gamefiles::ExtractSkillIcons(testing::FileBytes(kArchive), {});
  for (int i = 0; i < skills::kIconCount; ++i) {
    auto decoded = skills::DecodeBmp(testing::FileBytes(IconFile(utility_->folder(), i)));
    ASSERT_TRUE(std::holds_alternative<skills::Picture>(decoded)) << skills::IconFileName(i);
    EXPECT_EQ(std::get<skills::Picture>(decoded).pixels, archive.icons[static_cast<std::size_t>(i)])
        << skills::IconFileName(i);
  }
  const std::wstring former = utility_->folder() + L"\\Data\\Skills\\44x44-former-1";
  for (int i = 0; i < skills::kIconCount; ++i) {
    const std::string name = skills::IconFileName(i);
    EXPECT_EQ(testing::FileBytes(former + L"\\" + Wide(name.substr(name.rfind('\\') + 1))),
              before_[static_cast<std::size_t>(i)])
        << name;
  }
}

// The icons kept are not the game's, so the first path names no skill and
// its question follows; Yes there goes on.
TEST_F(GameIconsScenario, NoLeavesTheFilesAsTheyWereAndTheRunDrivesEveryPath) {
  Start();
  EXPECT_EQ(utility_->RunFromNext(AnswerNoToTheIcons),
            (Boxes{{L"Confirm", IconQuestion(kArchive)}, {L"Confirm", kNoSkillQuestion}}));
  EXPECT_EQ(Driven(), (Names{"LL", "LR", "RL", "RR"}));
  EXPECT_EQ(utility_->Captures(), (Names{"LL.bmp", "LR.bmp", "RL.bmp", "RR.bmp"}));
  EXPECT_EQ(IconFiles(utility_->folder()), before_);
  EXPECT_EQ(SortedNames(utility_->folder() + L"\\Data\\Skills"), Names{"44x44"});
}

TEST_F(GameIconsScenario, FilesEqualToTheArchivesAskNothing) {
  Start(L"", false);
  EXPECT_EQ(utility_->RunFromNext(),
            (Boxes{{L"Vetlomar", L"1-st required skill is found in the 3-th cell!"}}));
  EXPECT_EQ(Driven(), (Names{"LL", "LR", "RL"}));
  EXPECT_EQ(IconFiles(utility_->folder()), before_);
  EXPECT_EQ(SortedNames(utility_->folder() + L"\\Data\\Skills"), Names{"44x44"});
}

TEST_F(GameIconsScenario, AGameFolderWithoutAnArchiveOffersNoIcons) {
  win32::TemporaryFolder bare;
  win32::Check(::CopyFileW((win32::ProgramFolder() + L"\\training-game.exe").c_str(),
                           (bare / L"training-game.exe").c_str(), FALSE),
               "CopyFileW");
  Start(bare.path());
  EXPECT_EQ(utility_->RunFromNext(AnswerNoToTheIcons), (Boxes{{L"Confirm", kNoSkillQuestion}}));
  EXPECT_EQ(Driven(), (Names{"LL", "LR", "RL", "RR"}));
  EXPECT_EQ(IconFiles(utility_->folder()), before_);
}

}  // namespace
}  // namespace vetlomar::driver
