// The error box's texts for a file that cannot be opened or created: the
// full path quoted, then the reason, ended by exactly one full stop.
#include "files/file_messages.h"

#include <gtest/gtest.h>

namespace vetlomar::files {
namespace {

TEST(FileMessages, EndInExactlyOneFullStop) {
  EXPECT_EQ(CannotOpenFileText("C:\\x.bmp", "Access is denied."),
            "Cannot open file \"C:\\x.bmp\". Access is denied.");
  EXPECT_EQ(CannotOpenFileText("C:\\x.bmp", "Permission denied"),
            "Cannot open file \"C:\\x.bmp\". Permission denied.");
  EXPECT_EQ(CannotOpenFileText("C:\\x.bmp", ""), "Cannot open file \"C:\\x.bmp\". .");
  EXPECT_EQ(CannotCreateFileText("C:\\Res\\L.bmp", "Path not found"),
            "Cannot create file \"C:\\Res\\L.bmp\". Path not found.");
}

}  // namespace
}  // namespace vetlomar::files
