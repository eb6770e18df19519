#include "charts/graphic_report_data.h"

#include <optional>
#include <string>

#include "reports/report_lists.h"
#include "rides/ride_figures.h"

namespace spokepad {

namespace {

// The charts draw a speed there is none of (no riding time) at 0.
long double ChartSpeed(std::optional<long double> speed) {
  return speed.value_or(0.0L);
}

// A highest value, stored as a Real48 when a greater one comes.
struct StoredHighest {
  long double value = 0;
  void Offer(long double candidate) {
    if (candidate > value) value = RoundToReal48(candidate);
  }
};

RideChart EmptyChart(std::string_view title, ChartKind kind, std::string_view timeName) {
  RideChart chart;
  chart.title = std::string(title);
  chart.timeName = std::string(timeName);
  chart.kind = kind;
  return chart;
}

// A chart's scale needs a maximum above 0. Rides of no miles or no time
// (a ride file written elsewhere) can leave none; the scale then runs to 5,
// the smallest maximum whose six labels all differ, with the values at 0.
constexpr long double kScaleWithoutValues = 5;

// Values beyond a Real48 (sums and speeds of huge miles from a ride file
// written elsewhere) are held at its largest value: such a chart runs to the
// top of its scale.
Real48 ScaleMaximum(long double highest) {
  return Real48::Saturated(highest > 0 ? highest : kScaleWithoutValues);
}

void AddPoint(RideChart& chart, const RideRecord& ride, long double value) {
  chart.points.push_back(ChartPoint{Real48::Saturated(value), ride.month, ride.day});
}

}  // namespace

std::vector<RideChart> BuildRideCharts(const RideTable& table, const RideSelection& selection) {
  std::vector<const RideRecord*> rides;
  for (const RideRecord& ride : table.slots)
    if (IsSelected(ride, selection)) rides.push_back(&ride);
  if (rides.empty()) return {};

  // First pass: the totals and highest speed that scale the line charts.
  RunningTotals totals;
  StoredHighest lineSpeedMaximum;
  for (const RideRecord* ride : rides) {
    totals.Add(*ride);
    lineSpeedMaximum.Offer(ChartSpeed(RideSpeed(*ride)));
  }

  const std::string timeName = TextReportTimeList().at(static_cast<size_t>(selection.time - 1));
  RideChart miles = EmptyChart("Total Miles", ChartKind::Line, timeName);
  RideChart hours = EmptyChart("Total Hours", ChartKind::Line, timeName);
  RideChart average = EmptyChart("Average Speed", ChartKind::Line, timeName);
  RunningTotals running;
  for (const RideRecord* ride : rides) {
    running.Add(*ride);
    AddPoint(miles, *ride, running.totalMiles);
    AddPoint(hours, *ride, running.totalHours);
    AddPoint(average, *ride, ChartSpeed(running.AverageSpeed()));
  }
  miles.scaleMaximum = ScaleMaximum(totals.totalMiles);
  hours.scaleMaximum = ScaleMaximum(totals.totalHours);
  average.scaleMaximum = ScaleMaximum(lineSpeedMaximum.value);

  // Second pass: the highest single-ride values that scale the bar charts.
  StoredHighest highestMiles, highestHours, barSpeedMaximum;
  RideChart daily = EmptyChart("Daily Miles", ChartKind::Bar, timeName);
  RideChart rideHours = EmptyChart("Total Hours", ChartKind::Bar, timeName);
  RideChart rideSpeed = EmptyChart("Average Speed", ChartKind::Bar, timeName);
  // The hours bars place their tops by truncating the position, not the height.
  rideHours.heightRule = ChartHeightRule::TruncatedPosition;
  for (const RideRecord* ride : rides) {
    highestMiles.Offer(ride->miles.ToDouble());
    highestHours.Offer(RidingHours(*ride));
    barSpeedMaximum.Offer(ChartSpeed(RideSpeed(*ride)));
    AddPoint(daily, *ride, ride->miles.ToDouble());
    AddPoint(rideHours, *ride, RidingHours(*ride));
    AddPoint(rideSpeed, *ride, ChartSpeed(RideSpeed(*ride)));
  }
  daily.scaleMaximum = ScaleMaximum(highestMiles.value);
  rideHours.scaleMaximum = ScaleMaximum(highestHours.value);
  rideSpeed.scaleMaximum = ScaleMaximum(barSpeedMaximum.value);

  return {miles, hours, average, daily, rideHours, rideSpeed};
}

}  // namespace spokepad
