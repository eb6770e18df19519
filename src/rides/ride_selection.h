// Which rides a report covers: one bike or every bike, and one month or the
// whole year; and the month names the choosers and the form show.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rides/ride_record.h"

namespace spokepad {

inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "Jan" to "Dec", as the pick lists show them.
std::vector<std::string> MonthNameList();
// The month's name, or empty for a month outside 1 to 12 (a file written
// elsewhere).
std::string_view MonthName(int month);

// The time choosers list the twelve months and then the year: entry 13.
inline constexpr int kWholeYear = 13;

struct RideSelection {
  // The bike's position in the bike list; none for every bike.
  std::optional<int> bike;
  int time = kWholeYear;  // 1 to 12 a month, kWholeYear the whole year

  // A choice from a bike list whose entry `allBikesIndex` stands for every bike.
  static RideSelection FromBikeEntry(int bikeEntry, int allBikesIndex, int time) {
    RideSelection selection;
    if (bikeEntry != allBikesIndex) selection.bike = bikeEntry;
    selection.time = time;
    return selection;
  }
};

bool IsSelected(const RideRecord& ride, const RideSelection& selection);

}  // namespace spokepad
