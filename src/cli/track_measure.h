// The length and moving time of a track, point by point, so a track of any
// size is measured in constant memory.
//
// Length: the geodesic on the WGS84 ellipsoid between successive points of a
// segment; the jump between segments is no part of the ride.
//
// Moving time: a step between two timed points counts when the rider moved
// at 1 mph or more over it and it is no pause: not longer than
// kLongestMovingStep (a longer gap is the device stopped or paused, whatever
// the distance between its ends) and not across segments.
#pragma once
#include <optional>

namespace spokepad {

inline constexpr double kMetersPerMile = 1609.344;
inline constexpr double kSlowestMovingMetersPerSecond = kMetersPerMile / 3600.0;
inline constexpr double kLongestMovingStep = 60.0;  // seconds

class TrackMeasure {
 public:
  // time: seconds on any fixed scale; none for a point without one.
  void AddPoint(double latitude, double longitude, std::optional<double> time);
  // The next point begins a new segment.
  void BreakSegment() { hasLast_ = false; }

  double meters() const { return meters_; }
  double movingSeconds() const { return movingSeconds_; }

 private:
  bool hasLast_ = false;
  double lastLatitude_ = 0;
  double lastLongitude_ = 0;
  std::optional<double> lastTime_;
  double meters_ = 0;
  double movingSeconds_ = 0;
};

// The geodesic distance in meters between two points on the WGS84 ellipsoid.
double GeodesicMeters(double latitude1, double longitude1, double latitude2, double longitude2);

}  // namespace spokepad
