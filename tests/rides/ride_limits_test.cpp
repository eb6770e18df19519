#include "rides/ride_limits.h"

#include <gtest/gtest.h>

namespace spokepad {
namespace {

// What a ride may hold, as the ride record is laid down: miles 0 to 99999,
// 0 to 23 hours and 0 to 59 minutes, days 1 to 31, at most 29 in February
// (a ride has no year) and 30 in April, June, September and November.
TEST(RideLimits, AreTheRecordsLimits) {
  EXPECT_EQ(kMaxRideMiles, 99999);
  EXPECT_EQ(kMaxRideHours, 23);
  EXPECT_EQ(kMaxRideMinutes, 59);
  EXPECT_EQ(kMaxDayOfMonth, 31);
  const int lastDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(LastDayOfMonth(month), lastDays[month - 1]) << "month " << month;
  }
}

}  // namespace
}  // namespace spokepad
