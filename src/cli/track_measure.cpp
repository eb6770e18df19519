/*
 * Sums the steps between successive points, and the seconds of those that count as riding.
 */
#include "cli/track_measure.h"

#include <GeographicLib/Geodesic.hpp>

namespace spokepad {

double GeodesicMeters(double latitude1, double longitude1, double latitude2, double longitude2) {
  double meters = 0;
  GeographicLib::Geodesic::WGS84().Inverse(latitude1, longitude1, latitude2, longitude2, meters);
  return meters;
}

void TrackMeasure::AddPoint(double latitude, double longitude, std::optional<double> time) {
  if (hasLast_) {
    const double step = GeodesicMeters(lastLatitude_, lastLongitude_, latitude, longitude);
    meters_ += step;
    if (time && lastTime_) {
      const double seconds = *time - *lastTime_;
      // Repeated or backward times add nothing. A step of 10 seconds needs about 4.47 metres to
      // count.
      if (seconds > 0 && seconds <= kLongestMovingStep &&
          step >= kSlowestMovingMetersPerSecond * seconds) {
        movingSeconds_ += seconds;
      }
    }
  }
  hasLast_ = true;
  lastLatitude_ = latitude;
  lastLongitude_ = longitude;
  // Stored even when none, so steps to and from an untimed point add length only.
  lastTime_ = time;
}

}  // namespace spokepad
