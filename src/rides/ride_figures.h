// The figures the reports compute from rides: riding time, speed, and the
// running totals of hours and miles, each total stored as a Real48 as it grows.
#pragma once
#include <optional>
#include <string>

#include "rides/ride_record.h"

namespace spokepad {

// hours + minutes / 60.
long double RidingHours(const RideRecord& ride);
// Miles per hour; none for a ride without riding time.
std::optional<long double> RideSpeed(const RideRecord& ride);

struct RunningTotals {
  long double totalHours = 0;  // always a value a Real48 can hold
  long double totalMiles = 0;
  int ridesCounted = 0;

  // Adds the ride's hours, then its miles, storing each new total as a Real48.
  void Add(const RideRecord& ride);
  // totalMiles / totalHours; none while there are no hours to divide by.
  std::optional<long double> AverageSpeed() const;
};

// The value as real width.decimals, or `width` spaces when there is none
// (a speed without riding time), so the columns after it stay in place.
std::string SpeedText(std::optional<long double> speed, int width, int decimals);

}  // namespace spokepad
