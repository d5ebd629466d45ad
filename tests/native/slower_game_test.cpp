// The game as the run sees it while it drives paths again.
#include "run/slower_game.h"

#include <gtest/gtest.h>

#include "training/simulated_desktop.h"

namespace vetlomar::run {
namespace {

// Stretched, every wait lasts twice as long and the clock runs at half
// speed, so a limit measured by it is twice as long too; back at a factor
// of 1 the clock goes on from where it stood.
TEST(SlowerGame, WaitsAndTheClockAreStretchedByTheFactor) {
  training::SimulatedDesktop desktop;
  SlowerGame game(desktop);
  game.Sleep(100);
  EXPECT_EQ(desktop.Milliseconds(), 100u);
  EXPECT_EQ(game.Milliseconds(), 100u);
  game.SetFactor(2);
  game.Sleep(100);
  EXPECT_EQ(desktop.Milliseconds(), 300u);
  EXPECT_EQ(game.Milliseconds(), 200u);
  game.SetFactor(1);
  game.Sleep(50);
  EXPECT_EQ(desktop.Milliseconds(), 350u);
  EXPECT_EQ(game.Milliseconds(), 250u);
}

}  // namespace
}  // namespace vetlomar::run
