/*
 * Runs the key and click primitives against a simulated desktop that logs what is done to it, then
 * compares the whole log, as text, with the expected lines. Since the full list is compared, an
 * extra, missing or reordered event fails a test just as a wrong value does. The tests share no
 * state: each one builds its own desktop, whose log starts at t=0.
 */
#include "run/input.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "training/simulated_desktop.h"

namespace vetlomar::run {
namespace {

using training::SimulatedDesktop;

std::vector<std::string> Log(const SimulatedDesktop& desktop) {
  std::vector<std::string> lines;
  for (const auto& event : desktop.log()) lines.push_back(Describe(event));
  return lines;
}

TEST(InputPrimitives, PressKeyIsOneKeyDownWithItsScanCode) {
  SimulatedDesktop desktop;
  PressKey(desktop, 83, 0);
  EXPECT_EQ(Log(desktop), (std::vector<std::string>{"t=0 key vk=83 scan=31 flags=0"}));
}

// Two presses leave two separate entries, neither merged nor dropped, and no key-up stands between
// them.
TEST(InputPrimitives, SameKeyTwiceIsTwoKeyDowns) {
  SimulatedDesktop desktop;
  PressKey(desktop, 76, 0);
  PressKey(desktop, 76, 0);
  EXPECT_EQ(Log(desktop), (std::vector<std::string>{"t=0 key vk=76 scan=38 flags=0",
                                                    "t=0 key vk=76 scan=38 flags=0"}));
}

TEST(InputPrimitives, PressCtrlKeyHoldsControlAroundTheKeyOnly) {
  SimulatedDesktop desktop;
  PressCtrlKey(desktop, 49, 0);
  EXPECT_EQ(Log(desktop), (std::vector<std::string>{"t=0 control down",
                                                    "t=0 key vk=49 scan=2 flags=0",
                                                    "t=0 control up"}));
}

// The key-up of Control goes whatever happens to the key it holds: a key
// the system refuses must not leave Control down for the whole system.
TEST(InputPrimitives, AKeyThatFailsUnderControlStillLetsControlUp) {
  training::SimOptions refusing;
  refusing.failingOperation = training::SimOp::Key;
  SimulatedDesktop desktop(refusing);
  // The refusal has to reach the caller as an exception. The log then shows the refused key as
  // well, with the release of Control after it.
  EXPECT_THROW(PressCtrlKey(desktop, 49, 0), std::runtime_error);
  EXPECT_EQ(Log(desktop), (std::vector<std::string>{"t=0 control down",
                                                    "t=0 key vk=49 scan=2 flags=0",
                                                    "t=0 control up"}));
}

TEST(InputPrimitives, PressKeyAndClickClicksTheWindowAtItsOrigin) {
  SimulatedDesktop desktop;
  // A sleep is logged at the time it starts and moves the clock on: 50 from t=0 puts the button
  // down at t=50, and 50 more puts it up at t=100.
  PressKeyAndClick(desktop, training::kSimGameWindow, 13, 0);
  EXPECT_EQ(Log(desktop), (std::vector<std::string>{"t=0 key vk=13 scan=28 flags=0",
                                                    "t=0 sleep 50",
                                                    "t=50 message 1 lbuttondown 0 0",
                                                    "t=50 sleep 50",
                                                    "t=100 message 1 lbuttonup 0 0"}));
}

TEST(InputPrimitives, FlagsGoIntoTheRecordAndKeysWithoutScanCodeStillGo) {
  SimulatedDesktop desktop;
  // The log prints the key in decimal, so 0x7B reads back as vk=123.
  PressKey(desktop, 0x7B, 2);  // F12: no scan code in the simulated layout
  EXPECT_EQ(Log(desktop), (std::vector<std::string>{"t=0 key vk=123 scan=0 flags=2"}));
}

}  // namespace
}  // namespace vetlomar::run
