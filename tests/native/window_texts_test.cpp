// The texts of the window and of the run's boxes that are made from parts:
// the stop condition's message names its slot and its cell.
#include "texts/window_texts.h"

#include <gtest/gtest.h>

namespace vetlomar::texts {
namespace {

TEST(StopMessage, NamesTheSlotAndTheCell) {
  EXPECT_EQ(texts::StopMessage(1, 2), "1-st required skill is found in the 2-th cell!");
  EXPECT_EQ(texts::StopMessage(2, 5), "2-nd required skill is found in the 5-th cell!");
  EXPECT_EQ(texts::StopMessage(3, 1), "3-rd required skill is found in the 1-th cell!");
}

}  // namespace
}  // namespace vetlomar::texts
