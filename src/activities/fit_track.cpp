/*
 * Sorts the points by time, then keeps running sums of length and moving time beside them. A query
 * finds its first and last point by binary search and subtracts their sums. The three vectors
 * share one index and must keep equal lengths.
 */
#include "activities/fit_track.h"

#include <algorithm>

#include "activities/track_measure.h"

namespace spokepad {

namespace {

// A half turn is 2^31 semicircles, so 2^30 becomes 90 degrees.
constexpr double kDegreesPerSemicircle = 180.0 / 2147483648.0;

bool Earlier(const FitTrackPoint& a, const FitTrackPoint& b) {
  return a.time < b.time;
}

}  // namespace

FitTrack::FitTrack(std::vector<FitTrackPoint> points) : points_(std::move(points)) {
  // A stable sort keeps points of equal time in file order.
  if (!std::is_sorted(points_.begin(), points_.end(), Earlier)) {
    std::stable_sort(points_.begin(), points_.end(), Earlier);
  }
  meters_.resize(points_.size());
  movingSeconds_.resize(points_.size());
  double meters = 0;
  uint32_t moving = 0;
  for (size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) {
      // The same step, in the same order of sums, as TrackMeasure's.
      const FitTrackPoint& last = points_[i - 1];
      const FitTrackPoint& point = points_[i];
      const double step = GeodesicMeters(
          last.latitude * kDegreesPerSemicircle, last.longitude * kDegreesPerSemicircle,
          point.latitude * kDegreesPerSemicircle, point.longitude * kDegreesPerSemicircle);
      meters += step;
      const double seconds = static_cast<double>(point.time) - static_cast<double>(last.time);
      // Points sharing a time add length but no moving time.
      if (seconds > 0 && seconds <= kLongestMovingStep &&
          step >= kSlowestMovingMetersPerSecond * seconds) {
        moving += static_cast<uint32_t>(seconds);
      }
    }
    meters_[i] = meters;
    movingSeconds_[i] = moving;
  }
}

TrackPart FitTrack::Between(int64_t start, int64_t end) const {
  const auto first =
      std::lower_bound(points_.begin(), points_.end(), start,
                       [](const FitTrackPoint& point, int64_t time) { return point.time < time; });
  const auto past =
      std::upper_bound(first, points_.end(), end,
                       [](int64_t time, const FitTrackPoint& point) { return time < point.time; });
  // One point makes no step, and an empty range would wrap `to` below zero.
  if (past - first < 2) return {};
  const auto from = static_cast<size_t>(first - points_.begin());
  const auto to = static_cast<size_t>(past - points_.begin()) - 1;
  // With sums 0, 10, 25 and 45, points 1 to 3 give 35: the step into the first point stays out.
  return {meters_[to] - meters_[from],
          static_cast<double>(movingSeconds_[to] - movingSeconds_[from])};
}

}  // namespace spokepad
