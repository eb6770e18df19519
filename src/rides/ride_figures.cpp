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

long double RidingHours(const RideRecord& ride) {
  return ride.hours + ride.minutes / 60.0L;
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
