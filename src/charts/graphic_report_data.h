// What the graphic report shows, worked out from the rides alone: the six
// charts over the rides a choice of bike and time selects, with their values
// and scale maxima, every total and highest value held as a Real48 as it
// grows.
#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "charts/ride_chart.h"
#include "rides/ride_figures.h"
#include "rides/ride_selection.h"
#include "rides/ride_table.h"

namespace spokepad {

// The last entry of the bike choice: "All Bikes" and ten blanks.
inline constexpr std::string_view kAllBikesEntry = "All Bikes          ";

// The time choice is the text report's time list ("Jan " to "Dec ", a blank
// after each, which the chart titles end with, and "Year").

inline constexpr int kChartCount = 6;

// The rides a choice of bike and time selects, in table order: each chart is
// built from them only when it is shown, so the first appears without
// waiting for the other five. Every total and highest value is held as a
// Real48 as it grows. A ride without riding time counts as riding at 0 miles
// per hour, and a running average over no hours is 0, so a diary written
// elsewhere divides by nothing; a scale that would have no maximum above 0
// runs to 5.
// The rides a chart is worked out from, handed over a run of them at a
// time in table order: the whole table at once, or the records of a ride
// file as its pieces are read, so that a command that draws one chart holds
// no table.
using RideRuns = std::function<void(const std::function<void(std::span<const RideRecord>)>&)>;

class ChartedRides {
 public:
  // None when no ride is selected. The table must outlive the result and
  // stay as it is.
  static std::optional<ChartedRides> Select(const RideTable& table, const RideSelection& selection);
  // Chart `number` over the rides `runs` hands over, in one pass of them;
  // none when no ride is selected. `rideCount` is as many rides as the runs
  // hold, or more: room for the points is set aside once.
  static std::optional<RideChart> ChartOf(const RideRuns& runs, size_t rideCount,
                                          const RideSelection& selection, int number);
  // Chart `number`, 1 to 6 in the order they are shown.
  RideChart Chart(int number) const;

 private:
  ChartedRides(RideRuns runs, size_t rideCount, const RideSelection& selection)
      : runs_(std::move(runs)), rideCount_(rideCount), selection_(selection) {}
  template <typename Visit>
  void ForEachRide(Visit visit) const {
    runs_([&](std::span<const RideRecord> rides) {
      for (const RideRecord& ride : rides)
        if (IsSelected(ride, selection_)) visit(ride);
    });
  }

  RideRuns runs_;
  size_t rideCount_ = 0;
  RideSelection selection_;
  std::string timeName_;
};

// All six charts at once; none when no ride is selected.
std::vector<RideChart> BuildRideCharts(const RideTable& table, const RideSelection& selection);

}  // namespace spokepad
