// The file port on the native file system: whole files read back, the error
// box's texts for files that cannot be opened or created, and sets of files
// replaced together.
#include "files/native_file_port.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "skills/bmp_writer.h"
#include "skills/bmp_reader.h"
#include "tests/support/temp_directory.h"

namespace vetlomar::files {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::TempDirectory;

// Each test makes its own temporary folder, roots a port at it and compares what the port returns
// with what lies on disk. The names given to the port mostly use backslashes, while the expected
// paths are built from fs::path parts, so the tests also hold the port to taking a backslash as a
// folder separator. Reads and listings return either their contents or a FileError; the calls that
// change files return an optional error, where nullopt means success. Most reads pass kLargest, 1
// MiB, which is far above the size of the files written here.
constexpr std::uint64_t kLargest = 1u << 20;

// A successful read becomes a text as well, so a test that expected an error fails with the byte
// count in its output instead of throwing on the wrong variant alternative.
std::string ErrorOf(const FileResult<Bytes>& read) {
  const auto* error = std::get_if<FileError>(&read);
  return error != nullptr ? error->message
                          : "(read " + std::to_string(std::get<Bytes>(read).size()) + " bytes)";
}

TEST(NativeFilePort, WrittenCapturesReadBackFromDisk) {
  const TempDirectory folder("files");
  NativeFilePort port(folder.path());
  // An odd width exercises row padding: 45 pixels take 135 bytes at 24 bits, padded to 136 in a
  // BMP, but 180 at 32 bits, which need none.
  const int width = 45, height = 44;
  std::vector<game::ColorRef> colors;
  // The unsigned product wraps, which scatters the colours, and the mask keeps 24 bits so that the
  // same colours survive both depths. For i = 1, 0x9E3779B1 becomes 0x3779B1.
  for (int i = 0; i < width * height; ++i)
    colors.push_back(static_cast<game::ColorRef>(i * 2654435761u) & 0xFFFFFFu);
  for (const int bitCount : {24, 32}) {
    const std::string name = "capture" + std::to_string(bitCount) + ".bmp";
    const Bytes written = skills::EncodeBmp(skills::ImageFromColors(colors, width, height, bitCount));
    folder.Write(name, written);

    auto read = port.Read(name, kLargest);
    // The streamed std::get runs only when the assertion fails, so it does not throw after a good
    // read.
    ASSERT_TRUE(std::holds_alternative<Bytes>(read)) << std::get<FileError>(read).message;
    EXPECT_EQ(std::get<Bytes>(read), written);
    auto decoded = skills::DecodeBmp(std::get<Bytes>(read));
    ASSERT_TRUE(std::holds_alternative<skills::Picture>(decoded)) << std::get<std::string>(decoded);
    EXPECT_EQ(std::get<skills::Picture>(decoded), (skills::Picture{width, height, colors})) << bitCount;
  }
}

TEST(NativeFilePort, AFileThatCannotBeOpenedNamesItsFullPathAndTheReason) {
  const TempDirectory folder("files");
  NativeFilePort port(folder.path());
  EXPECT_EQ(ErrorOf(port.Read("Data\\001.bmp", kLargest)),
            "Cannot open file \"" + (folder.path() / "Data" / "001.bmp").string() +
                "\". No such file or directory.");

  // A relative base is the current folder, as the program's names resolve.
  const fs::path before = fs::current_path();
  // The current folder belongs to the whole process, so it is put back right after the read,
  // before the result is compared.
  fs::current_path(folder.path());
  const auto relative = NativeFilePort("").Read("absent.bmp", kLargest);
  fs::current_path(before);
  EXPECT_EQ(ErrorOf(relative), "Cannot open file \"" + (folder.path() / "absent.bmp").string() +
                                   "\". No such file or directory.");

  // The base is the parent and the name is the temporary folder itself, so the port is asked to
  // read a directory.
  EXPECT_EQ(ErrorOf(NativeFilePort(folder.path().parent_path())
                        .Read(folder.path().filename().string(), kLargest)),
            "Cannot open file \"" + folder.path().string() + "\". Is a directory.");

  // One byte over the limit of 100 is enough to refuse the file, and no shortened contents come
  // back.
  folder.Write("big.bmp", Bytes(101, 0));
  EXPECT_EQ(ErrorOf(port.Read("big.bmp", 100)),
            "Cannot open file \"" + (folder.path() / "big.bmp").string() + "\". File too large.");
}

// A missing folder fails every file unless the folders are to be made, and
// a failure leaves the files and the folder as they were.
TEST(NativeFilePort, ReplacesFilesTogetherAndMakesFoldersOnlyWhenAsked) {
  const TempDirectory folder("files");
  NativeFilePort port(folder.path());
  folder.Write("Res/LL.bmp", {1});
  // The file that can be replaced comes first: a port that wrote the files one by one would have
  // changed LL.bmp before failing on LR.bmp.
  const std::vector<FileToReplace> files = {{"Res\\LL.bmp", {2, 2}}, {"New\\LR.bmp", {3}}};

  const auto missing = port.Replace(files, Folders::MustExist);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->message, "Cannot create file \"" + (folder.path() / "New" / "LR.bmp").string() +
                                  "\". No such file or directory.");
  EXPECT_EQ(missing->replaced, 0u);
  EXPECT_EQ(std::get<Bytes>(port.Read("Res\\LL.bmp", kLargest)), Bytes{1});
  // The listing also shows that the failed call left no temporary file beside LL.bmp.
  EXPECT_EQ(folder.Files("Res"), std::vector<std::string>{"LL.bmp"});
  EXPECT_FALSE(fs::exists(folder.path() / "New"));

