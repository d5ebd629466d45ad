// Capture files through the Windows file port: each file replaced whole, and
// the error box's text for one that cannot be made.
#include "files/win32_file_port.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "skills/bmp_writer.h"
#include "run/file_capture_store.h"
#include "tests/support/win32_files.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/text.h"

namespace vetlomar {
namespace {

using win32::FolderEntries;
using testing::FileBytes;
using win32::TemporaryFolder;

// Each pixel is base with its index mixed into the low bits, so the pixels of one image all
// differ: with base 0x00102030 they start 0x00102030, 0x00102031. Two images of one size with
// different bases differ at every pixel.
game::CaptureImage Pattern(int width, int height, game::ColorRef base) {
  std::vector<game::ColorRef> pixels(static_cast<std::size_t>(width * height));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = base ^ static_cast<game::ColorRef>(i);
  return skills::ImageFromColors(pixels, width, height, 32);
}

// ASSERT_EQ returns only from this helper, so on a failure the test is marked failed but the
// calling body goes on.
void WriteJunk(const std::wstring& path, std::size_t size) {
  win32::WriteWholeFile(path, std::vector<std::uint8_t>(size, 'x'));
  ASSERT_EQ(FileBytes(path).size(), size);
}

// The utility's own capture store: the file port of the current folder.
struct Win32Store {
  // Declared before store, because members are initialised in order and store is built from files.
  files::Win32FilePort files;
  run::FileCaptureStore store{files};
};

// The reason comes from the system, whose wording depends on its language, so tests compare with
// this instead of fixed text. A full stop is added only where one is missing; empty text stays
// empty.
std::string ReasonFor(DWORD error) {
  std::string text = win32::SystemErrorText(error);
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

TEST(Win32FilePort, ReplacesALongerExistingFileWithExactlyTheNewBitmap) {
  TemporaryFolder folder;
  ASSERT_TRUE(::CreateDirectoryW((folder / L"Res").c_str(), nullptr));
  // Longer than the bitmap: a write that did not truncate would leave a tail.
  WriteJunk(folder / L"Res\\LL.bmp", 300000);
  // Names given to the store are relative, so the temporary folder has to be the current one.
  // Declared after folder, this is destroyed first; Windows will not remove a folder that is still
  // a current one.
  const win32::CurrentFolder inFolder(folder.path());

  Win32Store captures;
  run::CaptureStore& store = captures.store;
  const game::CaptureImage first = Pattern(285, 190, 0x00102030);
  const game::CaptureImage second = Pattern(285, 190, 0x00C0B0A0);
  EXPECT_EQ(store.Write("Res\\LL.bmp", first), std::nullopt);
  EXPECT_EQ(FileBytes(folder / L"Res\\LL.bmp"), skills::EncodeBmp(first));
  EXPECT_EQ(store.Write("Res\\LL.bmp", second), std::nullopt);

  // 285 * 190 pixels at 4 bytes are 216600 bytes, plus 54 bytes of bitmap headers; a row of 1140
  // bytes needs no padding.
  const std::vector<std::uint8_t> stored = FileBytes(folder / L"Res\\LL.bmp");
  EXPECT_EQ(stored.size(), 216654u);
  EXPECT_EQ(stored, skills::EncodeBmp(second));
  // Just the one name: no temporary file is left beside it.
  EXPECT_EQ(FolderEntries(folder / L"Res"), std::vector<std::wstring>{L"LL.bmp"});
}

TEST(Win32FilePort, TellsTheSizeOfAFileAndNothingForAFolderOrNoFile) {
  TemporaryFolder folder;
  ASSERT_TRUE(::CreateDirectoryW((folder / L"Res").c_str(), nullptr));
  WriteJunk(folder / L"Res\\LL.bmp", 3000);
  const win32::CurrentFolder inFolder(folder.path());
  files::Win32FilePort files;
  EXPECT_EQ(files.SizeOf("Res\\LL.bmp"), 3000u);
  EXPECT_EQ(files.SizeOf("Res"), std::nullopt);
  EXPECT_EQ(files.SizeOf("Res\\RR.bmp"), std::nullopt);
}

TEST(Win32FilePort, MissingResFolderGivesTheErrorBoxTextAndLeavesNothing) {
  TemporaryFolder folder;
  const win32::CurrentFolder inFolder(folder.path());

  Win32Store captures;
  const auto error = captures.store.Write("Res\\LRL.bmp", Pattern(285, 190, 0));

  // The name went in relative, but the message has to show the full path.
  const std::string fullPath = win32::WideToUtf8(folder / L"Res\\LRL.bmp");
  ASSERT_TRUE(error.has_value());
  // Path not found, not file not found, because the folder Res itself is missing.
  EXPECT_EQ(*error, "Cannot create file \"" + fullPath + "\". " + ReasonFor(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(error->back(), '.');
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

TEST(Win32FilePort, FailedMoveIntoPlaceRemovesTheTemporaryFile) {
  TemporaryFolder folder;
  ASSERT_TRUE(::CreateDirectoryW((folder / L"Res").c_str(), nullptr));
  // A folder cannot be replaced by a file: the bytes are written, the move fails.
  ASSERT_TRUE(::CreateDirectoryW((folder / L"Res\\RR.bmp").c_str(), nullptr));
  const win32::CurrentFolder inFolder(folder.path());

  Win32Store captures;
  const auto error = captures.store.Write("Res\\RR.bmp", Pattern(285, 190, 0));

  ASSERT_TRUE(error.has_value());
  // Only the start is compared, since the reason the system gives for this failed move is not
  // fixed here.
  const std::string prefix =
      "Cannot create file \"" + win32::WideToUtf8(folder / L"Res\\RR.bmp") + "\". ";
  EXPECT_EQ(error->substr(0, prefix.size()), prefix);
  // At least two characters must follow the prefix, so a lone full stop does not pass as a reason.
  EXPECT_GT(error->size(), prefix.size() + 1) << "no system reason after the path";
  EXPECT_EQ(FolderEntries(folder / L"Res"), std::vector<std::wstring>{L"RR.bmp"});
  EXPECT_TRUE(FolderEntries(folder / L"Res\\RR.bmp").empty());
}

// What the index of a run meets: its own lines added at the end; a file
// another program holds open without letting others write (a spreadsheet
// showing it) is left as it was, with the reason in the text.
TEST(Win32FilePort, AppendsOrLeavesTheFileAsItWas) {
  TemporaryFolder folder;
  const std::wstring path = folder / L"index.csv";
  win32::WriteWholeFile(path, std::vector<std::uint8_t>{'a', '\n'});
  const win32::CurrentFolder inFolder(folder.path());
  files::Win32FilePort files;
  const std::vector<std::uint8_t> line = {'b', '\n'};
  EXPECT_EQ(files.Append("index.csv", line), std::nullopt);
  EXPECT_EQ(FileBytes(path), (std::vector<std::uint8_t>{'a', '\n', 'b', '\n'}));

  {
    // Sharing only reads lets others read but not write, so opening the file for writing fails
    // with a sharing violation while held lives. The end of the block closes it again.
    const win32::UniqueFile held(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                               nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_EQ(files.Append("index.csv", line),
              files::FileError{"Cannot create file \"" + win32::WideToUtf8(path) + "\". " +
                               ReasonFor(ERROR_SHARING_VIOLATION)});
  }
  // Still the two lines of two bytes: the refused append added nothing, not even a part.
  EXPECT_EQ(FileBytes(path).size(), 4u);
  // Append needs an existing file and does not create one, though the message has the words for
  // creating.
  EXPECT_EQ(files.Append("other.csv", line),
            files::FileError{"Cannot create file \"" + win32::WideToUtf8(folder / L"other.csv") +
                             "\". " + ReasonFor(ERROR_FILE_NOT_FOUND)});
}

TEST(Win32FilePort, ListsTheFilesOfAFolderByTheirNames) {
  TemporaryFolder folder;
  ASSERT_TRUE(::CreateDirectoryW((folder / L"Res").c_str(), nullptr));
  // A folder with a bitmap's name shows that entries are chosen by kind, not by extension.
  ASSERT_TRUE(::CreateDirectoryW((folder / L"Res\\LR.bmp").c_str(), nullptr));
  WriteJunk(folder / L"Res\\RL.bmp", 1);
  WriteJunk(folder / L"Res\\LL.bmp", 1);
  WriteJunk(folder / L"Res\\\u043f\u0443\u0442\u044c.txt", 1);  // "путь.txt"
  const win32::CurrentFolder inFolder(folder.path());
  files::Win32FilePort files;
  const auto listed = files.FilesIn("Res");
  // The streamed message is evaluated only on failure, so std::get does not throw when a list is
  // held.
  ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(listed))
      << std::get<files::FileError>(listed).message;
  EXPECT_EQ(std::get<std::vector<std::string>>(listed),
            (std::vector<std::string>{"LL.bmp", "RL.bmp", "путь.txt"}));
  // std::get throws if a list came back, which fails the test too. Gone is the last part of the
  // path, hence file not found here, where a missing parent folder gives path not found.
  EXPECT_EQ(std::get<files::FileError>(files.FilesIn("Gone")).message,
            "Cannot open folder \"" + win32::WideToUtf8(folder / L"Gone") + "\". " +
                ReasonFor(ERROR_FILE_NOT_FOUND));
}

// A file removed; one that is not there, or no folder, is no failure; a folder is.
TEST(Win32FilePort, RemovesAFileAndTakesNoneAsRemoved) {
  TemporaryFolder folder;
  ASSERT_TRUE(::CreateDirectoryW((folder / L"Res").c_str(), nullptr));
  ASSERT_TRUE(::CreateDirectoryW((folder / L"Res\\LR.bmp").c_str(), nullptr));
  WriteJunk(folder / L"Res\\LL.bmp", 1);
  const win32::CurrentFolder inFolder(folder.path());
  files::Win32FilePort files;
  EXPECT_EQ(files.Remove("Res\\LL.bmp"), std::nullopt);
  EXPECT_EQ(::GetFileAttributesW((folder / L"Res\\LL.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(files.Remove("Res\\LL.bmp"), std::nullopt);
  EXPECT_EQ(files.Remove("Gone\\LL.bmp"), std::nullopt);
  const auto folderRemoved = files.Remove("Res\\LR.bmp");
  ASSERT_TRUE(folderRemoved.has_value());
  EXPECT_TRUE(folderRemoved->message.starts_with("Cannot remove file \"" +
                                                 win32::WideToUtf8(folder / L"Res\\LR.bmp") + "\". "))
      << folderRemoved->message;
}

// The folders of a folder apart from its files; and a file moved into
// folders made on the way, never over a file that is there.
TEST(Win32FilePort, ListsTheFoldersOfAFolderAndMovesAFileIntoNewFolders) {
  TemporaryFolder folder;
  ASSERT_TRUE(::CreateDirectoryW((folder / L"Res").c_str(), nullptr));
  ASSERT_TRUE(::CreateDirectoryW((folder / L"Res\\b").c_str(), nullptr));
  ASSERT_TRUE(::CreateDirectoryW((folder / L"Res\\a").c_str(), nullptr));
  // Different sizes, 2 and 3 bytes, so that SizeOf later tells which file is at a name.
  WriteJunk(folder / L"Res\\LL.bmp", 2);
  WriteJunk(folder / L"Res\\RL.bmp", 3);
  const win32::CurrentFolder inFolder(folder.path());
  files::Win32FilePort files;
  EXPECT_EQ(std::get<std::vector<std::string>>(files.FoldersIn("Res")),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(std::holds_alternative<files::FileError>(files.FoldersIn("Gone")));

  // Neither of the two folders below Res exists yet, so Move has to make both levels.
  const std::string moved = "Res\\earlier\\2026-12-18 06-30-12\\LL.bmp";
  EXPECT_EQ(files.Move("Res\\LL.bmp", moved), std::nullopt);
  EXPECT_EQ(files.SizeOf("Res\\LL.bmp"), std::nullopt);
  EXPECT_EQ(files.SizeOf(moved), std::optional<std::uint64_t>(2));
  // The target now exists. The sizes checked below, 3 at the source and 2 at the target, show that
  // the refusal changed neither file.
  const auto refused = files.Move("Res\\RL.bmp", moved);
  ASSERT_TRUE(refused.has_value());
  // rfind from position 0 can match only at the very start, so 0 means the message begins with
  // these words.
  EXPECT_EQ(refused->message.rfind("Cannot create file \"", 0), 0u) << refused->message;
  EXPECT_EQ(files.SizeOf("Res\\RL.bmp"), std::optional<std::uint64_t>(3));
  EXPECT_EQ(files.SizeOf(moved), std::optional<std::uint64_t>(2));
}

}  // namespace
}  // namespace vetlomar
