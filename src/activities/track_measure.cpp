#include "activities/track_measure.h"

#include <GeographicLib/Geodesic.hpp>

namespace spokepad {

double GeodesicMeters(double latitude1, double longitude1, double latitude2, double longitude2) {
  double meters = 0;
  GeographicLib::Geodesic::WGS84().Inverse(latitude1, longitude1, latitude2, longitude2, meters);
  return meters;
}

namespace {

// Points in one batch: enough that starting the thread costs nothing beside
// them, few enough that memory stays flat.
constexpr size_t kBatchPoints = 16384;

}  // namespace

TrackMeasure::~TrackMeasure() {
  WaitForBatch();
}

void TrackMeasure::AddPoint(double latitude, double longitude, std::optional<double> time) {
  gathering_.push_back({latitude, longitude, time.value_or(0), time.has_value(), breakBeforeNext_});
  breakBeforeNext_ = false;
  if (gathering_.size() >= kBatchPoints) SendBatch();
}

void TrackMeasure::Sums::Add(const Point& point) {
  if (point.breakBefore) hasLast = false;
  if (hasLast) {
    const double step =
        GeodesicMeters(last.latitude, last.longitude, point.latitude, point.longitude);
    meters += step;
    if (point.hasTime && last.hasTime) {
      const double seconds = point.time - last.time;
      if (seconds > 0 && seconds <= kLongestMovingStep &&
          step >= kSlowestMovingMetersPerSecond * seconds) {
        movingSeconds += seconds;
      }
    }
  }
  hasLast = true;
  last = point;
}

void TrackMeasure::SendBatch() {
  WaitForBatch();
  measuring_.swap(gathering_);
  gathering_.clear();
  batch_ = std::async(std::launch::async, [this] {
    for (const Point& point : measuring_) sums_.Add(point);
  });
}

void TrackMeasure::WaitForBatch() {
  if (batch_.valid()) batch_.get();
}

void TrackMeasure::Settle() {
  WaitForBatch();
  for (const Point& point : gathering_) sums_.Add(point);
  gathering_.clear();
}

void TrackMeasure::Reset() {
  WaitForBatch();
  gathering_.clear();
  sums_ = Sums{};
  breakBeforeNext_ = false;
}

double TrackMeasure::meters() {
  Settle();
  return sums_.meters;
}

double TrackMeasure::movingSeconds() {
  Settle();
  return sums_.movingSeconds;
}

}  // namespace spokepad
