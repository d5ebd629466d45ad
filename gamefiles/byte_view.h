// Little-endian fields read from a file held in memory. Every read is checked
// against the bytes there are; positions are 64-bit so that no sum of a
// position and a size read from the file can wrap.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "gamefiles/icon_extract.h"

namespace vetlomar::gamefiles {

class ByteView {
 public:
  // `what` names the file or part at the start of error messages, e.g. "the
  // archive"; empty when the caller adds that itself.
  ByteView(std::span<const std::uint8_t> bytes, std::string what)
      : bytes_(bytes), what_(std::move(what)) {}

  std::uint64_t size() const { return bytes_.size(); }
  const std::string& what() const { return what_; }

  // True when `count` bytes from `at` are all there.
  bool Holds(std::uint64_t at, std::uint64_t count) const {
    return at <= bytes_.size() && count <= bytes_.size() - at;
  }
  // Throws, naming `field`, unless `count` bytes from `at` are all there.
  void Require(std::uint64_t at, std::uint64_t count, const std::string& field) const {
    if (!Holds(at, count))
      Fail(field + " needs " + std::to_string(count) + (count == 1 ? " byte" : " bytes") +
           " at offset " + std::to_string(at) + ", but there are only " + std::to_string(size()));
  }

  std::uint8_t U8(std::uint64_t at, const std::string& field) const {
    Require(at, 1, field);
    return bytes_[at];
  }
  std::uint16_t U16(std::uint64_t at, const std::string& field) const {
    Require(at, 2, field);
    return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
  }
  std::uint32_t U32(std::uint64_t at, const std::string& field) const {
    Require(at, 4, field);
    return static_cast<std::uint32_t>(bytes_[at]) | static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes_[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
  }
  std::int32_t I32(std::uint64_t at, const std::string& field) const {
    return static_cast<std::int32_t>(U32(at, field));
  }
  std::span<const std::uint8_t> Bytes(std::uint64_t at, std::uint64_t count,
                                      const std::string& field) const {
    Require(at, count, field);
    return bytes_.subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
  }

  [[noreturn]] void Fail(const std::string& message) const {
    throw ExtractError(what_.empty() ? message : what_ + ": " + message);
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::string what_;
};

}  // namespace vetlomar::gamefiles
