// Golden frames: every picture the program draws, for a fixed diary and in
// every graphics mode, hashed pixel for pixel (support/golden_frames.h). A
// change to any chart, font or the farewell fails here until the table is
// recorded again on purpose.
#include "support/golden_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/graphics_startup.h"
#include "charts/graphic_report.h"
#include "charts/graphics_fixture.h"
#include "charts/report_rides.h"
#include "rides/ride_file.h"

namespace spokepad::test {
namespace {

// Three bikes over half a year: enough rides for the date labels to skip
// every other one, distances and times that give scale labels of several
// digits, and a slow ride and a quick one so the speed charts have a shape.
RideTable GoldenDiary() {
  struct Ride {
    int month, day, bike, hours, minutes;
    double miles;
  };
  const Ride rides[] = {
      {1, 3, 1, 1, 5, 17.4},   {1, 9, 2, 0, 55, 8.2},   {1, 17, 1, 2, 10, 36.9},
      {1, 28, 3, 3, 40, 52.5}, {2, 2, 1, 0, 45, 12.0},  {2, 11, 2, 1, 30, 14.6},
      {2, 19, 1, 1, 15, 21.3}, {2, 26, 3, 2, 0, 30.0},  {3, 4, 1, 1, 50, 31.8},
      {3, 12, 2, 2, 20, 19.7}, {3, 21, 1, 0, 35, 10.1}, {3, 30, 3, 4, 15, 63.2},
      {4, 5, 1, 1, 0, 18.8},   {4, 13, 2, 0, 40, 6.5},  {4, 22, 1, 2, 45, 44.0},
      {4, 29, 3, 1, 55, 27.7}, {5, 6, 1, 1, 20, 23.9},  {5, 14, 2, 3, 5, 25.1},
      {5, 23, 1, 0, 50, 15.5}, {5, 31, 3, 2, 30, 41.2}, {6, 7, 1, 1, 35, 28.4},
      {6, 15, 2, 1, 10, 11.9}, {6, 24, 1, 3, 0, 55.6},  {6, 30, 3, 0, 25, 7.3},
  };
  std::vector<RideRecord> records;
  for (const Ride& r : rides)
    records.push_back(ReportRide(r.month, r.day, r.bike, r.hours, r.minutes, r.miles));
  return ReportTable(std::move(records));
}

class GoldenFrames : public ::testing::TestWithParam<ModeCase> {
 protected:
  std::string Name(std::string_view what) const {
    return std::string(what) + "-" + GetParam().name;
  }
};

TEST_P(GoldenFrames, TheSixChartsOfTheYearForAllBikes) {
  TestRig rig;
  StartGraphics(rig, GetParam().driver);
  rig.WriteFile("BICYCLES.SP", "Road\r\nMountain\r\nTandem\r\n");
  rig.WriteFile("RIDEDATA.SP", EncodeRideFile(GoldenDiary()));
  rig.console.Keys({keys::kEnd, keys::kEnter});  // All Bikes
  rig.console.Keys({keys::kEnd, keys::kEnter});  // Year
  std::vector<Framebuffer> frames;
  for (int i = 0; i < 6; ++i) {
    rig.console.Then([&] { frames.push_back(rig.display.lastFrame); }).Key('x');
  }
  ShowGraphicReport(rig.ctx);
  ASSERT_EQ(frames.size(), 6u);
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].width, GetParam().width);
    EXPECT_EQ(frames[i].height, GetParam().height);
    EXPECT_TRUE(MatchesGoldenFrame(Name("report") + "-" + std::to_string(i + 1), frames[i]));
  }
}

TEST_P(GoldenFrames, Farewell) {
  TestRig rig;
  StartGraphics(rig, GetParam().driver);
  rig.console.Key('x');
  ShowGraphicFarewell(rig.ctx);
  EXPECT_EQ(rig.display.lastFrame.width, GetParam().width);
  EXPECT_TRUE(MatchesGoldenFrame(Name("farewell"), rig.display.lastFrame));
}

TEST_P(GoldenFrames, FontSheet) {
  TestRig rig;
  StartGraphics(rig, GetParam().driver);
  DrawFontSheet(rig);
  EXPECT_TRUE(MatchesGoldenFrame(Name("fonts"), rig.ctx.graphics.frame));
}

INSTANTIATE_TEST_SUITE_P(AllModes, GoldenFrames, ::testing::ValuesIn(kAllModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spokepad::test
