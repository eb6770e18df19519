// A session's part of a FIT track, from the running sums, against a new
// measure of the same points as the import made before.
#include "activities/fit_track.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "activities/track_measure.h"

namespace spokepad {
namespace {

// Compares FitTrack::Between with a TrackMeasure fed point by point over the same span. A
// generated ride goes into both, and the two TrackParts must agree in meters and moving seconds.
// One test varies the span, the other the order in which the points arrive. Positions are in
// semicircles, 2^31 of them to 180 degrees, so 500000000 is about 41.9 degrees.
constexpr double kDegreesPerSemicircle = 180.0 / 2147483648.0;

// A ride with fast and slow steps, pauses of more than a minute and points
// at the same second.
std::vector<FitTrackPoint> Ride(size_t count) {
  std::mt19937 random(7);
  std::vector<FitTrackPoint> points;
  uint32_t time = 1000;
  int32_t latitude = 500000000, longitude = 100000000;
  for (size_t i = 0; i < count; ++i) {
    points.push_back({time, latitude, longitude});
    // About one step in ten lasts 90 s and the others 0, 1 or 2 s, so times repeat but do not fall
    // back.
    time += static_cast<uint32_t>(
        std::uniform_int_distribution<uint32_t>(0, 9)(random) == 0 ? 90 : random() % 3);
    latitude += static_cast<int32_t>(random() % 2000) - 500;
    longitude += static_cast<int32_t>(random() % 2000) - 500;
  }
  return points;
}

TrackPart MeasuredAnew(const std::vector<FitTrackPoint>& points, int64_t start, int64_t end) {
  TrackMeasure measure;
  for (const FitTrackPoint& point : points) {
    // Both ends are inclusive, so points at exactly start or end count, and a span with end before
    // start takes no point.
    if (point.time < start || point.time > end) continue;
    measure.AddPoint(point.latitude * kDegreesPerSemicircle,
                     point.longitude * kDegreesPerSemicircle, static_cast<double>(point.time));
  }
  return {measure.meters(), measure.movingSeconds()};
}

TEST(FitTrack, EachSpanTakesWhatANewMeasureOfItsPointsGives) {
  const std::vector<FitTrackPoint> points = Ride(3000);
  const FitTrack track(points);
  const int64_t first = points.front().time, last = points.back().time;
  struct Span {
    int64_t start, end;
  };
  // Besides ordinary spans, these reach past both ends, hold only the last or first second, lie
  // wholly after the ride, or run backwards.
  const Span spans[] = {{first, last},
                        {0, last + 100},
                        {first, first + 500},
                        {first + 7, last},
                        {first + 300, first + 2000},
                        {last, last},
                        {last + 1, last + 9},
                        {first + 50, first + 40},
                        {0, first}};
  for (const Span& span : spans) {
    SCOPED_TRACE(std::to_string(span.start) + " to " + std::to_string(span.end));
    const TrackPart part = track.Between(span.start, span.end);
    const TrackPart anew = MeasuredAnew(points, span.start, span.end);
    EXPECT_EQ(part.movingSeconds, anew.movingSeconds);
    if (span.start <= first) {
      // From the first point the sums are the very same additions.
      EXPECT_EQ(part.meters, anew.meters);
    } else {
      // A later start leaves rounding from the sums before it, hence the relative tolerance; the
      // absolute 1e-9 keeps a bound when the distance is zero. Moving seconds add up whole
      // numbers, so they stay exact.
      EXPECT_NEAR(part.meters, anew.meters, 1e-9 * anew.meters + 1e-9);
    }
  }
}

TEST(FitTrack, PointsOutOfTimeOrderAreMeasuredInTheOrderOfTheirTimes) {
  std::vector<FitTrackPoint> points = Ride(200);
  std::vector<FitTrackPoint> backToBack(points.begin() + 100, points.end());
  // Points 100 to 199 now stand ahead of 0 to 99, so time falls back once, in the middle of the
  // list.
  backToBack.insert(backToBack.end(), points.begin(), points.begin() + 100);
  const FitTrack track(backToBack);
  const TrackPart part = track.Between(0, points.back().time);
  const TrackPart inOrder = MeasuredAnew(points, 0, points.back().time);
  EXPECT_EQ(part.meters, inOrder.meters);
  EXPECT_EQ(part.movingSeconds, inOrder.movingSeconds);
}

}  // namespace
}  // namespace spokepad
