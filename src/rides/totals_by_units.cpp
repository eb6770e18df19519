/*
 * Moves running totals in and out of their whole-unit form. UnitsOf turns an added value into
 * units for one total exponent, and For runs it over every tabled riding time when an exponent is
 * first met. After a general sum, Take stores the result and points the total at the matching
 * table.
 */
#include "rides/totals_by_units.h"

namespace spokepad {

namespace real48_units {

namespace {

using real48_detail::kReal48Bias;

int ExtendedExponentOf(int exponent48) {
  return exponent48 - kReal48Bias + ExtendedParts::kExponentBias;
}

ExtendedParts RidingHoursPartsOf(int hours, int minutes) {
  RideRecord ride;
  ride.hours = static_cast<int16_t>(hours);
  ride.minutes = static_cast<int16_t>(minutes);
  return RidingHoursParts(ride);
}

}  // namespace

uint64_t UnitsOf(const ExtendedParts& added, int totalExponent) {
  // A total grows by nothing when nothing is added (a ride of 0:00): the sum
  // is the total itself, as it is already a Real48.
  if (added.IsZero()) return 0;
  if (added.negative || !real48_detail::IsNormal(added)) return kNotByUnits;
  const int gap = totalExponent - added.exponent;
  // At gap 0 both values share a power of two, so their sum must leave it.
  if (gap < 1 || gap > 63) return kNotByUnits;
  return real48_detail::UnitsAdded(added.significand, gap);
}

TimeUnitTables::TimeUnitTables() {
  notByUnits_.fill(kNotByUnits);
}

const uint64_t* TimeUnitTables::For(int exponent48) {
  // Tables stay where they were allocated, so the pointers totals keep remain valid while this
  // object lives.
  std::unique_ptr<TimeUnits>& table = byExponent_[static_cast<size_t>(exponent48)];
  if (!table) {
    table = std::make_unique<TimeUnits>();
    const int exponent = ExtendedExponentOf(exponent48);
    for (int h = 0; h < kTabledHours; ++h)
      for (int m = 0; m < kMinutesPerHour; ++m)
        (*table)[static_cast<size_t>(TimeIndexOf(h, m))] =
            UnitsOf(RidingHoursPartsOf(h, m), exponent);
    (*table)[kUntabledTime] = kNotByUnits;
  }
  return table->data();
}

void UnitTotal::Take(const ExtendedParts& value, TimeUnitTables& tables) {
  constexpr uint64_t kLowBits = (uint64_t{1} << kDroppedBits) - 1;
  const int exponent48 = value.exponent - ExtendedParts::kExponentBias + kReal48Bias;
  if (!value.negative && real48_detail::IsNormal(value) && (value.significand & kLowBits) == 0 &&
      exponent48 >= 1 && exponent48 <= 255) {
    mantissa = value.significand >> kDroppedBits;
    exponent = value.exponent;
    timeUnits = tables.For(exponent48);
  } else {
    // The limit as mantissa sends even an addition of zero units to the general sum, which reads
    // the value from parts.
    mantissa = kMantissaLimit;
    parts = value;
    timeUnits = tables.NotByUnits();
  }
}

[[gnu::noinline]] UnitTotal AfterTheGeneralSum(UnitTotal total, const ExtendedParts& added,
                                               TimeUnitTables& tables) {
  total.Take(SumRoundedToReal48(total.Value(), added), tables);
  return total;
}

}  // namespace real48_units

RunningTotalsByUnits::RunningTotalsByUnits()
    : tables_(std::make_unique<real48_units::TimeUnitTables>()) {
  // The table is read before the limit test, so even an empty total needs a valid pointer.
  hours_.timeUnits = tables_->NotByUnits();
  miles_.timeUnits = tables_->NotByUnits();
}

}  // namespace spokepad
