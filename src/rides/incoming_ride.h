// A ride an import brings, with what is known of where it came from: an
// activity of a GPS file has a start to the second and a distance, which
// tell it from another ride of equal figures; a CSV row has neither, nor a
// year.
#pragma once
#include <cstdint>
#include <optional>

#include "rides/ride_record.h"

namespace spokepad {

struct ActivityIdentity {
  int64_t startUtc = 0;  // seconds since 1970
  double meters = 0;     // the distance the ride's miles were made from
};

struct IncomingRide {
  RideRecord ride;
  std::optional<ActivityIdentity> identity;  // none for a CSV row
  int season = 0;                            // the year of its local start; 0 for a CSV row
};

}  // namespace spokepad
