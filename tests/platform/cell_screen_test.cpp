/*
 * Checks that writes beyond column 80 or row 25, or before column 1, vanish instead of wrapping
 * onto the next row.
 */
#include "platform/cell_screen.h"

#include <gtest/gtest.h>

#include "support/screen_writing.h"

namespace spokepad {
namespace {

TEST(CellScreenTest, WritesOutsideTheScreenAreDropped) {
  CellScreen screen;
  test::PutText(screen, 78, 1, "abcdef", 15, 1);
  screen.Put(0, 1, 'x', 1, 1);
  screen.Put(1, 26, 'x', 1, 1);
  EXPECT_EQ(screen.RowText(1, 78, 80), "abc");
  EXPECT_EQ(screen.At(1, 2).ch, ' ');
}

}  // namespace
}  // namespace spokepad
