#include "charts/graphic_report_data.h"

#include <string>

#include "reports/report_lists.h"

namespace spokepad {

namespace {

long double RideHours(const RideRecord& ride) {
  return static_cast<long double>(ride.hours) + static_cast<long double>(ride.minutes) / 60.0L;
}

long double Quotient(long double miles, long double hours) {
  return hours == 0 ? 0.0L : miles / hours;
}

long double RideSpeed(const RideRecord& ride) {
  return Quotient(ride.miles.ToDouble(), RideHours(ride));
}

// A total that is stored back as a Real48 each time something is added.
struct StoredTotal {
  long double value = 0;
  void Add(long double amount) { value = RoundToReal48(value + amount); }
};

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

Real48 ScaleMaximum(long double highest) {
  return Real48::FromDouble(highest > 0 ? highest : kScaleWithoutValues);
}

void AddPoint(RideChart& chart, const RideRecord& ride, long double value) {
  chart.points.push_back(ChartPoint{Real48::FromDouble(value), ride.month, ride.day});
}

}  // namespace

bool IsSelected(const RideRecord& ride, const RideSelection& selection) {
  bool bikeMatches = !selection.bike || ride.bike == *selection.bike;
  bool timeMatches = selection.time == kYearEntry || ride.month == selection.time;
  return bikeMatches && timeMatches;
}

std::vector<RideChart> BuildRideCharts(const RideTable& table, const RideSelection& selection) {
  std::vector<const RideRecord*> rides;
  for (const RideRecord& ride : table.slots)
    if (IsSelected(ride, selection)) rides.push_back(&ride);
  if (rides.empty()) return {};

  // First pass: the totals and highest speed that scale the line charts.
  StoredTotal totalMiles, totalHours;
  StoredHighest lineSpeedMaximum;
  for (const RideRecord* ride : rides) {
    totalMiles.Add(ride->miles.ToDouble());
    totalHours.Add(RideHours(*ride));
    lineSpeedMaximum.Offer(RideSpeed(*ride));
  }

  const std::string timeName = TextReportTimeList().at(static_cast<size_t>(selection.time - 1));
  RideChart miles = EmptyChart("Total Miles", ChartKind::Line, timeName);
  RideChart hours = EmptyChart("Total Hours", ChartKind::Line, timeName);
  RideChart average = EmptyChart("Average Speed", ChartKind::Line, timeName);
  StoredTotal runningMiles, runningHours;
  for (const RideRecord* ride : rides) {
    runningMiles.Add(ride->miles.ToDouble());
    runningHours.Add(RideHours(*ride));
    AddPoint(miles, *ride, runningMiles.value);
    AddPoint(hours, *ride, runningHours.value);
    AddPoint(average, *ride, Quotient(runningMiles.value, runningHours.value));
  }
  miles.scaleMaximum = ScaleMaximum(totalMiles.value);
  hours.scaleMaximum = ScaleMaximum(totalHours.value);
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
    highestHours.Offer(RideHours(*ride));
    barSpeedMaximum.Offer(RideSpeed(*ride));
    AddPoint(daily, *ride, ride->miles.ToDouble());
    AddPoint(rideHours, *ride, RideHours(*ride));
    AddPoint(rideSpeed, *ride, RideSpeed(*ride));
  }
  daily.scaleMaximum = ScaleMaximum(highestMiles.value);
  rideHours.scaleMaximum = ScaleMaximum(highestHours.value);
  rideSpeed.scaleMaximum = ScaleMaximum(barSpeedMaximum.value);

  return {miles, hours, average, daily, rideHours, rideSpeed};
}

}  // namespace spokepad
