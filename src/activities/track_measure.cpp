#include "activities/track_measure.h"

#include <GeographicLib/Geodesic.hpp>
#include <cmath>

namespace spokepad {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr double kEquatorRadius = 6378137.0;
constexpr double kFlattening = 1 / 298.257223563;
constexpr double kEccentricitySquared = kFlattening * (2 - kFlattening);

// Steps no longer than this either way are measured on the ellipsoid laid
// flat at their middle: its error grows with the square of the step over
// the earth's radius, and under 0.002 degrees (some 220 m) it stays below
// 1e-10 of the step, far under what a GPS can tell.
constexpr double kShortStepDegrees = 0.002;

}  // namespace

double ShortStepMeters(double latitude1, double longitude1, double latitude2, double longitude2) {
  const double middle = (latitude1 + latitude2) / 2 * kRadiansPerDegree;
  const double sine = std::sin(middle);
  const double w2 = 1 - kEccentricitySquared * sine * sine;
  const double w = std::sqrt(w2);
  const double primeVertical = kEquatorRadius / w;
  const double meridian = kEquatorRadius * (1 - kEccentricitySquared) / (w2 * w);
  // The differences in degrees first: nearby doubles subtract exactly.
  double east = longitude2 - longitude1;
  if (east > 180) east -= 360;
  if (east < -180) east += 360;
  const double north = (latitude2 - latitude1) * kRadiansPerDegree * meridian;
  const double across = east * kRadiansPerDegree * primeVertical * std::cos(middle);
  return std::hypot(north, across);
}

double GeodesicMeters(double latitude1, double longitude1, double latitude2, double longitude2) {
  double east = std::fabs(longitude2 - longitude1);
  if (east > 180) east = 360 - east;
  if (std::fabs(latitude2 - latitude1) <= kShortStepDegrees && east <= kShortStepDegrees) {
    return ShortStepMeters(latitude1, longitude1, latitude2, longitude2);
  }
  double meters = 0;
  GeographicLib::Geodesic::WGS84().Inverse(latitude1, longitude1, latitude2, longitude2, meters);
  return meters;
}

double ExactGeodesicMeters(double latitude1, double longitude1, double latitude2,
                           double longitude2) {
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
