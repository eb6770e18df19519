// Where a file records the ride's distance and time, its track is not
// measured; where it records one of them, the track still gives the other,
// as it gave it before. Both FIT sessions and TCX laps.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "activities/fit_bytes.h"
#include "activities/import_input.h"
#include "support/collected_activities.h"

namespace spokepad {
namespace {

using test::FitBytes;

struct Recorded {
  std::optional<uint32_t> centimeters;
  std::optional<uint32_t> milliseconds;
};

// Five points 100 m apart and 10 s apart (moving all along), then a
// session over them with the figures given.
std::string FitRide(const Recorded& recorded) {
  constexpr int kUint32 = 0x86, kSint32 = 0x85, kEnum = 0x00;
  constexpr uint32_t kSemicirclesPer100m = 10731;
  FitBytes fit;
  fit.Define(0, 20, false, {{{253, 4, kUint32}}, {{0, 4, kSint32}}, {{1, 4, kSint32}}});
  for (uint32_t i = 0; i < 5; ++i) {
    fit.U8(0);
    fit.U32(1000 + 10 * i, false);
    fit.U32(i * kSemicirclesPer100m, false);
    fit.U32(0, false);
  }
  fit.Define(1, 18, false,
             {{{253, 4, kUint32}},
              {{2, 4, kUint32}},
              {{5, 1, kEnum}},
              {{9, 4, kUint32}},
              {{8, 4, kUint32}}});
  fit.U8(1);
  fit.U32(1040, false);
  fit.U32(1000, false);
  fit.U8(2);
  fit.U32(recorded.centimeters.value_or(0xFFFFFFFF), false);
  fit.U32(recorded.milliseconds.value_or(0xFFFFFFFF), false);
  return fit.File();
}

std::string TcxRide(const Recorded& recorded) {
  std::string lap = "<Lap StartTime=\"2024-05-01T07:00:00Z\">";
  if (recorded.milliseconds) {
    lap += "<TotalTimeSeconds>" + std::to_string(*recorded.milliseconds / 1000) +
           "</TotalTimeSeconds>";
  }
  if (recorded.centimeters) {
    lap += "<DistanceMeters>" + std::to_string(*recorded.centimeters / 100) + "</DistanceMeters>";
  }
  lap += "<Track>";
  for (int i = 0; i < 5; ++i) {
    lap += "<Trackpoint><Time>2024-05-01T07:00:" + std::to_string(10 + 10 * i) +
           "Z</Time><Position><LatitudeDegrees>" + std::to_string(47 + i * 0.0009) +
           "</LatitudeDegrees><LongitudeDegrees>8</LongitudeDegrees></Position>"
           "<DistanceMeters>" +
           std::to_string(i * 100) + "</DistanceMeters></Trackpoint>";
  }
  return "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase><Activities><Activity "
         "Sport=\"Biking\"><Id>2024-05-01T07:00:00Z</Id>" +
         lap + "</Track></Lap></Activity></Activities></TrainingCenterDatabase>\n";
}

Activity FitActivity(const Recorded& recorded) {
  const ActivityFile file = DecodeFit(FitRide(recorded));
  EXPECT_TRUE(file.problems.empty());
  EXPECT_EQ(file.activities.size(), 1u);
  return file.activities.empty() ? Activity{} : file.activities[0];
}

Activity TcxActivity(const Recorded& recorded) {
  std::istringstream in(TcxRide(recorded));
  ImportInput input("-", in);
  const ActivityFile file = ReadXmlActivities(input);
  EXPECT_TRUE(file.problems.empty());
  EXPECT_EQ(file.activities.size(), 1u);
  return file.activities.empty() ? Activity{} : file.activities[0];
}

class RecordedFigures : public testing::TestWithParam<Activity (*)(const Recorded&)> {};

TEST_P(RecordedFigures, LeaveTheTrackUnmeasuredOnlyWhereItTellsNothing) {
  const auto read = GetParam();
  const Activity bare = read({});
  ASSERT_GT(bare.trackMeters, 390);
  ASSERT_EQ(bare.movingSeconds, 40);

  const Activity both = read({50000, 60000});
  EXPECT_EQ(both.recordedMeters, 500);
  EXPECT_EQ(both.timerSeconds, 60);
  EXPECT_EQ(both.trackMeters, 0);
  EXPECT_EQ(both.movingSeconds, 0);

  // The figure not recorded comes from the track, exactly as from a file
  // that records neither.
  const Activity distanceOnly = read({50000, std::nullopt});
  EXPECT_EQ(distanceOnly.recordedMeters, 500);
  EXPECT_FALSE(distanceOnly.timerSeconds);
  EXPECT_EQ(distanceOnly.movingSeconds, bare.movingSeconds);
  const Activity timerOnly = read({std::nullopt, 60000});
  EXPECT_FALSE(timerOnly.recordedMeters);
  EXPECT_EQ(timerOnly.trackMeters, bare.trackMeters);
}

INSTANTIATE_TEST_SUITE_P(FitAndTcx, RecordedFigures, testing::Values(&FitActivity, &TcxActivity));

}  // namespace
}  // namespace spokepad
