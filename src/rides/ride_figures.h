// The figures worked out from rides, in one place for the entry form, the
// reports and the charts: riding time, speed, and the running totals of hours
// and miles, each total stored as a Real48 as it grows. Callers only format.
#pragma once
#include <optional>
#include <string>

#include "platform/extended_real.h"
#include "rides/real48.h"
#include "rides/ride_record.h"

namespace spokepad {

// hours + minutes / 60.
long double RidingHours(const RideRecord& ride);
// The same value as its parts, for totals grown on the bits.
ExtendedParts RidingHoursParts(const RideRecord& ride);
// True when the riding time adds up to more than nothing. Only such a ride
// has a speed: a file written elsewhere can hold 0:00, or 1 hour and -60
// minutes, and neither may be divided by.
bool HasRidingTime(const RideRecord& ride);
// Miles per hour; none for a ride without riding time. The reports leave such
// a speed blank and the charts draw it as 0.
std::optional<long double> RideSpeed(const RideRecord& ride);

// The totals are kept as the bits of their values: they grow by integer
// operations only (see SumRoundedToReal48).
class RunningTotals {
 public:
  int ridesCounted = 0;

  // Adds the ride's hours, then its miles, storing each new total as a Real48.
  void Add(const RideRecord& ride);
  // The same from the ride's riding time and miles as parts, for a caller
  // that adds one ride to several totals.
  void Add(const ExtendedParts& ridingHours, const ExtendedParts& miles) {
    hours_ = SumRoundedToReal48(hours_, ridingHours);
    miles_ = SumRoundedToReal48(miles_, miles);
    ++ridesCounted;
  }
  // Totals worked out elsewhere, the same way, taken as they are.
  static RunningTotals Of(int rides, const ExtendedParts& hours, const ExtendedParts& miles) {
    RunningTotals totals;
    totals.ridesCounted = rides;
    totals.hours_ = hours;
    totals.miles_ = miles;
    return totals;
  }
  // Always values a Real48 can hold (or, past its range, the computed sum).
  long double TotalHours() const { return hours_.Value(); }
  long double TotalMiles() const { return miles_.Value(); }
  const ExtendedParts& TotalMilesParts() const { return miles_; }
  const ExtendedParts& TotalHoursParts() const { return hours_; }
  // TotalMiles / TotalHours; none while the total hours are not above 0.
  std::optional<long double> AverageSpeed() const;

 private:
  ExtendedParts hours_;
  ExtendedParts miles_;
};

// The value as real width.decimals, or `width` spaces when there is none
// (a speed without riding time), so the columns after it stay in place.
std::string SpeedText(std::optional<long double> speed, int width, int decimals);

}  // namespace spokepad
