/*
 * Runs the whole graphic report on a test rig: keys and diary files are scripted first, then one
 * call to ShowGraphicReport uses them up and the tests look at what it left behind. Text screens
 * are taken from the console's snapshots at each key, chart pictures from the display's last
 * frame, and waits from the rig's own clock. The expected charts come from BuildRideCharts and
 * DrawRideChart on a second rig, so these tests check the choice, order and timing of charts while
 * the chart values have tests of their own. Files and keys must be in place before the call.
 */
#include "charts/graphic_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/graphics_startup.h"
#include "app/menu_dispatch.h"
#include "build_config.h"
#include "charts/chart_drawing.h"
#include "charts/graphic_report_data.h"
#include "charts/report_rides.h"
#include "graphics/graphics.h"
#include "rides/ride_file.h"
#include "support/kept_pictures.h"
#include "support/screen_assertions.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::CellsAre;
using test::TestRig;

// Takes its arguments in the report's order: date, bike, time, miles.
RideRecord Ride(int month, int day, int bike, int hours, int minutes, long double miles) {
  return test::ReportRide(month, day, bike, hours, minutes, miles);
}

RideTable Table(std::vector<RideRecord> rides) {
  return test::ReportTable(std::move(rides));
}

// Bike 1 has two rides in March and one in April, bike 2 has one in March, and no other bike has a
// ride. The tests depend on this: bike 1 with March picks two of the four, and a third bike picks
// none.
RideTable Diary() {
  return Table({Ride(3, 2, 1, 1, 10, 18.5), Ride(3, 4, 2, 0, 50, 11.2), Ride(3, 9, 1, 2, 5, 33.0),
                Ride(4, 1, 1, 0, 40, 9.9)});
}

// A rig whose program has started graphics as start-up does (VGA on a
// terminal that shows pixels).
struct GraphicsRig : TestRig {
  // The images must be installed before graphics are checked. A failure here is reported in the
  // test that built the rig, but does not stop it.
  GraphicsRig() {
    EXPECT_TRUE(InstallGraphicsImages(ctx));
    EXPECT_TRUE(CheckGraphics(ctx));
  }
};

// Records the picture on show each time a key is taken.
struct FrameRecorder {
  GraphicsRig& rig;
  std::vector<Framebuffer> frames;
  void Key(KeyCode key) {
    // The script keeps a pointer to this recorder, so it must stay where it is until the report
    // has taken its keys. The frame is copied when the key is reached, not when it is queued.
    rig.console.Then([this] { frames.push_back(rig.display.lastFrame); }).Key(key);
  }
};

// What DrawRideChart puts on a screen of the same mode for this chart.
Framebuffer DrawnAlone(const RideChart& chart) {
  // A rig of its own keeps this drawing from touching the screen, clock or script of the rig being
  // tested.
  GraphicsRig other;
  DrawRideChart(other.ctx, chart);
  return other.ctx.graphics.frame;
}

TEST(GraphicReportTest, SixChartsInOrderThenACleanTextScreen) {
  GraphicsRig rig;
  rig.WriteFile("BICYCLES.SP", "Road\r\nMountain\r\n");
  rig.WriteFile("RIDEDATA.SP", EncodeRideFile(Diary()));
  FrameRecorder recorder{rig, {}};
  rig.console.Key(keys::kEnter);                               // Road
  rig.console.Keys({keys::kDown, keys::kDown, keys::kEnter});  // Mar
  // Escape, like any key, only moves on to the next chart.
  for (int i = 0; i < 6; ++i) recorder.Key(i == 0 ? keys::kEscape : 'x');
  int64_t before = rig.clock.now;

  ShowGraphicReport(rig.ctx);

  // Bike 1 in March leaves the rides of 2 March and 9 March: the one on 4 March is bike 2's and
  // the one on 1 April is outside the month.
  std::vector<RideChart> expected = BuildRideCharts(Diary(), {1, 3});
  ASSERT_EQ(expected.size(), 6u);
  ASSERT_EQ(recorder.frames.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(recorder.frames[i].pixels, DrawnAlone(expected[i]).pixels) << "chart " << i + 1;
    EXPECT_EQ(recorder.frames[i].width, 640);
  }
  // Two blank or stale pictures would also match each other, so the first two charts must differ.
  EXPECT_NE(recorder.frames[0].pixels, recorder.frames[1].pixels);
  for (size_t i = 0; i < 6; ++i)
    test::KeepPicture(recorder.frames[i], "graphic-report-" + std::to_string(i + 1));
  EXPECT_LT(rig.clock.now - before, 1000);  // no chart waited for its time
  EXPECT_FALSE(rig.ctx.graphics.inGraphicsMode);
  EXPECT_GE(rig.display.hidden, 1);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(test::TrimmedRow(rig.ctx.screen, row), "") << row;
  // The choice narrows only the charts; the table in memory still holds all four rides.
  EXPECT_EQ(rig.ctx.rides.rideCount(), 4);
}

