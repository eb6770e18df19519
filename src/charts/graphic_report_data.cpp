#include "charts/graphic_report_data.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "choosing/report_lists.h"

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

void AddPoint(RideChart& chart, const RideRecord& ride, const Real48& value) {
  chart.points.push_back(ChartPoint{value, ride.month, ride.day});
}

void AddPoint(RideChart& chart, const RideRecord& ride, long double value) {
  AddPoint(chart, ride, Real48::Saturated(value));
}

// A zero exponent byte is the value 0, whatever the other bytes hold.
// The key positive Real48s order by: their exponent byte, then their
// fraction bits. 0 for a zero or a negative value, below every positive one.
uint64_t PositiveOrderKey(const Real48& value) {
  if (value.IsZero() || value.IsNegative()) return 0;
  return (static_cast<uint64_t>(value.ExponentByte()) << real48_layout::kFractionBits) |
         value.Fraction();
}

}  // namespace

std::optional<ChartedRides> ChartedRides::Select(const RideTable& table,
                                                 const RideSelection& selection) {
  ChartedRides charted(
      [&table](const std::function<void(std::span<const RideRecord>)>& take) { take(table.slots); },
      table.slots.size(), selection);
  // Whether any ride is chosen is all that is asked here: a pass that counts
  // them would read a large diary once more for every chart.
  const bool any = std::any_of(table.slots.begin(), table.slots.end(),
                               [&](const RideRecord& ride) { return IsSelected(ride, selection); });
  if (!any) return std::nullopt;
  charted.timeName_ = TextReportTimeList().at(static_cast<size_t>(selection.time - 1));
  return charted;
}

std::optional<RideChart> ChartedRides::ChartOf(const RideRuns& runs, size_t rideCount,
                                               const RideSelection& selection, int number) {
  ChartedRides charted(runs, rideCount, selection);
  charted.timeName_ = TextReportTimeList().at(static_cast<size_t>(selection.time - 1));
  RideChart chart = charted.Chart(number);
  if (chart.points.empty()) return std::nullopt;
  return chart;
}

// The line charts' scales run to the totals over all the rides and to the
// highest single-ride speed: the last running totals, and the highest speed
// met on the way, so no pass of its own is needed.
RideChart ChartedRides::Chart(int number) const {
  static constexpr const char* kTitles[kChartCount] = {
      "Total Miles", "Total Hours", "Average Speed", "Daily Miles", "Total Hours", "Average Speed"};
  const ChartKind kind = number <= 3 ? ChartKind::Line : ChartKind::Bar;
  RideChart chart = EmptyChart(kTitles[number - 1], kind, timeName_);
  chart.inMiles = number != 2 && number != 5;
  // Room for every ride of the table: what the selection leaves out is
  // never touched, so it takes no memory.
  chart.points.reserve(rideCount_);
  if (number == 1 || number == 2) {
    // A running total, stored as a Real48 as it grows.
    ExtendedParts total;
    ForEachRide([&](const RideRecord& ride) {
      total = SumRoundedToReal48(total, number == 1 ? PartsOf(ride.miles) : RidingHoursParts(ride));
      AddPoint(chart, ride, Real48::Saturated(total));
    });
    chart.scaleMaximum = ScaleMaximum(total.Value());
    return chart;
  }
  if (number == 3) {
    RunningTotals running;
    StoredHighest speedMaximum;
    ForEachRide([&](const RideRecord& ride) {
      running.Add(ride);
      speedMaximum.Offer(ChartSpeed(RideSpeed(ride)));
      AddPoint(chart, ride, ChartSpeed(running.AverageSpeed()));
    });
    chart.scaleMaximum = ScaleMaximum(speedMaximum.value);
    return chart;
  }
  // Single-ride values, scaled by the highest of them.
  // The hours bars place their tops by truncating the position, not the height.
  if (number == 5) chart.heightRule = ChartHeightRule::TruncatedPosition;
  StoredHighest highest;
  if (number == 4) {
    // The miles are a Real48 already: the point is the stored value itself
    // (a zero of any bits as the plain zero), without a way through the
    // floating-point unit and back for each of a million rides.
    // Positive Real48s order as their exponent byte and then their mantissa
    // bits: the highest is found on the bits, and read once.
    uint64_t highestKey = 0;
    Real48 highestMiles;
    ForEachRide([&](const RideRecord& ride) {
      const Real48& miles = ride.miles;
      const uint64_t key = PositiveOrderKey(miles);
      if (key > highestKey) {
        highestKey = key;
        highestMiles = miles;
      }
      AddPoint(chart, ride, miles.IsZero() ? Real48{} : miles);
    });
    if (highestKey != 0) highest.Offer(highestMiles.ToLongDouble());
    chart.scaleMaximum = ScaleMaximum(highest.value);
    return chart;
  }
  ForEachRide([&](const RideRecord& ride) {
    const long double value = number == 4   ? ride.miles.ToLongDouble()
                              : number == 5 ? RidingHours(ride)
                                            : ChartSpeed(RideSpeed(ride));
    highest.Offer(value);
    AddPoint(chart, ride, value);
  });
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
