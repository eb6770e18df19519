// Running totals grown by units, checked after every ride against totals
// worked out independently on the hardware's extended reals (each new total
// stored as a Real48, as a ride is added) and against RunningTotals, to the
// last bit: on hand-picked walks that cross the cases (the first ride, a
// total reaching its next power of two, nothing added, negative and
// out-of-table values, sums past the format's range) and on random diaries.
#include "rides/totals_by_units.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/extended_real.h"
#include "rides/real48.h"
#include "rides/ride_figures.h"
#include "rides/ride_record.h"

namespace spokepad {
namespace {

struct ReferenceTotals {
  long double hours = 0;
  long double miles = 0;
  void Add(const RideRecord& ride) {
    hours = RoundToReal48(hours + RidingHours(ride));
    miles = RoundToReal48(miles + ride.miles.ToLongDouble());
  }
};

bool SameBits(const ExtendedParts& got, long double want) {
  const ExtendedParts w = ExtendedParts::Of(want);
  return got.negative == w.negative && got.exponent == w.exponent &&
         got.significand == w.significand;
}

// Adds the rides in turn and stops at the first total that differs.
void ExpectTheSameTotalsAfterEveryRide(const std::vector<RideRecord>& rides,
                                       const std::string& what) {
  RunningTotalsByUnits byUnits;
  RunningTotals general;
  ReferenceTotals reference;
  for (size_t i = 0; i < rides.size(); ++i) {
    byUnits.Add(rides[i]);
    general.Add(rides[i]);
    reference.Add(rides[i]);
    const RunningTotals got = byUnits.Totals();
    const std::string where = what + ", after ride " + std::to_string(i);
    ASSERT_EQ(got.ridesCounted, static_cast<int>(i) + 1) << where;
    ASSERT_TRUE(SameBits(got.TotalHoursParts(), reference.hours))
        << where << " hours: " << static_cast<double>(got.TotalHours()) << " instead of "
        << static_cast<double>(reference.hours);
    ASSERT_TRUE(SameBits(got.TotalMilesParts(), reference.miles))
        << where << " miles: " << static_cast<double>(got.TotalMiles()) << " instead of "
        << static_cast<double>(reference.miles);
    ASSERT_TRUE(SameBits(got.TotalHoursParts(), general.TotalHours())) << where << " hours";
    ASSERT_TRUE(SameBits(got.TotalMilesParts(), general.TotalMiles())) << where << " miles";
  }
}

RideRecord Ride(int hours, int minutes, const Real48& miles) {
  RideRecord ride;
  ride.month = 1;
  ride.day = 1;
  ride.hours = static_cast<int16_t>(hours);
  ride.minutes = static_cast<int16_t>(minutes);
  ride.miles = miles;
  return ride;
}

RideRecord Ride(int hours, int minutes, long double miles) {
  return Ride(hours, minutes, Real48::FromDouble(miles));
}

std::vector<RideRecord> Repeated(const RideRecord& ride, int times) {
  return std::vector<RideRecord>(static_cast<size_t>(times), ride);
}

struct WalkCase {
  const char* name;
  std::vector<RideRecord> rides;
};

void PrintTo(const WalkCase& walk, std::ostream* out) {
  *out << walk.name;
}

class TotalsByUnitsWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(TotalsByUnitsWalk, AreTheRunningTotalsToTheLastBit) {
  ExpectTheSameTotalsAfterEveryRide(GetParam().rides, GetParam().name);
}

std::vector<RideRecord> Joined(std::vector<std::vector<RideRecord>> parts) {
  std::vector<RideRecord> rides;
  for (const std::vector<RideRecord>& part : parts)
    rides.insert(rides.end(), part.begin(), part.end());
  return rides;
}

const Real48 kLargest = Real48::OfParts(255, real48_layout::kHiddenBit - 1, false);

INSTANTIATE_TEST_SUITE_P(
    Cases, TotalsByUnitsWalk,
    ::testing::Values(
        // Each power of two reached again and again, from 1 upwards, and the
        // ride's own value equal to the total's size.
        WalkCase{"PowersOfTwo", Repeated(Ride(1, 0, 1.0L), 300)},
        // A third of a mile and 20 minutes: every sum rounds.
        WalkCase{"ThirdsRounding", Repeated(Ride(0, 20, 1.0L / 3), 2000)},
        // Nothing added first, between, and as the only ride.
        WalkCase{"NothingAdded",
                 Joined({Repeated(Ride(0, 0, 0.0L), 3), Repeated(Ride(2, 30, 12.5L), 5),
                         Repeated(Ride(0, 0, 0.0L), 3), Repeated(Ride(1, 1, 0.1L), 5)})},
        // A negative ride brings a total down to nothing and below, then up.
        WalkCase{"NegativeRides",
                 Joined({Repeated(Ride(1, 0, 10.0L), 3), Repeated(Ride(-1, 0, -15.0L), 4),
                         Repeated(Ride(0, 45, 7.25L), 6)})},
        // Times outside the table: hours past a day, minutes past the hour
        // and below zero.
        WalkCase{"TimesOutsideTheTable",
                 Joined({Repeated(Ride(2, 5, 3.0L), 3), Repeated(Ride(30, 10, 3.0L), 2),
                         Repeated(Ride(1, 75, 3.0L), 2), Repeated(Ride(1, -5, 3.0L), 2),
                         Repeated(Ride(3, 59, 3.0L), 3)})},
        // A small ride far below the total: more than 24 and more than 63
        // binary places lower.
        WalkCase{"FarBelowTheTotal",
                 Joined({Repeated(Ride(23, 59, 1.0e9L), 2), Repeated(Ride(0, 1, 1.0e-3L), 3),
                         Repeated(Ride(0, 1, 1.0e-25L), 3), Repeated(Ride(1, 0, 1.0e9L), 2)})},
        // Sums past the format's range are kept as computed, then taken back.
        WalkCase{"PastTheRange",
                 Joined({Repeated(Ride(1, 0, kLargest), 3), Repeated(Ride(1, 0, 5.0L), 2)})}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// Any bits in the miles, now and then near everyday sizes so that sums meet,
// and any hours and minutes, in and out of the table.
Real48 AnyReal48(std::mt19937_64& random) {
  Real48 value;
  const uint64_t bits = random();
  for (size_t i = 0; i < value.bytes.size(); ++i)
    value.bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  if (random() % 8 != 0) value.bytes[0] = static_cast<uint8_t>(120 + random() % 20);
  return value;
}

TEST(TotalsByUnits, AreTheRunningTotalsOfRandomDiariesToTheLastBit) {
  std::mt19937_64 random(20270104);
  for (int diary = 0; diary < 20; ++diary) {
    std::vector<RideRecord> everyday;
    std::vector<RideRecord> anyBits;
    for (int i = 0; i < 5000; ++i) {
      everyday.push_back(Ride(static_cast<int>(random() % 5), static_cast<int>(random() % 60),
                              static_cast<long double>(random() % 1500) / 10.0L));
      anyBits.push_back(Ride(static_cast<int>(random() % 70) - 10,
                             static_cast<int>(random() % 130) - 10, AnyReal48(random)));
    }
    ExpectTheSameTotalsAfterEveryRide(everyday, "everyday diary " + std::to_string(diary));
    ExpectTheSameTotalsAfterEveryRide(anyBits, "any bits diary " + std::to_string(diary));
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace spokepad
