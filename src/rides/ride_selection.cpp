#include "rides/ride_selection.h"

namespace spokepad {

std::vector<std::string> MonthNameList() {
  return {kMonthNames.begin(), kMonthNames.end()};
}

std::string_view MonthName(int month) {
  if (month < 1 || month > 12) return {};
  return kMonthNames[static_cast<size_t>(month - 1)];
}

bool IsSelected(const RideRecord& ride, const RideSelection& selection) {
  bool bikeMatches = !selection.bike || ride.bike == *selection.bike;
  bool timeMatches = selection.time == kWholeYear || ride.month == selection.time;
  return bikeMatches && timeMatches;
}

}  // namespace spokepad
