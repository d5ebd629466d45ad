// What the port reads of the game's window at the display's own depth: the
// training game shows all 84 icons on its map, and every pixel of them read
// in one transfer is what GetPixel reads there. These tests run on the usual
// display and once more on a 16-bit one (VETLOMAR_DISPLAY_BITS=16 makes sure
// the display is what the run asked for).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "driver/wait.h"
#include "driver/win32_training_game.h"
#include "game/win32_game_port.h"
#include "training/game_model.h"
#include "win32/files.h"
#include "win32/gdi.h"

namespace vetlomar {
namespace {

using namespace std::chrono_literals;

int DisplayBits() {
  const win32::WindowDc screen(nullptr);
  return ::GetDeviceCaps(screen.get(), BITSPIXEL) * ::GetDeviceCaps(screen.get(), PLANES);
}

class DisplayDepth : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (const char* wanted = std::getenv("VETLOMAR_DISPLAY_BITS")) {
      ASSERT_EQ(DisplayBits(), std::atoi(wanted)) << "the display is not of the depth asked for";
    }
    std::printf("display: %d bits\n", DisplayBits());
  }
};

// The gallery rectangle as the port reads it once the game has painted it
// and it holds still.
std::vector<game::ColorRef> ReadGallery(game::GamePort& port, game::DcHandle dc) {
  const training::Rect gallery = training::kGallery;
  std::vector<game::ColorRef> area;
  driver::WaitUntil(
      [&] {
        const std::vector<game::ColorRef> before = area;
        area = port.ReadPixels(dc, gallery.left, gallery.top, gallery.right - gallery.left,
                               gallery.bottom - gallery.top);
        return !area.empty() && area == before && area.front() != area.back();
      },
      5s, "the gallery of icons to be painted");
  return area;
}

TEST_P(DisplayDepth, OneTransferReadsEveryIconPixelAsGetPixelDoes) {
  win32::TemporaryFolder folder;
  driver::TrainingGameOptions options;
  options.logPath = folder / L"game.log";
  options.extra = {L"--map", L"icons"};
  if (std::string(GetParam()) == "565") options.extra.insert(options.extra.end(), {L"--colors", L"565"});
  driver::TrainingGame game(options);
  const HWND window = game.WaitUntilReady(driver::RussianTitle());

  game::Win32GamePort port;
  const win32::WindowDc held(window);
  const auto dc = reinterpret_cast<game::DcHandle>(held.get());
  const std::vector<game::ColorRef> area = ReadGallery(port, dc);

  const training::Rect gallery = training::kGallery;
  const int width = gallery.right - gallery.left;
  std::size_t at = 0;
  int differences = 0;
  for (int y = gallery.top; y < gallery.bottom; ++y) {
    for (int x = gallery.left; x < gallery.right; ++x, ++at) {
      const game::ColorRef expected = port.GetPixel(dc, x, y);
      if (area[at] != expected && ++differences <= 5) {
        ADD_FAILURE() << "at (" << x << ", " << y << "): read " << std::hex << area[at]
                      << ", GetPixel " << expected;
      }
    }
  }
  EXPECT_EQ(differences, 0) << "of " << area.size() << " pixels, " << width << " a row";

  const game::ColorRef kept = port.KeptColorBits(dc);
  if (DisplayBits() >= 24) {
    EXPECT_EQ(kept, game::kAllColorBits);
  } else if (DisplayBits() == 16) {
    EXPECT_EQ(kept, game::k565ColorBits) << std::hex << kept;
  }
}

INSTANTIATE_TEST_SUITE_P(Colours, DisplayDepth, ::testing::Values("full", "565"),
                         [](const auto& info) { return std::string(info.param) == "565" ? "In565" : "InFullColour"; });

}  // namespace
}  // namespace vetlomar
