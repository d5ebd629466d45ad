// libFuzzer entry for the icon reader: any bytes at all must give a picture or
// an error text, with no read or write outside a buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "skills/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto result = vetlomar::skills::DecodeBmp(std::span<const std::uint8_t>(data, size));
  if (const auto* picture = std::get_if<vetlomar::skills::Picture>(&result)) {
    if (picture->pixels.size() !=
        static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height))
      std::abort();
    std::uint64_t sum = 0;
    for (int y = 0; y < picture->height; ++y)
      for (int x = 0; x < picture->width; ++x) sum += picture->PixelAt(x, y);
    // Kept, so that the reads are not optimised away.
    volatile std::uint64_t sink = sum;
    (void)sink;
  }
  return 0;
}
