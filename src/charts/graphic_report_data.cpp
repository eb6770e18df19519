#include "charts/graphic_report_data.h"

#include <optional>
#include <string>

#include "reports/report_lists.h"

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

std::optional<ChartedRides> ChartedRides::Select(const RideTable& table,
                                                 const RideSelection& selection) {
  ChartedRides charted;
  for (const RideRecord& ride : table.slots)
    if (IsSelected(ride, selection)) charted.rides_.push_back(&ride);
  if (charted.rides_.empty()) return std::nullopt;
  charted.timeName_ = TextReportTimeList().at(static_cast<size_t>(selection.time - 1));
  // First pass: the totals and highest speed that scale the line charts.
  StoredHighest lineSpeedMaximum;
  for (const RideRecord* ride : charted.rides_) {
    charted.totals_.Add(*ride);
    lineSpeedMaximum.Offer(ChartSpeed(RideSpeed(*ride)));
  }
  charted.lineSpeedMaximum_ = lineSpeedMaximum.value;
  return charted;
}

RideChart ChartedRides::Chart(int number) const {
  static constexpr const char* kTitles[kChartCount] = {
      "Total Miles", "Total Hours", "Average Speed", "Daily Miles", "Total Hours", "Average Speed"};
  const ChartKind kind = number <= 3 ? ChartKind::Line : ChartKind::Bar;
  RideChart chart = EmptyChart(kTitles[number - 1], kind, timeName_);
  chart.points.reserve(rides_.size());
  if (kind == ChartKind::Line) {
    // Running values over the rides so far, each total stored as it grows.
    RunningTotals running;
    for (const RideRecord* ride : rides_) {
      running.Add(*ride);
      const long double value = number == 1   ? running.TotalMiles()
                                : number == 2 ? running.TotalHours()
                                              : ChartSpeed(running.AverageSpeed());
      AddPoint(chart, *ride, value);
    }
    const long double highest = number == 1   ? totals_.TotalMiles()
                                : number == 2 ? totals_.TotalHours()
                                              : lineSpeedMaximum_;
    chart.scaleMaximum = ScaleMaximum(highest);
    return chart;
  }
  // Second pass: single-ride values, scaled by the highest of them.
  // The hours bars place their tops by truncating the position, not the height.
  if (number == 5) chart.heightRule = ChartHeightRule::TruncatedPosition;
  StoredHighest highest;
  for (const RideRecord* ride : rides_) {
    const long double value = number == 4   ? ride->miles.ToDouble()
                              : number == 5 ? RidingHours(*ride)
                                            : ChartSpeed(RideSpeed(*ride));
    highest.Offer(value);
    AddPoint(chart, *ride, value);
  }
  chart.scaleMaximum = ScaleMaximum(highest.value);
  return chart;
}

std::vector<RideChart> BuildRideCharts(const RideTable& table, const RideSelection& selection) {
  std::optional<ChartedRides> charted = ChartedRides::Select(table, selection);
  if (!charted) return {};
  std::vector<RideChart> charts;
  for (int number = 1; number <= kChartCount; ++number) charts.push_back(charted->Chart(number));
  return charts;
}

}  // namespace spokepad
