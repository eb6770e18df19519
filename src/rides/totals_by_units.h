// Running totals that grow by whole units of their Real48 mantissa, to the
// same bits as RunningTotals::Add.
//
// A positive total held as a Real48 grows, while it stays within its power
// of two, by a whole number of its units that depends only on the value
// added and the total's exponent (real48_detail::SumWithinTheTotalsPowerOfTwo).
// A total is kept here as that exponent and its 40-bit mantissa, and a ride
// adds its units with one integer addition: the riding time's from a table
// of every hour and minute for that exponent, the miles' from the Real48's
// own mantissa; a zero adds no units, the sum being the total itself.
// Whatever that case does not cover (the first ride, a total reaching the
// next power of two, a negative value, a time outside the table) goes
// through the general sum, SumRoundedToReal48, and the total is taken back
// into units where it can be.
//
// The summary's pass over the ride file and the text report's walk over its
// rides both stand on these pieces.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/extended_real.h"
#include "rides/real48.h"
#include "rides/ride_figures.h"
#include "rides/ride_record.h"

namespace spokepad {

namespace real48_units {

using real48_detail::kDroppedBits;
using real48_detail::kHiddenBit;

// A mantissa at or past this has left its power of two, or was never held by
// units: the general sum decides.
inline constexpr uint64_t kMantissaLimit = kHiddenBit << 1;
// The units of a value that is not added by units: any mantissa plus this is
// past the limit, so the same one test sends it to the general sum.
inline constexpr uint64_t kNotByUnits = kMantissaLimit << 1;

inline constexpr int kTabledHours = 24;
inline constexpr int kMinutesPerHour = 60;
inline constexpr int kTabledTimes = kTabledHours * kMinutesPerHour;
// The index of a time outside the table, whose units are always kNotByUnits.
inline constexpr int kUntabledTime = kTabledTimes;

// Where a riding time of these hours and minutes stands in a table of time
// units, or kUntabledTime.
inline int TimeIndexOf(int hours, int minutes) {
  const bool tabled = static_cast<unsigned>(hours) < kTabledHours &&
                      static_cast<unsigned>(minutes) < kMinutesPerHour;
  return tabled ? hours * kMinutesPerHour + minutes : kUntabledTime;
}

// The units `added` adds to a total of this extended exponent, as
// SumWithinTheTotalsPowerOfTwo takes it, or kNotByUnits.
uint64_t UnitsOf(const ExtendedParts& added, int totalExponent);

using TimeUnits = std::array<uint64_t, kTabledTimes + 1>;

// The units of every tabled riding time, for each Real48 exponent a total
// has reached (a handful in a pass), and for a total not held by units.
class TimeUnitTables {
 public:
  TimeUnitTables();
  const uint64_t* For(int exponent48);
  const uint64_t* NotByUnits() const { return notByUnits_.data(); }

 private:
  std::array<std::unique_ptr<TimeUnits>, 256> byExponent_;
  TimeUnits notByUnits_;
};

// One running total, by units while it is a positive Real48 value.
struct UnitTotal {
  uint64_t mantissa = kMantissaLimit;  // 40 bits while held by units
  int exponent = 0;                    // extended, while held by units
  const uint64_t* timeUnits = nullptr;
  ExtendedParts parts;  // the value while not held by units

  ExtendedParts Value() const {
    if (mantissa >= kMantissaLimit) return parts;
    ExtendedParts value;
    value.exponent = exponent;
    value.significand = mantissa << kDroppedBits;
    return value;
  }

  // The total becomes `value`, held by units where SumWithinTheTotalsPowerOfTwo
  // would take it as a total.
  void Take(const ExtendedParts& value, TimeUnitTables& tables);
};

// The total after the general sum with `added`: the rare case, out of the
// way of the common one. It takes and gives the total by value, so that a
// pass can keep a total in registers.
UnitTotal AfterTheGeneralSum(UnitTotal total, const ExtendedParts& added, TimeUnitTables& tables);

// A ride's miles as a total by units takes them.
struct MilesAddend {
  ExtendedParts parts;
  bool byUnits = false;   // positive and normal
  uint64_t mantissa = 0;  // the 40 bits of the Real48, hidden bit included

  static MilesAddend Of(const Real48& miles) {
    MilesAddend addend;
    addend.parts = PartsOf(miles);
    addend.byUnits = !addend.parts.negative && real48_detail::IsNormal(addend.parts);
    addend.mantissa = addend.parts.significand >> kDroppedBits;
    return addend;
  }
};

// The units the miles add to a total of extended exponent `totalExponent`,
// or kNotByUnits; a zero adds none. A Real48's significand ends in
// kDroppedBits zeros, so up to that gap nothing falls below the steps and
// the units are its 40-bit mantissa rounded at the gap, half up:
// UnitsAdded's result in fewer operations.
inline uint64_t MilesUnitsOf(const MilesAddend& miles, int totalExponent) {
  const int gap = totalExponent - miles.parts.exponent;
  if (miles.byUnits && gap >= 1 && gap <= kDroppedBits)
    return (miles.mantissa + (uint64_t{1} << (gap - 1))) >> gap;
  if (miles.byUnits && gap > kDroppedBits && gap <= 63)
    return real48_detail::UnitsAdded(miles.parts.significand, gap);
  return miles.parts.IsZero() ? 0 : kNotByUnits;
}

// Adds one ride's riding time (`hours`, `minutes`) and miles to the two
// totals, in that order, each as SumRoundedToReal48 would.
inline void AddRideByUnits(UnitTotal& hoursTotal, UnitTotal& milesTotal, int hours, int minutes,
                           const MilesAddend& miles, TimeUnitTables& tables) {
  const uint64_t hoursSum = hoursTotal.mantissa + hoursTotal.timeUnits[TimeIndexOf(hours, minutes)];
  if (hoursSum < kMantissaLimit) [[likely]] {
    hoursTotal.mantissa = hoursSum;
  } else {
    RideRecord ride;
    ride.hours = static_cast<int16_t>(hours);
    ride.minutes = static_cast<int16_t>(minutes);
    hoursTotal = AfterTheGeneralSum(hoursTotal, RidingHoursParts(ride), tables);
  }
  const uint64_t milesSum = milesTotal.mantissa + MilesUnitsOf(miles, milesTotal.exponent);
  if (milesSum < kMantissaLimit) [[likely]] {
    milesTotal.mantissa = milesSum;
  } else {
    milesTotal = AfterTheGeneralSum(milesTotal, miles.parts, tables);
  }
}

}  // namespace real48_units

// The running totals of a walk over many rides in their order, as
// RunningTotals grows them, bit for bit, by units where it can.
class RunningTotalsByUnits {
 public:
  RunningTotalsByUnits();

  void Add(const RideRecord& ride) {
    real48_units::AddRideByUnits(hours_, miles_, ride.hours, ride.minutes,
                                 real48_units::MilesAddend::Of(ride.miles), *tables_);
    ++rides_;
  }
  RunningTotals Totals() const { return RunningTotals::Of(rides_, hours_.Value(), miles_.Value()); }

 private:
  // Some 14 KiB before any exponent's table: kept off the stack.
  std::unique_ptr<real48_units::TimeUnitTables> tables_;
  real48_units::UnitTotal hours_;
  real48_units::UnitTotal miles_;
  int rides_ = 0;
};

}  // namespace spokepad
