#include "rides/ride_figures.h"

#include "platform/number_text.h"
#include "rides/real48.h"

namespace spokepad {

namespace {

// The one rule for dividing miles by hours.
std::optional<long double> Speed(long double miles, long double hours) {
  if (!(hours > 0)) return std::nullopt;
  return miles / hours;
}

}  // namespace

namespace {

// minutes / 60 for the minutes a ride holds, divided once: the reports and
// charts of a long diary ask for it millions of times.
struct MinuteFractions {
  long double of[60];
  MinuteFractions() {
    for (int m = 0; m < 60; ++m) of[m] = m / 60.0L;
  }
};
const MinuteFractions kMinuteFractions;

}  // namespace

long double RidingHours(const RideRecord& ride) {
  const long double minutes = ride.minutes >= 0 && ride.minutes < 60
                                  ? kMinuteFractions.of[ride.minutes]
                                  : ride.minutes / 60.0L;
  return ride.hours + minutes;
}

bool HasRidingTime(const RideRecord& ride) {
  return RidingHours(ride) > 0;
}

std::optional<long double> RideSpeed(const RideRecord& ride) {
  return Speed(ride.miles.ToDouble(), RidingHours(ride));
}

void RunningTotals::Add(const RideRecord& ride) {
  totalHours = RoundToReal48(totalHours + RidingHours(ride));
  totalMiles = RoundToReal48(totalMiles + ride.miles.ToDouble());
  ++ridesCounted;
}

std::optional<long double> RunningTotals::AverageSpeed() const {
  return Speed(totalMiles, totalHours);
}

std::string SpeedText(std::optional<long double> speed, int width, int decimals) {
  if (!speed) return std::string(static_cast<size_t>(width > 0 ? width : 0), ' ');
  return RealText(*speed, width, decimals);
}

}  // namespace spokepad
