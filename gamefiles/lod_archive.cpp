/*
 * Reads entries out of an archive held in memory. ListLodEntries walks the directory and gives an
 * entry a damage text when its sizes cannot be right, so that one bad entry does not hide the
 * others. ReadLodEntry refuses such an entry, and otherwise copies its bytes or has them inflated,
 * in full or up to a limit. It leans on the checks made while listing, so an entry must come from
 * the list of the same archive.
 */
#include "gamefiles/lod_archive.h"

#include <algorithm>
#include <cstring>

#include "gamefiles/byte_view.h"
#include "gamefiles/inflate.h"

namespace vetlomar::gamefiles {
namespace {

constexpr std::uint8_t kMagic[4] = {'L', 'O', 'D', 0};
constexpr std::uint64_t kNameSize = 16;
// Deflate cannot expand a stream more than 1032 times, so a larger inflated
// size is a damaged field, found before anything is allocated for it.
constexpr std::uint64_t kMostInflationRatio = 1032;
// Far more than any animation file; keeps a damaged size from asking for gigabytes.
constexpr std::uint64_t kMostEntrySize = 256u << 20;

std::string EntryLabel(std::size_t index, const std::string& name) {
  return "entry " + std::to_string(index) + " (\"" + PrintableName(name) + "\")";
}

std::string EntryLabel(const LodEntry& entry) {
  return "entry \"" + PrintableName(entry.name) + "\"";
}

// Inflates the first wanted bytes of the entry and fails unless that many come out. A partial read
// stops at its limit, so damage further on can go unseen.
std::vector<std::uint8_t> Inflate(const ByteView& archive, const LodEntry& entry,
                                  std::uint64_t wanted) {
  const std::string label = EntryLabel(entry);
  const std::span<const std::uint8_t> packed =
      archive.Bytes(entry.offset, entry.packedSize, label + "'s packed bytes");
  // A full read must end exactly at the entry's size: one byte more asked
  // for tells "ends here" from "goes on".
  const bool whole = wanted == entry.size;
  // For a size of 100 the limit is 101: a sound stream gives 100 bytes and End::Stream, one that
  // goes on gives 101 and is refused below.
  Inflated inflated = InflateZlib(packed, static_cast<std::size_t>(wanted) + (whole ? 1 : 0));
  using End = Inflated::End;
  const std::uint64_t produced = inflated.bytes.size();

  const std::string sizeField =
      " bytes its size field says (" + std::to_string(entry.size) + ")";
  if (inflated.end == End::Damaged)
    archive.Fail(label + "'s zlib stream is damaged (" + inflated.damage + ")");
  if (produced > wanted) archive.Fail(label + "'s zlib stream inflates to more than the" + sizeField);
  if (produced < wanted)
    archive.Fail(label + "'s zlib stream " + (inflated.end == End::Stream ? "ends" : "is cut short") +
                 " after " + std::to_string(produced) + " bytes, fewer than the" + sizeField);
  // All the bytes came out, but the input ran out before the last block's end or the checksum.
  if (whole && inflated.end != End::Stream)
    archive.Fail(label + "'s zlib stream is cut short: its end is missing");
  return std::move(inflated.bytes);
}

}  // namespace

bool IsLodArchive(std::span<const std::uint8_t> file) {
  // The size test must come first, or memcmp would read past the end of a shorter file.
  return file.size() >= sizeof kMagic && std::memcmp(file.data(), kMagic, sizeof kMagic) == 0;
}

std::vector<LodEntry> ListLodEntries(std::span<const std::uint8_t> file) {
  const ByteView archive(file, "the archive");
  if (!IsLodArchive(file)) archive.Fail("it does not start with \"LOD\" and a zero byte");
  archive.Require(0, kLodDirectoryOffset, "the header");
  const std::uint32_t count = archive.U32(8, "the file count");
  // Multiplied in 64 bits, as a damaged count could wrap in 32 and pass. It also comes before the
  // reserve below, so that such a count never sizes an allocation.
  if (!archive.Holds(kLodDirectoryOffset, std::uint64_t{count} * kLodEntrySize))
    archive.Fail("the file count " + std::to_string(count) + " needs a directory of " +
                 std::to_string(std::uint64_t{count} * kLodEntrySize) + " bytes at offset " +
                 std::to_string(kLodDirectoryOffset) + ", more than the " +
                 std::to_string(archive.size()) + " bytes the archive holds");
  std::vector<LodEntry> entries;
  entries.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t at = kLodDirectoryOffset + std::uint64_t{i} * kLodEntrySize;
    LodEntry entry;
    const auto name = archive.Bytes(at, kNameSize, "a name");
    // A name that fills all 16 bytes has no zero; find then gives the end and the whole field is
    // taken.
    entry.name.assign(name.begin(), std::find(name.begin(), name.end(), 0));
    entry.offset = archive.U32(at + 16, "an offset");
    entry.size = archive.U32(at + 20, "a size");
    entry.type = archive.U32(at + 24, "a type");
    entry.packedSize = archive.U32(at + 28, "a packed size");
    const std::string label = EntryLabel(i, entry.name);
    // A packed size of 0 marks an entry stored as it is, so its size field counts the bytes in the
    // archive.
    const std::uint64_t stored = entry.packedSize != 0 ? entry.packedSize : entry.size;
    const char* which = entry.packedSize != 0 ? "packed size" : "size";
    if (!archive.Holds(entry.offset, stored))
      entry.damage = label + ": its " + which + " field says " + std::to_string(stored) +
                     " bytes at offset " + std::to_string(entry.offset) +
                     ", past the end of the archive, which holds " + std::to_string(archive.size()) +
                     " bytes";
    else if (entry.packedSize != 0 &&
             (entry.size > kMostEntrySize ||
              std::uint64_t{entry.size} > std::uint64_t{entry.packedSize} * kMostInflationRatio))
      entry.damage = label + ": its size " + std::to_string(entry.size) + " cannot come from " +
                     std::to_string(entry.packedSize) + " packed bytes";
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<std::uint8_t> ReadLodEntry(std::span<const std::uint8_t> file, const LodEntry& entry,
                                       std::uint64_t limit) {
  const ByteView archive(file, "the archive");
  if (!entry.damage.empty()) archive.Fail(entry.damage);
  // A limit at or above the entry's size asks for the whole entry, which Inflate then follows to
  // the stream's end.
  const std::uint64_t wanted = std::min<std::uint64_t>(entry.size, limit);
  if (entry.packedSize == 0) {
    const auto bytes = archive.Bytes(entry.offset, wanted, EntryLabel(entry) + "'s bytes");
    return {bytes.begin(), bytes.end()};
  }
  return Inflate(archive, entry, wanted);
}

// Bytes above 0x7E become question marks whether char is signed or not, since a negative value
// fails the first test.
std::string PrintableName(const std::string& name) {
  std::string printable;
  for (char c : name) printable += (c >= 0x20 && c < 0x7F) ? c : '?';
  return printable;
}

// Only the letters A to Z are folded, whatever the locale, and names of different lengths never
// match.
bool SameEntryName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace vetlomar::gamefiles