TEST(GraphicReportTest, EachChartStaysAboutTwentySecondsWithoutAKey) {
  GraphicsRig rig;
  rig.WriteFile("RIDEDATA.SP", EncodeRideFile(Diary()));
  rig.console.Keys({keys::kEnd, keys::kEnter});  // Year; no bike list, so no bike asked
  int shownBefore = rig.display.shown;
  int64_t before = rig.clock.now;
  ShowGraphicReport(rig.ctx);
  // Six waits of 19900 make 119400 on the rig's clock. The comparison is exact, so any further
  // wait in the report fails here.
  EXPECT_EQ(rig.clock.now - before, 6 * 19900);
  EXPECT_GT(rig.display.shown, shownBefore);
  EXPECT_FALSE(rig.ctx.graphics.inGraphicsMode);
}

TEST(GraphicReportTest, ChoosersOnTheShadedScreen) {
  GraphicsRig rig;
  // The name is in lower case here, and the bike choice must still appear.
  rig.WriteFile("bicycles.sp", "Road\r\nMountain\r\n");
  rig.WriteFile("RIDEDATA.SP", EncodeRideFile(Diary()));
  rig.console.Keys({keys::kEnd, keys::kEnter, keys::kEscape});
  ShowGraphicReport(rig.ctx);

  // Three keys give three snapshots, each taken before its key acts: 0 is the bike list as first
  // shown, 1 the same list after End, 2 the time list when Escape arrives.
  ASSERT_EQ(rig.console.screensAtEvents.size(), 3u);
  const CellScreen& bikes = rig.console.screensAtEvents[0];
  EXPECT_EQ(bikes.At(1, 1).ch, 177);
  EXPECT_EQ(bikes.At(80, 25).ch, 177);
  EXPECT_EQ(bikes.At(80, 25).bg, 1);
  // The heading is centred: 18 characters leave 62 of 80 columns, half of which is 31. The 22
  // characters of the time heading give 29 in the same way.
  EXPECT_TRUE(CellsAre(bikes, 31, 5, "Choose BIKE ridden", 15, 1));
  EXPECT_EQ(bikes.At(28, 9).ch, 218);
  EXPECT_TRUE(CellsAre(bikes, 29, 10, "Road"));
  // All Bikes follows the last bike from the file: rows 10 and 11 hold the two bikes, row 12 this
  // entry.
  EXPECT_TRUE(CellsAre(bikes, 29, 12, "All Bikes           "));

  const CellScreen& times = rig.console.screensAtEvents[2];
  EXPECT_TRUE(CellsAre(times, 29, 5, "Choose time for report", 15, 1));
  EXPECT_EQ(times.At(36, 9).ch, 218);
  EXPECT_TRUE(CellsAre(times, 37, 10, "Jan "));
  EXPECT_TRUE(CellsAre(times, 37, 22, "Year"));  // thirteen rows in view
  // The frame's corners on rows 9 and 23 leave rows 10 to 22 between them, just enough for twelve
  // months and Year without scrolling.
  EXPECT_EQ(times.At(36, 23).ch, 192);
  EXPECT_EQ(rig.ctx.toolkit.pickList.visibleRows, 13);
  EXPECT_EQ(rig.display.shown, 0);  // Escape: no chart at all
}

TEST(GraphicReportTest, EscapeAtTheBikeChoiceReturnsAtOnce) {
  GraphicsRig rig;
  rig.WriteFile("BICYCLES.SP", "Road\r\n");
  rig.console.Key(keys::kEscape);
  ShowGraphicReport(rig.ctx);
  // One key is the whole script: Escape here must skip the time choice too.
  EXPECT_TRUE(rig.console.ScriptDone());
  EXPECT_EQ(rig.display.shown, 0);
}

