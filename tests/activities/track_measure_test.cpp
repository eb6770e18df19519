// The moving-time rule at its edges, and the times GPX and TCX files write.
#include "activities/track_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "activities/iso_time.h"

namespace spokepad {
namespace {

// Latitude degrees for `meters` north of the equator at longitude 0.
double NorthOfEquator(double meters) {
  double low = 0, high = 1;
  for (int i = 0; i < 100; ++i) {
    const double mid = (low + high) / 2;
    (GeodesicMeters(0, 0, mid, 0) < meters ? low : high) = mid;
  }
  return (low + high) / 2;
}

struct Step {
  const char* name;
  double meters;
  double seconds;
  bool counts;
};

class MovingStep : public ::testing::TestWithParam<Step> {};

TEST_P(MovingStep, CountsOnlyAtWalkingPaceOrMoreAndNoPause) {
  const Step& step = GetParam();
  TrackMeasure measure;
  measure.AddPoint(0, 0, 100.0);
  measure.AddPoint(NorthOfEquator(step.meters), 0, 100.0 + step.seconds);
  EXPECT_NEAR(measure.meters(), step.meters, 1e-6);
  EXPECT_EQ(measure.movingSeconds(), step.counts ? step.seconds : 0.0);
}

INSTANTIATE_TEST_SUITE_P(Edges, MovingStep,
                         ::testing::Values(Step{"AtOneMph", 1609.344 / 60 + 1e-6, 60, true},
                                           Step{"JustUnderOneMph", 1609.344 / 60 - 0.01, 60, false},
                                           Step{"SixtySecondsIsNoPause", 500, 60, true},
                                           Step{"LongerIsAPause", 500, 61, false},
                                           Step{"StandingStill", 0, 5, false},
                                           Step{"TimeGoingBack", 50, -5, false}),
                         [](const ::testing::TestParamInfo<Step>& info) {
                           return info.param.name;
                         });

TEST(TrackMeasureTest, SegmentsAndUntimedPointsMeasureButDoNotMove) {
  TrackMeasure measure;
  const double step = NorthOfEquator(100);
  measure.AddPoint(0, 0, 0.0);
  measure.AddPoint(step, 0, 10.0);      // 100 m in 10 s: moving
  measure.AddPoint(2 * step, 0, {});    // no time: measured, not moving
  measure.AddPoint(3 * step, 0, 30.0);  // the step from an untimed point
  measure.BreakSegment();
  measure.AddPoint(10 * step, 0, 40.0);  // the jump to a new segment: nothing
  measure.AddPoint(11 * step, 0, 50.0);
  EXPECT_NEAR(measure.meters(), 400, 1e-6);
  EXPECT_EQ(measure.movingSeconds(), 20);
}

// The closed form of a short step against the exact geodesic on random
// steps up to the longest one it takes, anywhere from the equator to the
// poles and across the date line.
TEST(ShortStepTest, WithinABillionthOfTheExactGeodesic) {
  std::mt19937_64 random(2024);
  std::uniform_real_distribution<double> latitude(-89.99, 89.99);
  std::uniform_real_distribution<double> longitude(-180, 180);
  std::uniform_real_distribution<double> step(-0.002, 0.002);
  double worst = 0;
  for (int i = 0; i < 20000; ++i) {
    const double lat1 = latitude(random), lon1 = longitude(random);
    const double lat2 = lat1 + step(random);
    double lon2 = lon1 + step(random);
    if (lon2 > 180) lon2 -= 360;
    const double exact = ExactGeodesicMeters(lat1, lon1, lat2, lon2);
    const double error = std::fabs(GeodesicMeters(lat1, lon1, lat2, lon2) - exact);
    ASSERT_LE(error, 1e-9 * exact + 1e-9) << lat1 << "," << lon1 << " to " << lat2 << "," << lon2;
    worst = std::max(worst, error / exact);
  }
  // A step of a few meters, as a point a second writes.
  EXPECT_NEAR(GeodesicMeters(47, 8, 47.00004, 8), ExactGeodesicMeters(47, 8, 47.00004, 8),
              1e-9 * 4.45);
  EXPECT_LT(worst, 1e-9);
}

TEST(IsoTimeTest, TheFormsGpxAndTcxWrite) {
  const std::optional<double> base = ParseIsoTime("2024-05-01T07:30:00Z");
  ASSERT_TRUE(base);
  EXPECT_EQ(*base, 1714548600);
  const std::pair<const char*, double> same[] = {{"2024-05-01T07:30:00.250Z", 0.25},
                                                 {"2024-05-01T09:30:00+02:00", 0},
                                                 {"2024-05-01T02:30:00-0500", 0},
                                                 {"2024-05-01T07:30:00", 0},
                                                 {" 2024-05-01T07:30:00Z\n", 0}};
  for (const auto& [text, fraction] : same) {
    const std::optional<double> parsed = ParseIsoTime(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_DOUBLE_EQ(*parsed, *base + fraction) << text;
  }
  EXPECT_EQ(*ParseIsoTime("2024-02-29T00:00:00Z"), 1709164800);
  EXPECT_EQ(*ParseIsoTime("1970-01-01T00:00:00Z"), 0);
  for (const char* bad : {"", "2024-05-01", "2024-05-01 07:30:00Z", "2024-13-01T07:30:00Z",
                          "2024-05-01T07:30Z", "2024-05-01T07:30:00Q", "yesterday"}) {
    EXPECT_FALSE(ParseIsoTime(bad)) << bad;
  }
}

}  // namespace
}  // namespace spokepad
