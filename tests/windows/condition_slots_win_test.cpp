// The condition slots' Windows side: the default picture carried in the
// program is the icon of skill 1 at basic, and a slot's icon file is read
// relative to the current directory, a failure shown in its box with the
// system's reason and the slot's picture and template kept.
#include "skills/condition_slots.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "files/file_messages.h"
#include "files/win32_file_port.h"
#include "skills/bmp_reader.h"
#include "skills/win32_default_picture.h"
#include "win32/files.h"
#include "win32/text.h"

namespace vetlomar {
namespace {

using skills::ConditionSlots;
using skills::TConditionSlot;
using win32::TemporaryFolder;

std::wstring IconFolderIn(const std::wstring& root) { return root + L"\\Data\\Skills\\44x44"; }

// CreateDirectoryW makes one level per call, so the parents come first.
void MakeIconFolder(const std::wstring& root) {
  ::CreateDirectoryW((root + L"\\Data").c_str(), nullptr);
  ::CreateDirectoryW((root + L"\\Data\\Skills").c_str(), nullptr);
  ::CreateDirectoryW(IconFolderIn(root).c_str(), nullptr);
}

// Throws instead of asserting, so a missing icon ends the test at once, not just this helper.
void CopyIcon(const std::wstring& name, const std::wstring& toRoot) {
  const std::wstring from = IconFolderIn(win32::ProgramFolder()) + L"\\" + name;
  if (!::CopyFileW(from.c_str(), (IconFolderIn(toRoot) + L"\\" + name).c_str(), FALSE))
    throw std::runtime_error("cannot copy the icon " + win32::WideToUtf8(name));
}

// Resolves against the current directory at the time of the call, so it must run while the folder
// meant is current. The file itself need not exist.
std::string FullPathOf(const std::wstring& relative) {
  wchar_t full[MAX_PATH];
  const DWORD length = ::GetFullPathNameW(relative.c_str(), MAX_PATH, full, nullptr);
  return win32::WideToUtf8(std::wstring(full, length));
}

// Gives each test fresh slots that start with the default picture, and gathers what Load reports:
// errors_ and passes_ add up over calls until a test clears them. folder_ is a member, so it
// outlives any CurrentFolder a test body declares.
class SlotIconFiles : public ::testing::Test {
 protected:
  SlotIconFiles() : slots_(skills::LoadDefaultPicture()) {}

  // The load, with its event-loop pass counted and its error box kept.
  bool Load(TConditionSlot& slot, int levelIndex, int skillIndex) {
    const auto error =
        skills::LoadSlotIcon(slot, levelIndex, skillIndex, files_, [this] { ++passes_; });
    if (error) errors_.push_back(*error);
    return !error;
  }

  TemporaryFolder folder_;
  ConditionSlots slots_;
  files::Win32FilePort files_;
  std::vector<std::string> errors_;
  int passes_ = 0;
};

TEST_F(SlotIconFiles, DefaultPictureIsTheIconOfSkillOneAtBasic) {
  const win32::CurrentFolder inRunDirectory(win32::ProgramFolder());
  const skills::Picture defaultPicture = skills::LoadDefaultPicture();
  EXPECT_EQ(defaultPicture.width, 44);
  EXPECT_EQ(defaultPicture.height, 44);
  // Loading 001.bmp changes nothing a check could see.
  TConditionSlot& slot = slots_.stop(3);
  // The template has to be cut from the default picture before Load replaces it; it is the value
  // the loaded icon's template is compared with.
  skills::CutSkillTemplate(slot);
  const skills::TSkillTemplate fromDefault = slot.skillTemplate;
  ASSERT_TRUE(Load(slot, 0, 0));
  EXPECT_EQ(slot.picture, defaultPicture);
  EXPECT_EQ(slot.skillTemplate, fromDefault);
}

TEST_F(SlotIconFiles, LoadFailuresShowTheirBoxAndKeepPictureAndTemplate) {
  MakeIconFolder(folder_.path());
  CopyIcon(L"114.bmp", folder_.path());
  // A bitmap file starts with "BM"; these letters are reversed, so the file opens but its content
  // is refused.
  const char notBitmap[] = "MB this is no bitmap";
  win32::WriteWholeFile(IconFolderIn(folder_.path()) + L"\\009.bmp",
                        {reinterpret_cast<const std::uint8_t*>(notBitmap), sizeof notBitmap});
  const win32::CurrentFolder inFolder(folder_.path());
  TConditionSlot& slot = slots_.never(1);
  // Both indexes count from 0, and the file name is the level index followed by the skill number
  // in two digits: level 1 and skill index 13 give 114.bmp.
  ASSERT_TRUE(Load(slot, 1, 13));
  EXPECT_EQ(passes_, 1);
  const skills::Picture picture = slot.picture;
  const skills::TSkillTemplate formerTemplate = slot.skillTemplate;
  // Were the loaded icon equal to the default picture, the checks below could not tell a kept
  // picture from one reset to the default.
  ASSERT_NE(picture, skills::LoadDefaultPicture());

  // Built while the temporary folder is current, as the expected path depends on it.
  const std::string missing =
      files::CannotOpenFileText(FullPathOf(L"Data\\Skills\\44x44\\227.bmp"),
                                 win32::SystemErrorText(ERROR_FILE_NOT_FOUND));
  struct Case {
    int levelIndex, skillIndex;
    std::string error;
  };
  // The first case asks for 227.bmp, which was never copied; the second for 009.bmp, which exists
  // but is no bitmap. One fails on opening, the other on reading.
  for (const Case& c : {Case{2, 26, missing}, Case{0, 8, skills::kBitmapNotValidText}}) {
    SCOPED_TRACE(c.error);
    errors_.clear();
    EXPECT_FALSE(Load(slot, c.levelIndex, c.skillIndex));
    EXPECT_EQ(errors_, std::vector<std::string>{c.error});
    // The count stays at 1 from the successful load above.
    EXPECT_EQ(passes_, 1) << "no event-loop pass after a failure";
    EXPECT_EQ(slot.picture, picture);
    EXPECT_EQ(slot.skillTemplate, formerTemplate);
  }
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // message begins with the temporary folder's path and not the program's.
  EXPECT_EQ(missing.rfind("Cannot open file \"" + win32::WideToUtf8(folder_.path()), 0), 0u)
      << missing;
  EXPECT_EQ(missing.back(), '.');

  // No icon folder at all: the system's reason for a missing path.
  const win32::CurrentFolder elsewhere(folder_ / L"Data");
  // The current folder is now Data itself, so the relative path leads to Data\Data\Skills\44x44.
  // The same icon that loaded before now fails, and with a missing path rather than a missing file
  // as the reason.
  errors_.clear();
  EXPECT_FALSE(Load(slot, 1, 13));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], files::CannotOpenFileText(FullPathOf(L"Data\\Skills\\44x44\\114.bmp"),
                                                   win32::SystemErrorText(ERROR_PATH_NOT_FOUND)));
  EXPECT_EQ(slot.picture, picture);
}

}  // namespace
}  // namespace vetlomar
