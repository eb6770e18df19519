// What a ride may hold: the values the entry form lets the rider give, and
// which every import keeps to, so that an imported ride is one the form could
// have saved and can edit. (A name's 20 characters belong to the name lists.)
#pragma once

namespace spokepad {

inline constexpr int kMaxRideMiles = 99999;
inline constexpr int kMaxRideHours = 23;
inline constexpr int kMaxRideMinutes = 59;

// The days the form's day picker offers, in any month.
inline constexpr int kMaxDayOfMonth = 31;

// The last day the form allows in a month: 29 in February whatever the year,
// since a ride has no year.
constexpr int LastDayOfMonth(int month) {
  if (month == 2) return 29;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return kMaxDayOfMonth;
}

}  // namespace spokepad
