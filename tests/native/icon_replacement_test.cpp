// The 84 icon files replaced as one set through the native file port, with
// the program killed at every move of a temporary file over its name, and
// with a move refused whose undo is refused too: after the next start or
// the next replacement the files are all as they were or all new, and no
// temporary file or journal is left.
#include "gamefiles/icon_replacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "gamefiles/game_icons.h"
#include "tests/support/game_folders.h"
#include "tests/support/skill_fixtures.h"

namespace vetlomar::gamefiles {
namespace {

using skills::kIconCount;
using testing::Folders;
using testing::IconsOf;
using testing::Ours;
using testing::Swapped;

using Snapshot = std::map<std::string, std::vector<std::uint8_t>>;

struct Killed {};

// The icon folder's files, and whether anything else of a replacement is left.
Snapshot IconFolder(const Folders& folders) {
  Snapshot icons;
  for (auto& [name, bytes] : folders.Snapshot())
    if (name.starts_with("utility/Data/Skills/44x44/")) icons[name] = bytes;
  return icons;
}
bool JournalLeft(const Folders& folders) {
  return std::filesystem::exists(folders.root.path() / "utility/Data/Skills/44x44-replacing.ini");
}

// Kills the program at the `at`-th move from now (1 the first).
void KillAtMove(files::NativeFilePort& port, int at) {
  port.BeforeEachMove([at, moves = 0]() mutable {
    if (++moves == at) throw Killed{};
  });
}

// The moves of a whole replacement: the former files' copies, the journal, the new files.
constexpr int kMoves = kIconCount + 1 + kIconCount;

// Killed at each move in turn, with the last `missing` icon files not there
// before; then the next start undoes the replacement (`restart`), or the
// next replacement does and goes on.
void KillAtEveryMove(int missing, bool restart) {
  const auto ours = IconsOf(Ours);
  for (int move = 1; move <= kMoves - missing; ++move) {
    SCOPED_TRACE("killed at move " + std::to_string(move));
    Folders folders("kill");
    folders.WriteIconFiles(Swapped);
    for (int i = kIconCount - missing; i < kIconCount; ++i)
      std::filesystem::remove(folders.root.path() / Folders::Native("utility", skills::IconFileName(i)));
    const Snapshot before = IconFolder(folders);

    KillAtMove(folders.files, move);
    EXPECT_THROW(ReplaceIconFiles(folders.files, ours, FormerIconsFolder(folders.files)), Killed);
    folders.files.BeforeEachMove(nullptr);

    if (restart) {
      EXPECT_EQ(UndoCutShortReplacement(folders.files), std::nullopt);
      ASSERT_TRUE(IconFolder(folders) == before) << "not as they were";
    } else {
      const auto replaced = ReplaceIconFiles(folders.files, ours, FormerIconsFolder(folders.files));
      ASSERT_TRUE(std::holds_alternative<ReplacedIcons>(replaced));
      EXPECT_TRUE(IconFilesMatch(folders.files, ours));
      EXPECT_EQ(IconFolder(folders).size(), static_cast<std::size_t>(kIconCount)) << "a temporary file left";
    }
    EXPECT_FALSE(JournalLeft(folders));
  }
}

TEST(IconReplacement, AKillAtAnyMoveIsUndoneAtTheNextStart) { KillAtEveryMove(0, true); }

// The files that were not there move last; the undo removes them again.
TEST(IconReplacement, AKillAtAnyMoveIsUndoneByTheNextReplacementWhichGoesOn) {
  KillAtEveryMove(5, false);
}

// An undo killed in its turn is undone at the start after.
TEST(IconReplacement, AKilledUndoIsDoneAgainAtTheNextStart) {
  const auto ours = IconsOf(Ours);
  for (int move = 1; move <= kIconCount; move += 7) {
    SCOPED_TRACE("the undo killed at move " + std::to_string(move));
    Folders folders("undo");
    folders.WriteIconFiles(Swapped);
    const Snapshot before = IconFolder(folders);
    KillAtMove(folders.files, kIconCount + 1 + 41);
    EXPECT_THROW(ReplaceIconFiles(folders.files, ours, FormerIconsFolder(folders.files)), Killed);
    KillAtMove(folders.files, move);
    EXPECT_THROW(UndoCutShortReplacement(folders.files), Killed);
    folders.files.BeforeEachMove(nullptr);
    EXPECT_EQ(UndoCutShortReplacement(folders.files), std::nullopt);
    EXPECT_TRUE(IconFolder(folders) == before);
    EXPECT_FALSE(JournalLeft(folders));
  }
}

// A full disk: the 42nd file cannot move over its name after 41 have, and
// the undo cannot write its files either. The error says both and what is
// where; the journal stays, and the next start puts the files back.
class FullAfterFortyOne final : public files::ForwardingFilePort {
 public:
  explicit FullAfterFortyOne(files::FilePort& inner) : ForwardingFilePort(inner), inner_(inner) {}
  std::optional<files::FileError> Replace(const std::vector<files::FileToReplace>& files,
                                          files::Folders folders) override {
    const bool icons = files.size() == static_cast<std::size_t>(kIconCount) &&
                       files[0].name.find("-former-") == std::string::npos;
    if (full_) return files::FileError{"Cannot create file \"" + files[0].name + "\". The disk is full.", 0};
    if (!icons) return inner_.Replace(files, folders);
    full_ = true;
    inner_.Replace({files.begin(), files.begin() + 41}, folders);
    return files::FileError{"Cannot create file \"" + files[41].name + "\". The disk is full.", 41};
  }

 private:
  files::FilePort& inner_;
  bool full_ = false;
};

TEST(IconReplacement, AFailedUndoIsToldWithWhatIsWhere) {
  Folders folders;
  folders.WriteIconFiles(Swapped);
  const Snapshot before = IconFolder(folders);
  FullAfterFortyOne full(folders.files);
  const auto replaced = ReplaceIconFiles(full, IconsOf(Ours), FormerIconsFolder(folders.files));
  ASSERT_TRUE(std::holds_alternative<files::FileError>(replaced));
  EXPECT_EQ(std::get<files::FileError>(replaced).message,
            "Cannot create file \"Data\\Skills\\44x44\\214.bmp\". The disk is full.\n"
            "Cannot create file \"Data\\Skills\\44x44\\001.bmp\". The disk is full.\n"
            "The icon files could not all be put back: Data\\Skills\\44x44 holds 41 new icon files "
            "and the former ones of the other 43. Every former file is in "
            "Data\\Skills\\44x44-former-1, and they are put back at the next start of the program.");
  EXPECT_TRUE(JournalLeft(folders));
  EXPECT_FALSE(IconFolder(folders) == before);

  EXPECT_EQ(UndoCutShortReplacement(folders.files), std::nullopt);
  EXPECT_TRUE(IconFolder(folders) == before);
  EXPECT_FALSE(JournalLeft(folders));
}

}  // namespace
}  // namespace vetlomar::gamefiles
