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

}  // namespace
}  // namespace vetlomar::gamefiles
