// The archive reader: an entry stored or packed as a zlib stream gives the
// same bytes, and so the same icons, among entries of other kinds.
#include "gamefiles/lod_archive.h"

#include <gtest/gtest.h>

#include <vector>

#include "gamefiles/icon_extract.h"
#include "tests/support/icon_frames.h"
#include "tools/lod_def_writer.h"

namespace vetlomar::gamefiles {
namespace {

using namespace vetlomar::tools;
using testing::ExpectIconsOf;
using Bytes = std::vector<std::uint8_t>;

TEST(LodArchive, ArchiveEntriesStoredOrPackedGiveTheSameIcons) {
  const TestDef icons = IconDef({.format = 2, .width = 40, .height = 42, .left = 2, .top = 1});
  const TestDef other = IconDef({.format = 0, .fullWidth = 32, .fullHeight = 32, .width = 32,
                                 .height = 32}, 90);
  for (bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "packed" : "stored");
    const Bytes archive = WriteLod({{"NOTES.TXT", Bytes(300, 'x'), packed},
                                    {"OTHER.DEF", WriteDef(other), packed},
                                    {"SECSKILL.DEF", WriteDef(icons), packed},
                                    {"EMPTY.BIN", {}, packed}});
    const SkillIconSet set = ExtractSkillIcons(archive, {});
    EXPECT_EQ(set.source, "SECSKILL.DEF in the archive");
    ExpectIconsOf(icons, set, false);
  }
}

// One damaged entry is refused on its own: the directory lists it with why,
// and every other entry reads as it was written.
TEST(LodArchive, OnlyTheEntriesThatCannotBeReadAreRefused) {
  const Bytes notes(300, 'n'), other(5000, 'o'), last(70, 'l');
  const Bytes archive = WriteLod({{"NOTES.TXT", notes}, {"OTHER.BIN", other, true}, {"LAST.BIN", last}});
  const auto patched = [&](std::size_t at, std::uint32_t value) {
    Bytes file = archive;
    Put32At(file, at, value);
    return file;
  };
  struct Case {
    const char* what;
    Bytes file;
    std::string damage;  // of entry 1, in part
  };
  const Case cases[] = {
      {"its offset past the end", patched(AtEntryOffset(1), 0xFFFFFFF0),
       "entry 1 (\"OTHER.BIN\"): its packed size field says"},
      {"its packed size past the end", patched(AtEntryPacked(1), static_cast<std::uint32_t>(archive.size())),
       "past the end of the archive, which holds " + std::to_string(archive.size()) + " bytes"},
      {"a size no stream of its length inflates to", patched(AtEntrySize(1), 0xFFFFFF00),
       "its size 4294967040 cannot come from"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<LodEntry> entries;
    ASSERT_NO_THROW(entries = ListLodEntries(c.file));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_NE(entries[1].damage.find(c.damage), std::string::npos) << entries[1].damage;
    EXPECT_TRUE(entries[0].damage.empty() && entries[2].damage.empty());
    EXPECT_TRUE(ReadLodEntry(c.file, entries[0]) == notes);
    EXPECT_TRUE(ReadLodEntry(c.file, entries[2]) == last);
    try {
      ReadLodEntry(c.file, entries[1]);
      ADD_FAILURE() << "the damaged entry was read";
    } catch (const ExtractError& error) {
      EXPECT_NE(std::string(error.what()).find(c.damage), std::string::npos) << error.what();
    }
  }
  // A damaged directory is the whole archive's.
  EXPECT_THROW(ListLodEntries(patched(8, 0x10000000)), ExtractError);
}

}  // namespace
}  // namespace vetlomar::gamefiles
