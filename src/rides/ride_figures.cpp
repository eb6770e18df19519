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

// minutes / 60 for the minutes a ride holds, divided once, and the riding
// times of every whole hour of a day with those minutes as parts: the reports
// and charts of a long diary ask for them millions of times.
constexpr int kTabledHours = 24;
struct MinuteFractions {
  long double of[60];
  ExtendedParts partsOfTime[kTabledHours][60];
  MinuteFractions() {
    for (int m = 0; m < 60; ++m) of[m] = m / 60.0L;
    for (int h = 0; h < kTabledHours; ++h)
      for (int m = 0; m < 60; ++m) partsOfTime[h][m] = ExtendedParts::Of(h + of[m]);
  }
};
const MinuteFractions kMinuteFractions;

bool TabledMinutes(const RideRecord& ride) {
  return ride.minutes >= 0 && ride.minutes < 60;
}

}  // namespace

ExtendedParts RidingHoursParts(const RideRecord& ride) {
  if (TabledMinutes(ride) && ride.hours >= 0 && ride.hours < kTabledHours)
    return kMinuteFractions.partsOfTime[ride.hours][ride.minutes];
  return ExtendedParts::Of(RidingHours(ride));
}

long double RidingHours(const RideRecord& ride) {
  const long double minutes =
      TabledMinutes(ride) ? kMinuteFractions.of[ride.minutes] : ride.minutes / 60.0L;
  return ride.hours + minutes;
}

bool HasRidingTime(const RideRecord& ride) {
  return RidingHours(ride) > 0;
}

std::optional<long double> RideSpeed(const RideRecord& ride) {
  return Speed(ride.miles.ToLongDouble(), RidingHours(ride));
}

void RunningTotals::Add(const RideRecord& ride) {
  hours_ = SumRoundedToReal48(hours_, RidingHoursParts(ride));
  miles_ = SumRoundedToReal48(miles_, PartsOf(ride.miles));
  ++ridesCounted;
}

std::optional<long double> RunningTotals::AverageSpeed() const {
  return Speed(TotalMiles(), TotalHours());
}

std::string SpeedText(std::optional<long double> speed, int width, int decimals) {
  if (!speed) return std::string(static_cast<size_t>(width > 0 ? width : 0), ' ');
  return RealText(*speed, width, decimals);
}

}  // namespace spokepad
