// The game's archive files: "LOD\0", a directory of fixed 32-byte entries from
// offset 0x5C, and each entry's bytes either stored or as a zlib stream.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vetlomar::gamefiles {

inline constexpr std::uint64_t kLodDirectoryOffset = 0x5C;
inline constexpr std::uint64_t kLodEntrySize = 32;

struct LodEntry {
  std::string name;             // as stored, up to 16 characters
  std::uint32_t offset = 0;     // of the entry's bytes in the archive
  std::uint32_t size = 0;       // once inflated
  std::uint32_t type = 0;
  std::uint32_t packedSize = 0; // 0: stored; otherwise the zlib stream's length
  // Why the entry cannot be read (its bytes past the end of the archive, a
  // size no stream of its length can have); empty when it may be read.
  std::string damage = {};
};

// True when the file starts with the archive's magic.
bool IsLodArchive(std::span<const std::uint8_t> file);

// The directory, each entry's bytes checked to lie inside the file: an entry
// that does not has its `damage`, and the others can be read all the same.
// Throws ExtractError for a damaged header or directory.
std::vector<LodEntry> ListLodEntries(std::span<const std::uint8_t> archive);

// The entry's bytes, inflated when packed; the inflated length must be exactly
// the entry's size. With `limit` below the size, only the first `limit` bytes
// are produced (enough to look at a header without inflating everything).
// Throws ExtractError for a damaged entry.
std::vector<std::uint8_t> ReadLodEntry(std::span<const std::uint8_t> archive, const LodEntry& entry,
                                       std::uint64_t limit = UINT64_MAX);

// The name for a message: anything but printable ASCII shown as '?'.
std::string PrintableName(const std::string& name);

// Names compare without regard to ASCII case, as the game does.
bool SameEntryName(const std::string& a, const std::string& b);

}  // namespace vetlomar::gamefiles
