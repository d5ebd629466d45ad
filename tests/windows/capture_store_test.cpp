/*
 * Checks the capture store against a real file system: a write over an existing file, one into a
 * folder that does not exist, and one whose target name is taken by a folder. The tests make a
 * temporary folder current and pass the store paths relative to it, then read the results back by
 * full path. So the current folder must be set before the store writes. Success is an empty
 * optional; a failure carries the text to show.
 */
#include "game/win32_capture_store.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "game/win32_text.h"
#include "run/bmp_file.h"
#include "tests/windows/training_game_process.h"

namespace vetlomar {
namespace {

using testing::FolderEntries;
using testing::ReadWholeFile;
using testing::TempFolder;

// Each pixel is the base with its own index XORed in, so neighbours differ and a shifted or
// swapped row would show in a byte comparison.
game::CaptureImage Pattern(int width, int height, game::ColorRef base) {
  std::vector<game::ColorRef> pixels(static_cast<std::size_t>(width * height));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = base ^ static_cast<game::ColorRef>(i);
  return run::ImageFromColors(pixels, width, height, 32);
}

// An ASSERT here returns from this helper only; the calling test goes on.
void WriteJunk(const std::wstring& path, std::size_t size) {
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::vector<char> junk(size, 'x');
  DWORD written = 0;
  ::WriteFile(file, junk.data(), static_cast<DWORD>(junk.size()), &written, nullptr);
  ::CloseHandle(file);
  ASSERT_EQ(written, size);
}

// Adds the full stop only where the system's text lacks one, so the expected message never ends in
// two.
std::string ReasonFor(DWORD error) {
  std::string text = game::SystemErrorText(error);
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

TEST(Win32CaptureStore, ReplacesALongerExistingFileWithExactlyTheNewBitmap) {
  TempFolder folder;
  ASSERT_TRUE(::CreateDirectoryW((folder / L"Res").c_str(), nullptr));
  // Longer than the bitmap: a write that did not truncate would leave a tail.
  WriteJunk(folder / L"Res\\LL.bmp", 300000);
  const testing::CurrentFolder inFolder(folder.path());

  game::Win32CaptureStore store;
  const game::CaptureImage first = Pattern(285, 190, 0x00102030);
  const game::CaptureImage second = Pattern(285, 190, 0x00C0B0A0);
  EXPECT_EQ(store.Write("Res\\LL.bmp", first), std::nullopt);
  EXPECT_EQ(ReadWholeFile(folder / L"Res\\LL.bmp"), run::EncodeBmp(first));
  EXPECT_EQ(store.Write("Res\\LL.bmp", second), std::nullopt);

  const std::vector<std::uint8_t> stored = ReadWholeFile(folder / L"Res\\LL.bmp");
  // 54 bytes of headers and 285 * 190 * 4 = 216600 bytes of pixels.
  EXPECT_EQ(stored.size(), 216654u);
  EXPECT_EQ(stored, run::EncodeBmp(second));
  // The bitmap is the sole entry, so neither write left a temporary file beside it.
  EXPECT_EQ(FolderEntries(folder / L"Res"), std::vector<std::wstring>{L"LL.bmp"});
}

TEST(Win32CaptureStore, MissingResFolderGivesTheErrorBoxTextAndLeavesNothing) {
  TempFolder folder;
  const testing::CurrentFolder inFolder(folder.path());

  game::Win32CaptureStore store;
  const auto error = store.Write("Res\\LRL.bmp", Pattern(285, 190, 0));

  // The message names the full path although the store was given a relative one.
  const std::string fullPath = game::WideToUtf8(folder / L"Res\\LRL.bmp");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "Cannot create file \"" + fullPath + "\". " + ReasonFor(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(error->back(), '.');
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

TEST(Win32CaptureStore, FailedMoveIntoPlaceRemovesTheTemporaryFile) {
  TempFolder folder;
  ASSERT_TRUE(::CreateDirectoryW((folder / L"Res").c_str(), nullptr));
  // A folder cannot be replaced by a file: the bytes are written, the move fails.
  ASSERT_TRUE(::CreateDirectoryW((folder / L"Res\\RR.bmp").c_str(), nullptr));
  const testing::CurrentFolder inFolder(folder.path());

  game::Win32CaptureStore store;
  const auto error = store.Write("Res\\RR.bmp", Pattern(285, 190, 0));

  ASSERT_TRUE(error.has_value());
  const std::string prefix =
      "Cannot create file \"" + game::WideToUtf8(folder / L"Res\\RR.bmp") + "\". ";
  EXPECT_EQ(error->substr(0, prefix.size()), prefix);
  // The prefix ends in a space, so a lone full stop after it would not pass.
  EXPECT_GT(error->size(), prefix.size() + 1) << "no system reason after the path";
  EXPECT_EQ(FolderEntries(folder / L"Res"), std::vector<std::wstring>{L"RR.bmp"});
  // The folder holding the name must not have received the file either.
  EXPECT_TRUE(FolderEntries(folder / L"Res\\RR.bmp").empty());
}

}  // namespace
}  // namespace vetlomar
