// The icon tool's readers in the Windows build: zlib is linked statically
// there, so a packed archive entry must inflate in the program itself.
#include "gamefiles/icon_extract.h"

#include <gtest/gtest.h>

#include "tools/lod_def_writer.h"

namespace vetlomar::gamefiles {
namespace {

using namespace vetlomar::tools;

TEST(IconExtractWin, APackedArchiveEntryGivesItsIcons) {
  const TestDef def = IconDef({.format = 1, .width = 40, .height = 40, .left = 2, .top = 2});
  const SkillIconSet set =
      ExtractSkillIcons(WriteLod({{"SECSKILL.DEF", WriteDef(def), true}}), {.rgb565 = true});
  EXPECT_EQ(set.source, "SECSKILL.DEF in the archive");
  EXPECT_EQ(set.icons[0], ExpectedColors(def.blocks[0][3], true));
  EXPECT_EQ(set.icons[83], ExpectedColors(def.blocks[1][76], true));
}

}  // namespace
}  // namespace vetlomar::gamefiles
