// The extract command's core over whole files: the skill icons taken from an
// archive by name, then by content, or from a single animation; every cut or
// damaged file refused with a message that names what is wrong; and the icon
// files named by skill and level and read back exactly.
#include "gamefiles/icon_extract.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamefiles/def_animation.h"
#include "gamefiles/skill_frames.h"
#include "skills/bmp_reader.h"
#include "tests/support/icon_frames.h"
#include "tools/lod_def_writer.h"

namespace vetlomar::gamefiles {
namespace {

using namespace vetlomar::tools;
using testing::ExpectIconsOf;
using testing::FrameOf;
using Bytes = std::vector<std::uint8_t>;

// The error's message, or a failure when there was none.
std::string ErrorOf(const Bytes& file, const ExtractOptions& options = {}) {
  // A success comes back as text too, starting with "(no error", so a caller that searches for
  // part of a message fails and its log shows which entry gave the icons. Only ExtractError is
  // caught; an exception of another type leaves the function and fails the test.
  try {
    const SkillIconSet set = ExtractSkillIcons(file, options);
    return "(no error: icons from " + set.source + ")";
  } catch (const ExtractError& error) {
    return error.what();
  }
}

// Each case names its entries by an index into defs, so one small table of animations serves them
// all. In the first case ZZZ.DEF holds icons as well and stands first in the directory, so a
// choice by position or by content alone would show up as a wrong source or an error.
TEST(IconExtract, TheAnimationIsChosenByNameThenByContent) {
  const std::vector<TestDef> defs = {
      IconDef({.format = 0}),                                                   // 0: icons
      IconDef({.format = 1, .width = 30, .height = 30, .left = 7, .top = 7}),  // 1: icons
      IconDef({.format = 0}, 86),                                               // 2: one short
      [] {  // 3: 87 frames, but 32 by 32
        TestDef def = IconDef({.format = 0, .fullWidth = 32, .fullHeight = 32, .width = 32,
                               .height = 32});
        // The animation has a width and height of its own beside those of its frames. Both are
        // made 32, so this one is refused for its size although it has the 87 frames, and the
        // message in the last case reads 32x32.
        def.width = def.height = 32;
        return def;
      }(),
  };
  struct Entry {
    const char* name;
    int def;  // -1: not an animation
  };
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    std::string entryName;
    int chosen;  // the def expected, or -1 for an error
    std::string expected;  // the source, or a part of the error
  };
  const Case cases[] = {
      {"the usual name, in any case, before any other",
       {{"ZZZ.DEF", 1}, {"secskill.def", 0}}, "", 0, "secskill.def in the archive"},
      {"a given name before the usual one", {{"SECSKILL.DEF", 0}, {"B.DEF", 1}}, "B.DEF", 1,
       "B.DEF in the archive"},
      {"a given name, in any case, when the usual entry is no icon animation",
       {{"SECSKILL.DEF", 2}, {"A.DEF", 0}, {"B.DEF", 1}}, "b.def", 1, "B.DEF in the archive"},
      {"the one icon animation, found by content under any name",
       {{"SECSKILL.DEF", 3}, {"README.TXT", -1}, {"ICONS.BIN", 1}}, "", 1,
       "ICONS.BIN in the archive"},
      {"two icon animations and no name", {{"A.DEF", 0}, {"B.DEF", 1}}, "", -1,
       "The archive: it holds 2 entries that could be the skill icons (A.DEF, B.DEF); name the "
       "one to use with --def."},
      {"no icon animation: the near miss is named", {{"A.DEF", 2}, {"README.TXT", -1}}, "", -1,
       "it holds no 44x44 animation with at least 87 frames, as the skill icons need (A.DEF in "
       "the archive is 44x44 with 86 frames)"},
      {"a given name that is not there", {{"A.DEF", 0}}, "NOPE.DEF", -1,
       "The archive: it has no entry named \"NOPE.DEF\"."},
      {"a given name that is no icon animation", {{"A.DEF", 0}, {"B.DEF", 3}}, "B.DEF", -1,
       "B.DEF in the archive: it is 32x32 with 87 frames, but the skill icons need a 44x44 "
       "animation with at least 87 frames."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TestEntry> entries;
    // An entry with def -1 gets 1000 equal bytes, which do not form an animation. Every entry here
    // is stored packed, so its content can be judged only after it has been inflated.
    for (const Entry& e : c.entries)
      entries.push_back({e.name, e.def < 0 ? Bytes(1000, 44) : WriteDef(defs[e.def]), true});
    const Bytes archive = WriteLod(entries);
    // An error case ends here with continue, because chosen is -1 and must not be used as an index
    // into defs below.
    if (c.chosen < 0) {
      EXPECT_NE(ErrorOf(archive, {.entryName = c.entryName}).find(c.expected), std::string::npos)
          << ErrorOf(archive, {.entryName = c.entryName});
      continue;
    }
    const SkillIconSet set = ExtractSkillIcons(archive, {.entryName = c.entryName});
    EXPECT_EQ(set.source, c.expected);
    ExpectIconsOf(defs[c.chosen], set, false);
  }
}

// Two entries of the usual name: the utility's look-up and the extract
// command take the same one, the first from which the icons can be made.
TEST(IconExtract, TheUtilityAndTheCommandTakeTheSameEntry) {
  // The two animations differ in format and in the rectangle their frames fill, and their entry
  // names differ in case, so both the source text and the pixels can tell which entry was taken.
  const TestDef first = IconDef({.format = 0});
  const TestDef second = IconDef({.format = 1, .width = 30, .height = 30, .left = 7, .top = 7});
  const Bytes whole = WriteLod({{"SECSKILL.DEF", WriteDef(first), true},
                                {"secskill.def", WriteDef(second), true}});
  // Each call changes its own copy, so every case starts from the undamaged archive and the damage
  // of one does not add to that of another.
  const auto damaged = [&](const std::function<void(Bytes&)>& change) {
    Bytes file = whole;
    change(file);
    return file;
  };
  // This is where the first entry's packed bytes begin, read back from the directory. The case
  // with the damaged stream flips the byte 40 further on, which is past the two-byte zlib header
  // and so inside the compressed data.
  const std::uint32_t firstBytes = Get32At(whole, AtEntryOffset(0));
  struct Case {
    const char* what;
    Bytes file;
    const TestDef* taken;  // nullptr: none
    std::string said;      // the source, or a part of the error
  };
  const Case cases[] = {
      {"both whole: the first", whole, &first, "SECSKILL.DEF in the archive"},
      {"the first's bytes past the end", damaged([](Bytes& f) { Put32At(f, AtEntryOffset(0), 0xFFFFFF00); }),
       &second, "secskill.def in the archive"},
      {"the first's stream damaged", damaged([&](Bytes& f) { f[firstBytes + 40] ^= 0xFF; }), &second,
       "secskill.def in the archive"},
      {"the first no icon animation",
       WriteLod({{"SECSKILL.DEF", WriteDef(IconDef({.format = 0}, 86)), true},
                 {"secskill.def", WriteDef(second), true}}),
       &second, "secskill.def in the archive"},
      {"neither can be read",
       damaged([](Bytes& f) {
         // Both offsets now point far past the end of the archive, so there is no entry left to
         // fall back on, and the message has to account for entry 0 and entry 1 alike.
         Put32At(f, AtEntryOffset(0), 0xFFFFFF00);
         Put32At(f, AtEntryOffset(1), 0xFFFFFF00);
       }),
       nullptr, "none of its 2 entries named \"SECSKILL.DEF\" holds the skill icons (entry 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With no entry to take, both ways in must throw. The command's message is checked for entry 1
    // and the utility's for the count and entry 0.
    if (c.taken == nullptr) {
      EXPECT_NE(ErrorOf(c.file).find("entry 1 (\"secskill.def\")"), std::string::npos) << ErrorOf(c.file);
      EXPECT_THROW(IconsOfEntry(c.file, "SECSKILL.DEF", {}), ExtractError);
      // EXPECT_THROW swallows the exception, so the call is made again to read its message. If
      // nothing is thrown here, the check above has already failed.
      try {
        IconsOfEntry(c.file, "SECSKILL.DEF", {});
      } catch (const ExtractError& error) {
        EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << error.what();
      }
      continue;
    }
    const SkillIconSet byCommand = ExtractSkillIcons(c.file, {});
    // The name is given in capitals, yet four of the cases also have an entry in small letters
    // that must be found by it, so the look-up has to ignore case as the command does.
    const SkillIconSet byUtility = IconsOfEntry(c.file, "SECSKILL.DEF", {});
    EXPECT_EQ(byCommand.source, c.said);
    EXPECT_EQ(byUtility.source, c.said);
    ExpectIconsOf(*c.taken, byCommand, false);
    // The icons were checked against the animation through the command, so equality is enough for
    // the utility. EXPECT_TRUE keeps a failure from printing the pixels of both sets.
    EXPECT_TRUE(byUtility.icons == byCommand.icons);
  }
}

// A small animation that holds icons: 87 frames of 3 by 2 pixels.
Bytes SmallIconDef(std::uint32_t format) {
  // Format 3 stores its rows in pieces of 32 pixels, so its frames are one piece wide, and at left
  // 10 they end at 42, still inside the 44 of the canvas. The frames are kept tiny because the
  // truncation test runs the extraction once for every byte of the file.
  return WriteDef(IconDef({.format = format, .width = format == 3 ? 32u : 3u, .height = 2,
                           .left = 10, .top = 20}));
}

TEST(IconExtract, EveryTruncationOfAValidFileIsAnError) {
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"animation, format 0", SmallIconDef(0)},
      {"animation, format 1", SmallIconDef(1)},
      {"animation, format 2", SmallIconDef(2)},
      {"animation, format 3", SmallIconDef(3)},
      {"archive, stored", WriteLod({{"SECSKILL.DEF", SmallIconDef(1)}})},
      {"archive, packed", WriteLod({{"SECSKILL.DEF", SmallIconDef(2), true}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole file must give icons first; otherwise the errors of its prefixes would prove
    // nothing. ASSERT stops the test at that point.
    ASSERT_NO_THROW(ExtractSkillIcons(c.file, {}));
    std::size_t extracted = 0;
    std::size_t firstExtracted = 0;
    // The lengths run from the empty file to one byte short of the whole, which is left out
    // because it is valid.
    for (std::size_t length = 0; length < c.file.size(); ++length) {
      try {
        ExtractSkillIcons(std::span(c.file).first(length), {});
        // The count is compared before it goes up, so only the first prefix that wrongly gave
        // icons is remembered. The loop goes on, and one failure after it reports the total
        // instead of one failure for each length.
        if (extracted++ == 0) firstExtracted = length;
      } catch (const ExtractError& error) {
        if (std::string(error.what()).empty()) ADD_FAILURE() << "no message at " << length;
      }
    }
    EXPECT_EQ(extracted, 0u) << "the first prefix that gave icons: " << firstExtracted << " of "
                             << c.file.size() << " bytes";
  }
}

// There are two ways to do the damage. Some cases change the TestDef before it is written, and
// others overwrite a 32-bit field in the finished file, which leaves everything around that field
// as it was.
TEST(IconExtract, DamagedFieldsAreNamedInTheError) {
  // Frame 15 (the sixth of block 1) is the one damaged in each frame case.
  constexpr std::size_t kDamaged = 15;
  const auto defWith = [](const std::function<void(TestDef&)>& change) {
    TestDef def = IconDef({.format = 2, .width = 8, .height = 4, .left = 2, .top = 3});
    change(def);
    return WriteDef(def);
  };
  // The data is given raw, as the frame's bytes after its header. With a height of 1 the table of
  // row offsets in format 1 is 4 bytes and in format 2 it is 2 bytes, so the first segment can
  // start at offset 4 or 2.
  const auto withData = [&](std::uint32_t format, std::uint32_t width, Bytes data) {
    return defWith([=](TestDef& def) {
      // Block 0 holds the first 10 frames, so frame 15 of the whole animation is index 5 of block
      // 1. Some messages count within the block and say "block 1's frame 5", others say "frame
      // 15".
      TestFrame& frame = def.blocks[1][kDamaged - 10];
      frame.format = format;
      frame.width = width;
      frame.height = 1;
      // In format 1 a run is a code and a length less one: 1, 4 is 5 pixels. Formats 2 and 3 pack
      // both into a byte, the code in the top three bits: 0x21 is 2 pixels, then 0xE2 is 3 raw
      // ones at x 2. In the 40-wide format 3 row, 0x3F covers 32 pixels and 0x28 asks for 9 more
      // at x 32. Its second table entry, 0xFFFF, points past the data, so the expected message
      // also shows that a narrow row is read straight on.
      frame.data = data;
    });
  };
  // Patches field `field` (a byte offset in the frame header) of frame 15.
  const auto frameField = [&](std::size_t field, std::uint32_t value) {
    std::vector<std::uint32_t> offsets;
    TestDef def = IconDef({.format = 2, .width = 8, .height = 4, .left = 2, .top = 3});
    // WriteDef reports where each frame's header landed, so the field can be found without working
    // out the layout. The cases use 0 for the data size, 4 for the format, 8 for the full width,
    // and 24 and 28 for the left and top margins.
    Bytes file = WriteDef(def, &offsets);
    Put32At(file, offsets[kDamaged] + field, value);
    return file;
  };
  // The file is taken by value, so def, stored and packed stay whole for the cases that follow.
  const auto patched = [](Bytes file, std::size_t at, std::uint32_t value) {
    Put32At(file, at, value);
    return file;
  };
  // The cases patch this file by its layout. After the header, a block has 16 bytes with its frame
  // count at 4, then a 13-byte name and a 4-byte offset for each frame. Block 0 therefore takes 16
  // + 10 x 17 bytes, and block 1's offsets start 16 + 77 x 13 bytes into it. A frame offset of
  // size - 31 leaves one byte less than the 32 of a frame header.
  const Bytes def = SmallIconDef(1);
  // The animation is entry 1 and its data comes last, so a size field only one byte too large
  // already reaches past the end of the archive.
  const Bytes stored = WriteLod({{"NOTES.TXT", Bytes(64, 'n')}, {"SECSKILL.DEF", def}});
  const Bytes packed = WriteLod({{"NOTES.TXT", Bytes(64, 'n')}, {"SECSKILL.DEF", def, true}});
  // The zlib stream of the animation starts here; the case with a damaged header changes its first
  // byte.
  const std::uint32_t packedOffset = Get32At(packed, AtEntryOffset(1));

  struct Case {
    const char* name;
    Bytes file;
    std::string expected;  // a part of the message
  };
  // Several values are chosen so that 32-bit arithmetic would wrap. 0x10000000 entries of 32 bytes
  // need 8589934592 bytes, which is 0 in 32 bits, and an offset of 0xFFFFFFF0 plus the entry's
  // size would come out small. The messages must show the full numbers, so the sums have to be
  // done in a wider type.
  const Case cases[] = {
      {"an unknown magic", patched(stored, 0, 0x00584F4C),
       "The file: it is no archive (it does not start with \"LOD\" and a zero byte), and no "
       "readable animation: it has no blocks of frames."},
      {"a file count past the end", patched(stored, 8, 0x10000000),
       "The archive: the file count 268435456 needs a directory of 8589934592 bytes"},
      {"an entry offset past the end", patched(stored, AtEntryOffset(1), 0xFFFFFFF0),
       "The archive: it holds no 44x44 animation with at least 87 frames, as the skill icons need "
       "(entry 1 (\"SECSKILL.DEF\"): its size field says " +
           std::to_string(def.size()) + " bytes at offset 4294967280, past the end of the archive, "
           "which holds " + std::to_string(stored.size()) + " bytes)."},
      {"a stored size past the end", patched(stored, AtEntrySize(1), def.size() + 1),
       "entry 1 (\"SECSKILL.DEF\"): its size field says " + std::to_string(def.size() + 1)},
      {"a packed size past the end", patched(packed, AtEntryPacked(1), packed.size()),
       "entry 1 (\"SECSKILL.DEF\"): its packed size field says " + std::to_string(packed.size())},
      {"a size that no stream of that length inflates to", patched(packed, AtEntrySize(1), 0xFFFFFF00),
       "its size 4294967040 cannot come from"},
      {"an inflated size one short", patched(packed, AtEntrySize(1), def.size() - 1),
       "The archive: it holds no 44x44 animation with at least 87 frames, as the skill icons need "
       "(entry \"SECSKILL.DEF\"'s zlib stream inflates to more than the bytes its size field says (" +
           std::to_string(def.size() - 1) + ")"},
      {"an inflated size one over", patched(packed, AtEntrySize(1), def.size() + 1),
       "entry \"SECSKILL.DEF\"'s zlib stream ends after " + std::to_string(def.size()) +
           " bytes, fewer than the bytes its size field says"},
      {"a damaged zlib header", [&] {
         Bytes file = packed;
         // The low four bits of the first byte name the compression method, 8 for deflate.
         // Flipping them gives 7, which zlib streams do not use.
         file[packedOffset] ^= 0x0F;
         return file;
       }(), "entry \"SECSKILL.DEF\"'s zlib stream is damaged"},
      {"a packed stream cut short", patched(packed, AtEntryPacked(1),
                                            Get32At(packed, AtEntryPacked(1)) - 5),
       "entry \"SECSKILL.DEF\"'s zlib stream is cut short"},
      {"a canvas beyond the side cap", patched(def, 4, 5000),
       "The file: it is no archive (it does not start with \"LOD\" and a zero byte), and no "
       "readable animation: its size 5000x44 is not from 1 to 4096 on a side."},
      {"a block count past the end", patched(def, 12, 1000000), "the block count 1000000 needs"},
      {"a frame count past the end", patched(def, kDefHeaderSize + 16 + 10 * 17 + 4, 0x01000000),
       "block 1's frame count 16777216 needs 285212672 bytes"},
      {"too few frames", WriteDef(IconDef({.format = 0}, 86)),
       "The animation file: it is 44x44 with 86 frames, but the skill icons need"},
      {"a frame offset past the end",
       patched(def, kDefHeaderSize + 16 + 10 * 17 + 16 + 77 * 13 + 4 * (kDamaged - 10), def.size() - 31),
       "block 1's frame 5 is at offset " + std::to_string(def.size() - 31) + ", too near the end"},
      {"a frame data size past the end", frameField(0, 0x7FFFFFFF),
       "The animation file: frame 15: its data size 2147483647 at offset"},
      {"an unknown format", frameField(4, 9), "frame 15: its format 9 is none of 0, 1, 2 and 3"},
      {"a canvas other than 44x44", frameField(8, 45), "frame 15: its canvas is 45x44, not 44x44"},
      {"a frame past its canvas", frameField(24, 37),
       "frame 15: its 8x4 pixels at (37, 3) do not fit its 44x44 canvas"},
      {"a negative margin", frameField(28, 0xFFFFFFFF),
       "frame 15: its 8x4 pixels at (2, -1) do not fit"},
      {"a frame size beyond the side cap", frameField(8, 0x80000000),
       "frame 15: its full size 2147483648x44 is more than 4096 on a side"},
      {"format 0 pixels past the data", withData(0, 8, Bytes(7, 1)),
       "frame 15's data: the block of width x height pixels needs 8 bytes at offset 0, but there are only "
       "7."},
      {"format 1 row offset past the data", withData(1, 4, Bytes{9, 0, 0, 0, 1, 3}),
       "frame 15's data: row 0's segment code needs 1 byte at offset 9, but there are only 6."},
      {"format 1 run past the row's end", withData(1, 4, Bytes{4, 0, 0, 0, 1, 4}),
       "frame 15's data: row 0 overruns its width: a run of 5 pixels at x 0 of 4"},
      {"format 1 raw indices past the data", withData(1, 4, Bytes{4, 0, 0, 0, 0xFF, 3, 1, 2}),
       "row 0's run of raw indices needs 4 bytes at offset 6, but there are only 8."},
      {"format 2 raw run past the row's end", withData(2, 4, Bytes{2, 0, 0x21, 0xE2, 9, 9, 9}),
       "row 0 overruns its width: a run of 3 pixels at x 2 of 4"},
      {"format 2 row offsets past the data", withData(2, 4, Bytes{2}),
       "frame 15's data: the table of row offsets needs 2 bytes at offset 0, but there are only 1."},
      {"format 3 narrow row overrun", withData(3, 40, Bytes{4, 0, 0xFF, 0xFF, 0x3F, 0x28}),
       "frame 15's data: row 0 overruns its width: a run of 9 pixels at x 32 of 40"},
      {"format 3 table short of a narrow last piece", withData(3, 40, Bytes{4, 0}),
       "frame 15's data: the table of piece offsets needs 4 bytes at offset 0, but there are only 2."},
      {"format 3 piece overrun", withData(3, 32, Bytes{2, 0, 0x1E, 0x01}),
       "row 0 piece 0 overruns its width: a run of 2 pixels at x 31 of 32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // If the damage goes unnoticed, this is the "(no error" text, which contains none of the
    // expected parts.
    const std::string message = ErrorOf(c.file);
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

TEST(IconExtract, IconFilesAreNamedBySkillAndLevelAndReadBackExactly) {
  // The first digit is the index modulo 3 and the other two are the index divided by 3, plus 1.
  // Index 29 gives 2 and 9 + 1, so 210.bmp; 83, the last, gives 2 and 27 + 1, so 228.bmp.
  const std::pair<int, const char*> names[] = {
      {0, "Data\\Skills\\44x44\\001.bmp"},
      {4, "Data\\Skills\\44x44\\102.bmp"},
      {29, "Data\\Skills\\44x44\\210.bmp"},
      {83, "Data\\Skills\\44x44\\228.bmp"},
  };
  for (const auto& [index, name] : names) EXPECT_EQ(IconFileName(index), name);

  // The icon files are read back by the skill checks' own reader.
  const TestDef def = IconDef({.format = 3, .width = 32, .height = 40, .left = 5, .top = 2});
  const SkillIconSet set =
      ExtractSkillIcons(WriteLod({{"SECSKILL.DEF", WriteDef(def), true}}), {.rgb565 = true});
  // The first, a middle and the last of the 84 icons are read back.
  for (int i : {0, 41, 83}) {
    const auto read = skills::DecodeBmp(EncodeIconFile(set.icons[i]));
    // The reader returns either a picture or a text saying what is wrong. The text is fetched only
    // when the assertion fails, so std::get does not throw on a good picture.
    ASSERT_TRUE(std::holds_alternative<skills::Picture>(read)) << std::get<std::string>(read);
    const auto& picture = std::get<skills::Picture>(read);
    EXPECT_EQ(picture.width, kIconSide);
    EXPECT_EQ(picture.height, kIconSide);
    // Icon i comes from frame 3 + i: the first three of the 87 frames are not icons, which leaves
    // 84. The expected colours are reduced to 5-6-5 as well, to match the option given above.
    EXPECT_EQ(picture.pixels, ExpectedColors(FrameOf(def, 3 + i), true)) << "icon " << i;
  }
}

}  // namespace
}  // namespace vetlomar::gamefiles
