// What the entry form lets a ride hold, which every import keeps to.
#pragma once

namespace spokepad {

inline constexpr int kMaxRideMiles = 99999;
inline constexpr int kMaxRideHours = 23;  // with 0 to 59 minutes

// The last day the form allows in a month: 29 in February whatever the year.
constexpr int LastDayOfMonth(int month) {
  if (month == 2) return 29;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return 31;
}

}  // namespace spokepad
