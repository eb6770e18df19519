// What the graphic report shows, worked out from the rides alone: which rides
// a choice of bike and time selects, and the six charts over those rides with
// their values and scale maxima, every total and highest value held as a
// Real48 as it grows.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "charts/ride_chart.h"
#include "rides/ride_table.h"

namespace spokepad {

// The last entry of the bike choice: "All Bikes" and ten blanks.
inline constexpr std::string_view kAllBikesEntry = "All Bikes          ";

// The time choice is the text report's time list ("Jan " to "Dec ", a blank
// after each, which the chart titles end with, and "Year"); 13 is the year.
inline constexpr int kYearEntry = 13;

struct RideSelection {
  // The bike's position in the bike list; none for every bike (the "All
  // Bikes" entry, or no bike list to choose from).
  std::optional<int> bike;
  int time = kYearEntry;  // 1 to 12 a month, 13 the whole year
};

bool IsSelected(const RideRecord& ride, const RideSelection& selection);

// The six charts in the order they are shown, over the selected rides in
// table order; none when no ride is selected. A ride without riding time
// counts as riding at 0 miles per hour, and a running average over no hours
// is 0, so a diary written elsewhere divides by nothing; a scale that would
// have no maximum above 0 runs to 5.
std::vector<RideChart> BuildRideCharts(const RideTable& table, const RideSelection& selection);

}  // namespace spokepad