  EXPECT_EQ(port.Replace(files, Folders::Create), std::nullopt);
  EXPECT_EQ(std::get<Bytes>(port.Read("Res\\LL.bmp", kLargest)), (Bytes{2, 2}));
  EXPECT_EQ(std::get<Bytes>(port.Read("New\\LR.bmp", kLargest)), Bytes{3});
  EXPECT_EQ(folder.Files("Res"), std::vector<std::string>{"LL.bmp"});
}

// Appending needs the file there already: the run starts its index whole.
TEST(NativeFilePort, AppendsToAFileThatIsThereOnly) {
  const TempDirectory folder("files");
  NativeFilePort port(folder.path());
  folder.Write("Res/index.csv", {'a', '\n'});
  EXPECT_EQ(port.Append("Res\\index.csv", Bytes{'b', '\n'}), std::nullopt);
  EXPECT_EQ(std::get<Bytes>(port.Read("Res\\index.csv", kLargest)), (Bytes{'a', '\n', 'b', '\n'}));

  EXPECT_EQ(port.Append("Res\\other.csv", Bytes{'c'}),
            FileError{"Cannot create file \"" + (folder.path() / "Res" / "other.csv").string() +
                      "\". No such file or directory."});
  // Opening a file in append mode commonly creates it, so the refusal must also leave no empty
  // file behind.
  EXPECT_FALSE(fs::exists(folder.path() / "Res" / "other.csv"));
}

// Files only, sorted, and a clear text for a folder that is not there.
TEST(NativeFilePort, ListsTheFilesOfAFolder) {
  const TempDirectory folder("files");
  NativeFilePort port(folder.path());
  // Written in reverse order, so the sorted result cannot come from the order of creation.
  folder.Write("Res/RL.bmp", {1});
  folder.Write("Res/LL.bmp", {1});
  // A folder named like a capture must be left out by its kind, not by its extension.
  fs::create_directories(folder.path() / "Res" / "LR.bmp");
  EXPECT_EQ(std::get<std::vector<std::string>>(port.FilesIn("Res")),
            (std::vector<std::string>{"LL.bmp", "RL.bmp"}));
  const auto missing = port.FilesIn("Gone");
  ASSERT_TRUE(std::holds_alternative<FileError>(missing));
  // rfind from position 0 gives 0 only when the text starts with the prefix; the reason after it
  // is left open.
  EXPECT_EQ(std::get<FileError>(missing).message.rfind(
                "Cannot open folder \"" + (folder.path() / "Gone").string() + "\". ", 0),
            0u)
      << std::get<FileError>(missing).message;
}

// The folders of a folder apart from its files; and a file moved into
// folders made on the way, never over a file that is there.
TEST(NativeFilePort, ListsTheFoldersOfAFolderAndMovesAFileIntoNewFolders) {
  const TempDirectory folder("files");
  NativeFilePort port(folder.path());
  folder.Write("Res/LL.bmp", {1, 2});
  folder.Write("Res/RL.bmp", {3});
  fs::create_directories(folder.path() / "Res" / "b");
  fs::create_directories(folder.path() / "Res" / "a");
  EXPECT_EQ(std::get<std::vector<std::string>>(port.FoldersIn("Res")),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(std::holds_alternative<FileError>(port.FoldersIn("Gone")));

  // Neither folder on the way to the target exists yet, so this one call has to make both.
  EXPECT_EQ(port.Move("Res\\LL.bmp", "Res\\earlier\\2026-12-18 06-30-12\\LL.bmp"), std::nullopt);
  EXPECT_FALSE(fs::exists(folder.path() / "Res/LL.bmp"));
  EXPECT_EQ(std::get<Bytes>(port.Read("Res\\earlier\\2026-12-18 06-30-12\\LL.bmp", 16)), (Bytes{1, 2}));
  // The target now holds {1, 2}. A plain POSIX rename would replace it silently, so the port must
  // refuse, and both files must keep their bytes.
  const auto refused = port.Move("Res\\RL.bmp", "Res\\earlier\\2026-12-18 06-30-12\\LL.bmp");
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->message.rfind("Cannot create file \"", 0), 0u) << refused->message;
  EXPECT_EQ(std::get<Bytes>(port.Read("Res\\RL.bmp", 16)), (Bytes{3}));
  EXPECT_EQ(std::get<Bytes>(port.Read("Res\\earlier\\2026-12-18 06-30-12\\LL.bmp", 16)), (Bytes{1, 2}));
}

}  // namespace
}  // namespace vetlomar::files
