/*
 * Checks how a single ride turns into hours and a speed, how rides add up in running totals, and
 * how they are picked by bike and month. The rides are built in memory. A table of cases drives
 * the single-ride checks, while the totals are compared with long double sums that are rounded to
 * Real48 after each ride.
 */
#include "rides/ride_figures.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "rides/ride_fixtures.h"
#include "rides/ride_selection.h"

namespace spokepad {
namespace {

using test::MakeRide;

struct TimeCase {
  const char* name;
  int hours, minutes;
  long double miles;
  // Compared exactly, so a new case needs hours that binary holds exactly, such as 0.5 or 1.5.
  long double ridingHours;
  std::optional<long double> speed;
};

class RideTimeTest : public ::testing::TestWithParam<TimeCase> {};

// One rule for every caller: a speed only over a riding time above 0.
TEST_P(RideTimeTest, SpeedOnlyOverARidingTimeAboveNothing) {
  const TimeCase& c = GetParam();
  RideRecord ride = MakeRide(1, 1, c.miles, c.hours, c.minutes);
  EXPECT_EQ(RidingHours(ride), c.ridingHours);
  EXPECT_EQ(HasRidingTime(ride), c.speed.has_value());
  std::optional<long double> speed = RideSpeed(ride);
  // Stops here on a mismatch, so that c.speed is dereferenced below only when it holds a value.
  ASSERT_EQ(speed.has_value(), c.speed.has_value());
  if (speed) {
    EXPECT_NEAR(static_cast<double>(*speed), static_cast<double>(*c.speed), 1e-9);
  }
}

// Minutes may be negative and are taken off the hours: 2 hours and -30 minutes make 1.5 hours, so
// 6 miles give a speed of 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, RideTimeTest,
    ::testing::Values(TimeCase{"OneHour", 1, 0, 12, 1, 12},
                      TimeCase{"HalfAnHour", 0, 30, 5, 0.5L, 10},
                      TimeCase{"NoTime", 0, 0, 5, 0, std::nullopt},
                      TimeCase{"HourLessSixtyMinutes", 1, -60, 10, 0, std::nullopt},
                      TimeCase{"LessThanNothing", 0, -30, 4, -0.5L, std::nullopt},
                      TimeCase{"HoursLessSomeMinutes", 2, -30, 6, 1.5L, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunningTotalsTest, TotalsAreStoredAsReal48AndTheAverageWaitsForHours) {
  RunningTotals totals;
  // The hour and the -60 minutes cancel out, yet the 5 miles still count.
  totals.Add(MakeRide(1, 1, 5, 1, -60));
  EXPECT_EQ(totals.TotalHours(), 0);
  EXPECT_EQ(totals.TotalMiles(), RoundToReal48(5));
  EXPECT_FALSE(totals.AverageSpeed().has_value());
  totals.Add(MakeRide(1, 2, 0.1L, 0, 16));
  EXPECT_EQ(totals.TotalHours(), RoundToReal48(16 / 60.0L));
  // Rounding happens twice: 0.1 is rounded to Real48 as the ride's miles, then the sum is rounded
  // again as it is stored.
  EXPECT_EQ(totals.TotalMiles(),
            RoundToReal48(RoundToReal48(5) + Real48::FromDouble(0.1L).ToLongDouble()));
  ASSERT_TRUE(totals.AverageSpeed().has_value());
  EXPECT_EQ(*totals.AverageSpeed(), totals.TotalMiles() / totals.TotalHours());
  EXPECT_EQ(totals.ridesCounted, 2);
}

TEST(SpeedTextTest, NoSpeedIsBlankOfTheColumnsWidth) {
  EXPECT_EQ(SpeedText(std::nullopt, 8, 2), "        ");
  EXPECT_EQ(SpeedText(12.5L, 8, 2), "   12.50");
}

TEST(RideSelectionTest, TheLastBikeEntryStandsForEveryBike) {
  RideSelection all = RideSelection::FromBikeEntry(4, 4, kWholeYear);
  EXPECT_FALSE(all.bike.has_value());
  RideSelection second = RideSelection::FromBikeEntry(2, 4, 3);
  EXPECT_EQ(second.bike, 2);
  // The first argument is the month and the last the bike: one ride matches, one differs only in
  // bike, one only in month.
  EXPECT_TRUE(IsSelected(MakeRide(3, 1, 1, 1, 0, 2), second));
  EXPECT_FALSE(IsSelected(MakeRide(3, 1, 1, 1, 0, 1), second));
  EXPECT_FALSE(IsSelected(MakeRide(4, 1, 1, 1, 0, 2), second));
  EXPECT_TRUE(IsSelected(MakeRide(4, 1, 1, 1, 0, 9), all));
}

TEST(MonthNameTest, NamesOnlyTheTwelveMonths) {
  EXPECT_EQ(MonthName(1), "Jan");
  EXPECT_EQ(MonthName(12), "Dec");
  EXPECT_EQ(MonthName(0), "");
  EXPECT_EQ(MonthName(13), "");
  EXPECT_EQ(MonthEntries(YearEntry::Without).size(), 12u);
}

// The totals grow on the bits of their values; they must be those of the
// floating-point sums they replace, rounded as each is stored: rides as the
// form saves them, and the odd ones of a file written elsewhere.
TEST(RunningTotalsTest, GrowAsTheHardwareSumsRoundedToReal48) {
  std::mt19937 random(1);
  RunningTotals totals;
  long double hours = 0, miles = 0;
  for (int i = 0; i < 200000; ++i) {
    RideRecord ride;
    const bool odd = random() % 50 == 0;
    // The remainder is cast to int before the subtraction, which would wrap in unsigned
    // arithmetic; odd hours run from -1000 to 999.
    ride.hours =
        static_cast<int16_t>(odd ? static_cast<int>(random() % 2000) - 1000 : random() % 24);
    ride.minutes =
        static_cast<int16_t>(odd ? static_cast<int>(random() % 400) - 200 : random() % 60);
    ride.miles = Real48::FromDouble((odd ? -1.0L : 1.0L) * (random() % 999999) / 10.0L);
    totals.Add(ride);
    // The rounded total feeds the next sum; rounding once at the end could give other bits.
    hours = RoundToReal48(hours + (ride.hours + ride.minutes / 60.0L));
    miles = RoundToReal48(miles + ride.miles.ToLongDouble());
    ASSERT_EQ(totals.TotalHours(), hours) << "ride " << i;
    ASSERT_EQ(totals.TotalMiles(), miles) << "ride " << i;
  }
}

}  // namespace
}  // namespace spokepad
