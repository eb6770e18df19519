#include "rides/ride_figures.h"

#include "platform/number_text.h"
#include "rides/real48.h"

namespace spokepad {

long double RidingHours(const RideRecord& ride) {
  return ride.hours + ride.minutes / 60.0L;
}

std::optional<long double> RideSpeed(const RideRecord& ride) {
  long double hours = RidingHours(ride);
  if (hours == 0) return std::nullopt;
  return ride.miles.ToDouble() / hours;
}

void RunningTotals::Add(const RideRecord& ride) {
  totalHours = RoundToReal48(totalHours + RidingHours(ride));
  totalMiles = RoundToReal48(totalMiles + ride.miles.ToDouble());
  ++ridesCounted;
}

std::optional<long double> RunningTotals::AverageSpeed() const {
  if (totalHours == 0) return std::nullopt;
  return totalMiles / totalHours;
}

std::string SpeedText(std::optional<long double> speed, int width, int decimals) {
  if (!speed) return std::string(static_cast<size_t>(width > 0 ? width : 0), ' ');
  return RealText(*speed, width, decimals);
}

}  // namespace spokepad
