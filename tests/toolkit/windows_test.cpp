/*
 * Covers the drawing and waiting calls that take a ToolkitContext: frames, centred text, cursor
 * writes, nested windows, saved screens and timed pauses. Drawing is checked by reading cells of
 * the context's screen, or by comparing whole screen copies taken before and after. Pauses run on
 * the rig's simulated clock, so the times can be compared exactly.
 */
#include <gtest/gtest.h>

#include "support/screen_assertions.h"
#include "support/screen_writing.h"
#include "support/test_rig.h"
#include "toolkit/toolkit.h"

namespace spokepad {
namespace {

using test::CellsAre;
using test::TestRig;

struct FrameCase {
  FrameStyle style;
  // Character codes expected in the frame's cells. The two vertical sides share one code, as do
  // the top and bottom edges, and the test samples one cell of each kind it checks.
  uint8_t topLeft, top, topRight, side, bottomLeft, bottomRight;
};

class DrawFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(DrawFrameTest, UsesTheStyleCharacters) {
  const FrameCase& c = GetParam();
  TestRig rig;
  // The rectangle is left, top, right, bottom, with both ends included, so the corners are the
  // cells (5, 5) and (10, 8) themselves.
  DrawFrame(rig.ctx, {5, 5, 10, 8}, {pc_colour::kYellow, pc_colour::kRed}, c.style);
  const CellScreen& s = rig.ctx.screen;
  EXPECT_EQ(s.At(5, 5).ch, c.topLeft);
  EXPECT_EQ(s.At(7, 5).ch, c.top);
  EXPECT_EQ(s.At(10, 5).ch, c.topRight);
  EXPECT_EQ(s.At(5, 6).ch, c.side);
  EXPECT_EQ(s.At(5, 8).ch, c.bottomLeft);
  EXPECT_EQ(s.At(10, 8).ch, c.bottomRight);
  EXPECT_EQ(s.At(10, 8).fg, 14);
  EXPECT_EQ(s.At(10, 8).bg, 4);
  EXPECT_EQ(s.At(7, 6).bg, 0);  // the inside is not touched
}

INSTANTIATE_TEST_SUITE_P(
    Styles, DrawFrameTest,
    ::testing::Values(FrameCase{FrameStyle::kBlank, ' ', ' ', ' ', ' ', ' ', ' '},
                      FrameCase{FrameStyle::kSingle, 218, 196, 191, 179, 192, 217},
                      FrameCase{FrameStyle::kDouble, 201, 205, 187, 186, 200, 188},
                      FrameCase{FrameStyle::kDoubleSides, 214, 196, 183, 186, 211, 189},
                      FrameCase{FrameStyle::kDoubleTopBottom, 213, 205, 184, 179, 212, 190},
                      FrameCase{test::FrameOf(PcGlyph{'*'}), '*', '*', '*', '*', '*', '*'}),
    [](const ::testing::TestParamInfo<FrameCase>& info) {
      return "Style" + std::to_string(static_cast<int>(info.param.style));
    });

TEST(ToolkitTest, CentringRules) {
  TestRig rig;
  WriteCentered(rig.ctx, 24, {pc_colour::kYellow, pc_colour::kBlue},
                "Norvel Software presents SPOKEPAD");  // 33 characters
  // When the free space is odd, the extra column goes to the right: 33 characters leave 47
  // columns, 23 before the text and 24 after, so it starts at 24.
  EXPECT_TRUE(CellsAre(rig.ctx.screen, 24, 24, "Norvel", 14, 1));
  WriteCenteredBetween(rig.ctx, {1, 50}, 15, {pc_colour::kYellow, pc_colour::kBlue}, " H E L P ");
  // The same rule inside columns 1 to 50: nine characters leave 41 columns, 20 of them on the
  // left, so the text starts at 21.
  EXPECT_TRUE(CellsAre(rig.ctx.screen, 21, 15, " H E L P "));
  ClearArea(rig.ctx, {70, 1, 200, 1},
            {pc_colour::kWhite, pc_colour::kGreen});  // right is capped at 80
  EXPECT_EQ(rig.ctx.screen.At(80, 1).bg, 2);
}

TEST(ToolkitTest, ConsoleWritesUseCursorAndTextColours) {
  TestRig rig;
  test::SetTextColours(rig.ctx, {pc_colour::kWhite, pc_colour::kBlack});
  MoveCursor(rig.ctx, {52, 7});
  ConsoleWrite(rig.ctx, "Choose BIKE ridden");
  EXPECT_TRUE(CellsAre(rig.ctx.screen, 52, 7, "Choose BIKE ridden", 15, 0));
  // The cursor ends just past the text: 52 plus 18 characters is 70.
  EXPECT_EQ(rig.ctx.screen.cursor.col, 70);
}

TEST(WindowsTest, NestedWindowsRestoreInOrder) {
  TestRig rig;
  FillArea(rig.ctx, {1, 1, 80, 25}, {pc_colour::kWhite, pc_colour::kBlue}, PcGlyph::kMediumShade);
  // Puts the cursor at a known place before the copy is taken, as a screen value carries its
  // cursor along with its cells.
  MoveCursor(rig.ctx, {3, 4});
  CellScreen original = rig.ctx.screen;
  OpenWindow(rig.ctx, {10, 5, 40, 15}, {pc_colour::kWhite, pc_colour::kRed}, FrameStyle::kSingle);
  CellScreen withOne = rig.ctx.screen;
  // This window overlaps the first in columns 20 to 40 and rows 10 to 15, so closing it has to
  // bring back part of the first window and not just the background.
  OpenWindow(rig.ctx, {20, 10, 60, 20}, {pc_colour::kYellow, pc_colour::kGreen},
             FrameStyle::kDouble);
  MoveCursor(rig.ctx, {30, 12});
  EXPECT_EQ(rig.ctx.screen.At(20, 10).ch, 201);
  CloseWindow(rig.ctx);
  EXPECT_EQ(rig.ctx.screen, withOne);
  CloseWindow(rig.ctx);
  EXPECT_EQ(rig.ctx.screen, original);
  CloseWindow(rig.ctx);  // none open: nothing happens
  EXPECT_EQ(rig.ctx.screen, original);
}

TEST(WindowsTest, TenDeepAndNoMore) {
  TestRig rig;
  // Windows are left open on purpose: ten fill the stack, and the eleventh must throw even though
  // its rectangle is valid.
  for (int i = 0; i < 10; ++i)
    OpenWindow(rig.ctx, {1 + i, 1 + i, 30 + i, 10 + i}, {pc_colour::kWhite, pc_colour::kBlue},
               FrameStyle::kSingle);
  EXPECT_THROW(
      OpenWindow(rig.ctx, {1, 1, 5, 5}, {pc_colour::kWhite, pc_colour::kBlue}, FrameStyle::kSingle),
      std::logic_error);
}

TEST(ScreenSlotsTest, SaveRestoreDispose) {
  TestRig rig;
  FillArea(rig.ctx, {1, 1, 80, 25}, {pc_colour::kWhite, pc_colour::kGreen}, PcGlyph::kDarkShade);
  MoveCursor(rig.ctx, {9, 9});
  SaveScreen(rig.ctx, 1);
  // Slots run from 1 to 10. The same screen goes into both end slots, so that disposing of slot 1
  // can be shown to leave slot 10 intact.
  SaveScreen(rig.ctx, 10);
  CellScreen saved = rig.ctx.screen;
  ClearScreen(rig.ctx);
  RestoreScreen(rig.ctx, 1);
  EXPECT_EQ(rig.ctx.screen, saved);
  DisposeScreen(rig.ctx, 1);
  // The screen must differ from the saved one here, or a restore from the disposed slot would go
  // unnoticed.
  ClearScreen(rig.ctx);
  CellScreen cleared = rig.ctx.screen;
  RestoreScreen(rig.ctx, 1);  // disposed: nothing to restore
  EXPECT_EQ(rig.ctx.screen, cleared);
  RestoreScreen(rig.ctx, 10);
  EXPECT_EQ(rig.ctx.screen, saved);
  EXPECT_THROW(SaveScreen(rig.ctx, 11), std::out_of_range);
}

TEST(WaitForKeyTest, PausesAndKeys) {
  TestRig rig;
  int64_t start = rig.clock.now;
  WaitForKey(rig.ctx, 5000);
  // With no key, the pause ends 100 ms short of the time asked for: 5000 gives 4900.
  EXPECT_EQ(rig.clock.now - start, 4900);
  rig.console.After(1234).Key('a').Key('b');
  start = rig.clock.now;
  WaitForKey(rig.ctx, 9000);
  // A key ends the pause the moment it arrives, here long before the limit of 8900.
  EXPECT_EQ(rig.clock.now - start, 1234);
  EXPECT_EQ(rig.console.Pending(), 1u);  // only the one key was dropped
}

// A pause is one wait on the console to its deadline, not a wake-up every
// 100 ms; what is not a key (a wheel turn, a resize) neither ends it nor
// moves its end.
TEST(WaitForKeyTest, WaitsInOnePollToAnExactDeadline) {
  TestRig rig;
  int64_t start = rig.clock.now;
  int polls = rig.console.pollCount;
  WaitForKey(rig.ctx, 20000);
  EXPECT_EQ(rig.clock.now - start, 19900);
  EXPECT_EQ(rig.console.pollCount - polls, 1);

  // One poll returns the wheel turn, one the resize, and a third runs out at the deadline, which
  // makes three. The end stays at 4900 from the start because the deadline is not worked out
  // afresh after an event.
  rig.console.After(700).Wheel(true).After(1300).Resize();
  start = rig.clock.now;
  polls = rig.console.pollCount;
  WaitForKey(rig.ctx, 5000);
  EXPECT_EQ(rig.clock.now - start, 4900);
  EXPECT_EQ(rig.console.pollCount - polls, 3);
  EXPECT_TRUE(rig.console.ScriptDone());
}

}  // namespace
}  // namespace spokepad
