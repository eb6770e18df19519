#include <gtest/gtest.h>

#include "support/test_rig.h"
#include "toolkit/toolkit.h"

namespace spokepad {
namespace {

using test::TestRig;

struct AreaCase {
  const char* name;
  Rect area;
  Rect onScreen;  // what a fill of the area must touch; empty when nothing
};

class FillAreaClipping : public ::testing::TestWithParam<AreaCase> {};

// A fill touches exactly the cells of its area that lie on the screen: an
// area hanging over an edge never wraps onto the next row or column, and an
// area whose corners are the wrong way round is no area at all.
TEST_P(FillAreaClipping, TouchesOnlyTheCellsOnTheScreen) {
  const AreaCase& c = GetParam();
  EXPECT_EQ(c.area.OnScreen().Empty(), c.onScreen.Empty());
  if (!c.onScreen.Empty()) {
    EXPECT_EQ(c.area.OnScreen(), c.onScreen);
  }
  TestRig rig;
  FillArea(rig.ctx, c.area, {pc_colour::kWhite, pc_colour::kBlue}, PcGlyph::kDarkShade);
  int touched = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const bool filled = rig.ctx.screen.At(col, row).ch == CodeOf(PcGlyph::kDarkShade);
      EXPECT_EQ(filled, c.onScreen.Contains({col, row})) << "cell " << col << "," << row;
      touched += filled;
    }
  }
  EXPECT_EQ(touched, c.onScreen.Width() * c.onScreen.Height());
}

INSTANTIATE_TEST_SUITE_P(
    Areas, FillAreaClipping,
    ::testing::Values(AreaCase{"WholeScreen", kWholeScreen, kWholeScreen},
                      AreaCase{"OneCell", {7, 9, 7, 9}, {7, 9, 7, 9}},
                      AreaCase{"OverTheLeftAndTop", {-3, 0, 5, 2}, {1, 1, 5, 2}},
                      AreaCase{"OverTheRightAndBottom", {70, 20, 200, 40}, {70, 20, 80, 25}},
                      AreaCase{"RightLeftOfLeft", {10, 5, 9, 8}, {1, 1, 0, 0}},
                      AreaCase{"BottomAboveTop", {10, 8, 20, 7}, {1, 1, 0, 0}},
                      AreaCase{"BeyondTheRightEdge", {81, 1, 90, 25}, {1, 1, 0, 0}},
                      AreaCase{"AboveTheTopEdge", {1, -5, 80, 0}, {1, 1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTest, InsideIsWhatAFrameEncloses) {
  const Rect box{10, 10, 70, 15};
  EXPECT_EQ(box.Inside(), (Rect{11, 11, 69, 14}));
  EXPECT_EQ(box.Width(), 61);
  EXPECT_EQ(box.Height(), 6);
  // A box of two columns encloses nothing.
  EXPECT_TRUE((Rect{5, 5, 6, 9}).Inside().Empty());
  EXPECT_EQ((Rect{5, 5, 6, 9}).Inside().Width(), 0);
}

// A frame partly off the screen draws the edges that are on it and nothing
// anywhere else.
TEST(RectTest, AFrameOverTheEdgeDrawsOnlyWhatIsOnTheScreen) {
  TestRig rig;
  const CellScreen blank = rig.ctx.screen;
  DrawFrame(rig.ctx, {75, 22, 90, 30}, {pc_colour::kWhite, pc_colour::kRed}, FrameStyle::kDouble);
  EXPECT_EQ(rig.ctx.screen.At(75, 22).ch, CodeOf(PcGlyph::kDoubleDownRight));
  EXPECT_EQ(rig.ctx.screen.At(80, 22).ch, CodeOf(PcGlyph::kDoubleHorizontal));
  EXPECT_EQ(rig.ctx.screen.At(75, 25).ch, CodeOf(PcGlyph::kDoubleVertical));
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col) {
      const bool onFrame = (row == 22 && col >= 75) || (col == 75 && row >= 22);
      if (!onFrame) {
        EXPECT_EQ(rig.ctx.screen.At(col, row), blank.At(col, row)) << col << "," << row;
      }
    }
}

}  // namespace
}  // namespace spokepad
