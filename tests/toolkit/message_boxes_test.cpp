/*
 * Both boxes are checked by the exact cells and colours they leave on a simulated screen. The
 * problem box is read from the snapshot taken when its key arrives, since it clears itself
 * afterwards, while the message box is read after it returns.
 */
#include "toolkit/message_boxes.h"

#include <gtest/gtest.h>

#include "support/screen_assertions.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::CellsAre;
using test::TestRig;

TEST(ProblemBoxTest, RedScreenUntilAKey) {
  TestRig rig;
  rig.console.Key('x');
  ShowProblemBox(rig.ctx, "can't open Ridedata.SP");
  const CellScreen& s = rig.console.screensAtEvents.at(0);
  EXPECT_EQ(s.At(1, 1).ch, 218);
  EXPECT_EQ(s.At(80, 25).ch, 217);
  // Text is centred by starting at column 40 minus half its length, rounded down: 22 characters
  // give 40 - 11 = 29, and the 43 of the next line give 40 - 21 = 19.
  EXPECT_TRUE(CellsAre(s, 29, 11, "can't open Ridedata.SP", 15, 4));
  EXPECT_TRUE(CellsAre(s, 19, 14, "Fix problem, then press any key to continue", 15, 4));
  EXPECT_EQ(rig.ctx.screen.At(1, 1).ch, ' ');  // cleared afterwards
}

TEST(MessageBoxTest, FourLinesAndTenSecondLimit) {
  TestRig rig;
  int64_t start = rig.clock.now;
  ShowMessageBox(rig.ctx, "No Ride Data Found", "for this model Bike", "during this time",
                 "Please Try Again");
  // No key is queued, so the box runs to its time limit on the rig's clock.
  EXPECT_EQ(rig.clock.now - start, 9900);
  const CellScreen& s = rig.ctx.screen;
  EXPECT_TRUE(CellsAre(s, 31, 11, "No Ride Data Found", 15, 4));
  EXPECT_TRUE(CellsAre(s, 32, 14, "Please Try Again", 15, 4));
  EXPECT_TRUE(CellsAre(s, 27, 24, " press any key to continue ", 15, 1));
  EXPECT_EQ(s.At(1, 1).ch, 177);
  EXPECT_EQ(s.At(10, 10).ch, 218);
}

}  // namespace
}  // namespace spokepad