TEST(GraphicReportTest, MainMenuEntryFiveShowsIt) {
  GraphicsRig rig;
  rig.console.Key(keys::kEscape);
  CarryOutMenuEntry(rig.ctx, 5);
  ASSERT_EQ(rig.console.screensAtEvents.size(), 1u);
  EXPECT_TRUE(CellsAre(rig.console.screensAtEvents[0], 29, 5, "Choose time for report", 15, 1));
}

TEST(GraphicReportTest, NoRidesShowsTheBoxForFourSeconds) {
  GraphicsRig rig;
  // The time is asked before the lack of rides is noticed, so one Enter is needed to get as far as
  // the box.
  rig.console.Key(keys::kEnter);
  int64_t before = rig.clock.now;
  ShowGraphicReport(rig.ctx);
  // This is the screen after the return, not a snapshot: the box is still standing when its wait
  // of 3900 is over.
  const CellScreen& s = rig.ctx.screen;
  EXPECT_EQ(s.At(25, 11).ch, 218);
  EXPECT_EQ(s.At(55, 15).ch, 217);
  EXPECT_TRUE(CellsAre(s, 30, 12, std::string(20, ' '), 15, 4));
  EXPECT_TRUE(CellsAre(s, 30, 13, " No Ride Data Found ", 15, 4));
  EXPECT_TRUE(CellsAre(s, 30, 14, std::string(20, ' '), 15, 4));
  EXPECT_EQ(s.At(1, 1).ch, 177);
  EXPECT_EQ(rig.clock.now - before, 3900);
  EXPECT_EQ(rig.display.shown, 0);
}

TEST(GraphicReportTest, NothingSelectedGivesTheMessageBoxInTextMode) {
  GraphicsRig rig;
  rig.WriteFile("BICYCLES.SP", "Road\r\nMountain\r\nTandem\r\n");
  rig.WriteFile("RIDEDATA.SP", EncodeRideFile(Diary()));
  rig.console.Keys({keys::kDown, keys::kDown, keys::kEnter});  // Tandem: never ridden
  rig.console.Keys({keys::kDown, keys::kDown, keys::kEnter});  // Mar
  rig.console.Key('x');
  ShowGraphicReport(rig.ctx);
  // The last snapshot is from the moment 'x' was taken, with the message still up. March does have
  // rides, so it is the bike alone that leaves nothing to draw.
  const CellScreen& box = rig.console.screensAtEvents.back();
  EXPECT_NE(box.RowText(11).find("No Ride Data Found"), std::string::npos);
  EXPECT_NE(box.RowText(12).find("for this model Bike"), std::string::npos);
  EXPECT_NE(box.RowText(13).find("during this time"), std::string::npos);
  EXPECT_NE(box.RowText(14).find("Please Try Again"), std::string::npos);
  EXPECT_EQ(rig.display.shown, 0);
  EXPECT_FALSE(rig.ctx.graphics.inGraphicsMode);
}

TEST(GraphicReportTest, RidesOfNoTimeAndNoMilesAreDrawnAtZero) {
  GraphicsRig rig;
  rig.WriteFile("RIDEDATA.SP",
                EncodeRideFile(Table({Ride(2, 1, 1, 0, 0, 0), Ride(2, 3, 1, 0, 0, 0)})));
  FrameRecorder recorder{rig, {}};
  rig.console.Key(keys::kDown).Key(keys::kEnter);  // Feb
  for (int i = 0; i < 6; ++i) recorder.Key('x');
  ShowGraphicReport(rig.ctx);
  ASSERT_EQ(recorder.frames.size(), 6u);
  const int bottom = 479 - 50;
  std::vector<RideChart> charts = BuildRideCharts(rig.ctx.rides, {std::nullopt, 2});
  ASSERT_EQ(charts.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    GraphicsRig other;
    // Drawing the title again on a spare rig gives the row where the plot begins, which depends on
    // the title's height.
    const int top = DrawChartTitle(other.ctx, 4, charts[i].title, kOwnerName, charts[i].timeName);
    const Framebuffer& f = recorder.frames[i];
    // Between the plot top and the bottom line (less a bar's depth) nothing
    // of the data is drawn: every value lies on the bottom line.
    for (int y = top; y < bottom - 12; ++y)
      for (int x = 50; x < 640; ++x)
        ASSERT_TRUE(f.At(x, y) == 0 || f.At(x, y) == 9)
            << "chart " << i + 1 << " at " << x << "," << y << ": " << int(f.At(x, y));
  }
  EXPECT_FALSE(rig.ctx.graphics.inGraphicsMode);
}

}  // namespace
}  // namespace spokepad
