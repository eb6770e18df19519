#include "charts/graphic_report_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "charts/report_rides.h"

namespace spokepad {
namespace {

RideRecord Ride(int month, int day, int bike, int hours, int minutes, long double miles) {
  return test::ReportRide(month, day, bike, hours, minutes, miles);
}

RideTable Table(std::vector<RideRecord> rides) {
  return test::ReportTable(std::move(rides));
}

// Bikes 1 and 2 in January and March; bike 3 is on the list but never ridden.
RideTable SelectionDiary() {
  return Table({Ride(1, 3, 1, 1, 0, 10), Ride(1, 8, 2, 1, 0, 11), Ride(3, 1, 1, 1, 0, 12),
                Ride(3, 2, 2, 1, 0, 13), Ride(3, 9, 1, 1, 0, 14), Ride(12, 31, 2, 1, 0, 15)});
}

struct SelectionCase {
  const char* name;
  RideSelection selection;
  std::vector<int> days;  // the selected rides' days, in table order
};

class SelectionRuleTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionRuleTest, PicksTheMatchingRidesInTableOrder) {
  const SelectionCase& c = GetParam();
  RideTable diary = SelectionDiary();
  std::vector<int> days;
  for (const RideRecord& ride : diary.slots)
    if (IsSelected(ride, c.selection)) days.push_back(ride.day);
  EXPECT_EQ(days, c.days);

  std::vector<RideChart> charts = BuildRideCharts(diary, c.selection);
  if (c.days.empty()) {
    EXPECT_TRUE(charts.empty());
    return;
  }
  ASSERT_EQ(charts.size(), 6u);
  for (const RideChart& chart : charts) {
    std::vector<int> charted;
    for (const ChartPoint& p : chart.points) charted.push_back(p.day);
    EXPECT_EQ(charted, c.days) << chart.title;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionRuleTest,
    ::testing::Values(
        SelectionCase{"YearAllBikesTakesEveryRide", {std::nullopt, 13}, {3, 8, 1, 2, 9, 31}},
        SelectionCase{"YearOneBike", {1, 13}, {3, 1, 9}},
        SelectionCase{"MonthAllBikes", {std::nullopt, 3}, {1, 2, 9}},
        SelectionCase{"MonthAndBike", {2, 3}, {2}}, SelectionCase{"DecemberOnly", {2, 12}, {31}},
        SelectionCase{"MonthWithoutRidesForTheBike", {1, 12}, {}},
        SelectionCase{"MonthWithoutAnyRide", {std::nullopt, 6}, {}},
        SelectionCase{"BikeNoRideUses", {3, 3}, {}},
        SelectionCase{"BikeNoRideUsesAllYear", {3, 13}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<long double> ValuesOf(const RideChart& chart) {
  std::vector<long double> values;
  for (const ChartPoint& p : chart.points) values.push_back(p.value.ToLongDouble());
  return values;
}

long double Stored(long double v) {
  return RoundToReal48(v);
}

TEST(RideChartsTest, SixChartsFromASmallDiary) {
  // 10 miles in 1:00, 15 miles in 0:30, 5 miles in 1:30 (bike 1, January and
  // February), and a ride of bike 2 that the choice leaves out.
  RideTable diary = Table({Ride(1, 5, 1, 1, 0, 10), Ride(1, 7, 2, 2, 0, 40),
                           Ride(1, 9, 1, 0, 30, 15), Ride(2, 2, 1, 1, 30, 5)});
  std::vector<RideChart> charts = BuildRideCharts(diary, {1, 13});
  ASSERT_EQ(charts.size(), 6u);

  struct Expected {
    const char* title;
    ChartKind kind;
    std::vector<long double> values;
    long double maximum;
  };
  const long double third = Stored(5.0L / 1.5L);
  const std::vector<Expected> expected = {
      {"Total Miles", ChartKind::Line, {10, 25, 30}, 30},
      {"Total Hours", ChartKind::Line, {1, 1.5, 3}, 3},
      {"Average Speed", ChartKind::Line, {10, Stored(25.0L / 1.5L), 10}, 30},
      {"Daily Miles", ChartKind::Bar, {10, 15, 5}, 15},
      {"Total Hours", ChartKind::Bar, {1, 0.5, 1.5}, 1.5},
      {"Average Speed", ChartKind::Bar, {10, 30, third}, 30},
  };
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(charts[i].title, expected[i].title);
    EXPECT_EQ(charts[i].timeName, "Year");
    EXPECT_EQ(charts[i].kind, expected[i].kind);
    EXPECT_EQ(ValuesOf(charts[i]), expected[i].values);
    EXPECT_EQ(charts[i].scaleMaximum.ToLongDouble(), expected[i].maximum);
    EXPECT_EQ(charts[i].heightRule,
              i == 4 ? ChartHeightRule::TruncatedPosition : ChartHeightRule::TruncatedHeight);
    ASSERT_EQ(charts[i].points.size(), 3u);
    EXPECT_EQ(charts[i].points[2].month, 2);
    EXPECT_EQ(charts[i].points[2].day, 2);
  }
}

// The daily miles' scale is found on the stored bytes of the miles; it must
// be the scale of the highest ride alone, whether the rides differ in the
// exponent or only in the last bits of the mantissa, and whatever negative or
// zero miles lie among them.
TEST(RideChartsTest, DailyMilesScaleIsThatOfTheHighestRide) {
  const struct {
    std::vector<long double> miles;
    long double highest;
  } cases[] = {
      {{1023.5L, 1023.75L, 1000, 512}, 1023.75L},
      {{0.75L, 1, 255.9L, 256, 0.5L}, 256},
      {{-300, 3, 0, 2.9999999L}, 3},
      {{12.3L, 12.300000001L, 12.2999999L}, 12.300000001L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.highest));
    std::vector<RideRecord> rides;
    for (long double m : c.miles)
      rides.push_back(Ride(1, 1 + static_cast<int>(rides.size()), 1, 1, 0, m));
    const RideChart chart = BuildRideCharts(Table(rides), {1, 13})[3];
    const RideChart alone = BuildRideCharts(Table({Ride(1, 1, 1, 1, 0, c.highest)}), {1, 13})[3];
    EXPECT_EQ(chart.scaleMaximum, alone.scaleMaximum);
  }
}

TEST(RideChartsTest, MonthNameEndsEveryTitleLine) {
  RideTable diary = Table({Ride(7, 4, 1, 0, 45, 9.5)});
  std::vector<RideChart> charts = BuildRideCharts(diary, {std::nullopt, 7});
  ASSERT_EQ(charts.size(), 6u);
  for (const RideChart& chart : charts) EXPECT_EQ(chart.timeName, "Jul ");
  // One ride: each chart's value is its own maximum, so it reaches the plot top.
  for (const RideChart& chart : charts) {
    ASSERT_EQ(chart.points.size(), 1u);
    EXPECT_EQ(chart.points[0].value, chart.scaleMaximum) << chart.title;
  }
}

TEST(RideChartsTest, RunningTotalsAreStoredAsTheyGrow) {
  // Tenths are not exact in binary: the total is rounded to a Real48 after
  // every ride, so the last running total is exactly the scale maximum.
  std::vector<RideRecord> rides;
  for (int i = 0; i < 37; ++i) rides.push_back(Ride(5, 1 + i % 28, 1, 0, 7 + i, 12.3L + i * 0.7L));
  std::vector<RideChart> charts = BuildRideCharts(Table(rides), {std::nullopt, 13});
  ASSERT_EQ(charts.size(), 6u);
  long double miles = 0, hours = 0;
  for (size_t k = 0; k < rides.size(); ++k) {
    miles = Stored(miles + rides[k].miles.ToLongDouble());
    hours = Stored(hours + rides[k].hours + rides[k].minutes / 60.0L);
    EXPECT_EQ(charts[0].points[k].value.ToLongDouble(), miles) << k;
    EXPECT_EQ(charts[1].points[k].value.ToLongDouble(), hours) << k;
    EXPECT_EQ(charts[2].points[k].value.ToLongDouble(), Stored(miles / hours)) << k;
  }
  EXPECT_EQ(charts[0].points.back().value, charts[0].scaleMaximum);
  EXPECT_EQ(charts[1].points.back().value, charts[1].scaleMaximum);
}

TEST(RideChartsTest, BothSpeedScalesAreTheHighestRideSpeed) {
  // The fastest ride is neither the longest nor the quickest.
  RideTable diary =
      Table({Ride(4, 1, 1, 2, 0, 30), Ride(4, 2, 1, 0, 20, 8), Ride(4, 3, 1, 3, 15, 45)});
  std::vector<RideChart> charts = BuildRideCharts(diary, {std::nullopt, 4});
  ASSERT_EQ(charts.size(), 6u);
  const long double fastest = Stored(8.0L / (20.0L / 60.0L));
  EXPECT_EQ(charts[2].scaleMaximum.ToLongDouble(), fastest);
  EXPECT_EQ(charts[5].scaleMaximum.ToLongDouble(), fastest);
  EXPECT_EQ(charts[3].scaleMaximum.ToLongDouble(), 45);
  EXPECT_EQ(charts[4].scaleMaximum.ToLongDouble(), Stored(3.25L));
}

TEST(RideChartsTest, RidesWithoutTimeOrMilesCountAsZeroSpeed) {
  // A ride file written elsewhere: 5 miles in no time, then an hour for no
  // miles. Nothing divides by zero; the speeds are 0.
  RideTable diary = Table({Ride(6, 1, 1, 0, 0, 5), Ride(6, 2, 1, 1, 0, 0)});
  std::vector<RideChart> charts = BuildRideCharts(diary, {std::nullopt, 13});
  ASSERT_EQ(charts.size(), 6u);
  EXPECT_EQ(ValuesOf(charts[2]), (std::vector<long double>{0, 5}));
  EXPECT_EQ(ValuesOf(charts[5]), (std::vector<long double>{0, 0}));
  EXPECT_EQ(charts[5].scaleMaximum.ToLongDouble(), 5);  // no speed above 0 to scale by
  EXPECT_EQ(ValuesOf(charts[4]), (std::vector<long double>{0, 1}));

  RideTable nothing = Table({Ride(6, 3, 1, 0, 0, 0)});
  for (const RideChart& chart : BuildRideCharts(nothing, {std::nullopt, 6})) {
    EXPECT_EQ(ValuesOf(chart), (std::vector<long double>{0})) << chart.title;
    EXPECT_EQ(chart.scaleMaximum.ToLongDouble(), 5) << chart.title;
  }
}

TEST(RideChartsTest, TimesAddingUpToNothingOrLessCountAsZeroSpeed) {
  // A ride file written elsewhere: 10 miles in 1 hour and -60 minutes (no
  // time at all), 4 miles in -30 minutes, then 6 miles in an hour. Only the
  // last has a speed; the running average waits for hours above 0.
  RideTable diary =
      Table({Ride(6, 1, 1, 1, -60, 10), Ride(6, 2, 1, 0, -30, 4), Ride(6, 3, 1, 1, 0, 6)});
  std::vector<RideChart> charts = BuildRideCharts(diary, {std::nullopt, 13});
  ASSERT_EQ(charts.size(), 6u);
  EXPECT_EQ(ValuesOf(charts[1]), (std::vector<long double>{0, -0.5, 0.5}));
  EXPECT_EQ(ValuesOf(charts[2]), (std::vector<long double>{0, 0, 40}));
  EXPECT_EQ(ValuesOf(charts[5]), (std::vector<long double>{0, 0, 6}));
  EXPECT_EQ(charts[5].scaleMaximum.ToLongDouble(), 6);
  EXPECT_EQ(charts[2].scaleMaximum.ToLongDouble(), 6);
}

// One chart straight from runs of rides, as a command reads them from the
// ride file's pieces, against the same chart from the table: the runs' ends
// fall anywhere, and a choice that selects nothing gives no chart.
TEST(RideChartsTest, AChartFromRunsOfRidesIsTheOneFromTheTable) {
  std::vector<RideRecord> rides;
  for (int i = 0; i < 400; ++i)
    rides.push_back(Ride(1 + i / 40, 1 + i % 28, 1 + i % 3, i % 4, (i * 13) % 60,
                         static_cast<long double>((i * 37) % 500) / 10.0L));
  const RideTable table = Table(rides);
  const auto inRunsOf = [&table](size_t length) -> RideRuns {
    return [&table, length](const std::function<void(std::span<const RideRecord>)>& take) {
      const std::span<const RideRecord> all(table.slots);
      for (size_t at = 0; at < all.size(); at += length)
        take(all.subspan(at, std::min(length, all.size() - at)));
    };
  };
  const RideSelection selections[] = {RideSelection::FromBikeEntry(4, 4, 13),
                                      RideSelection::FromBikeEntry(2, 4, 3)};
  for (const RideSelection& selection : selections) {
    const std::optional<ChartedRides> charted = ChartedRides::Select(table, selection);
    ASSERT_TRUE(charted);
    for (int number = 1; number <= kChartCount; ++number) {
      const RideChart expected = charted->Chart(number);
      for (const size_t length : {size_t{1}, size_t{7}, size_t{400}}) {
        const std::optional<RideChart> chart =
            ChartedRides::ChartOf(inRunsOf(length), table.slots.size(), selection, number);
        ASSERT_TRUE(chart) << "chart " << number;
        EXPECT_EQ(chart->title, expected.title);
        EXPECT_EQ(chart->timeName, expected.timeName);
        EXPECT_EQ(chart->kind, expected.kind);
        EXPECT_EQ(chart->heightRule, expected.heightRule);
        EXPECT_EQ(chart->scaleMaximum.bytes, expected.scaleMaximum.bytes);
        ASSERT_EQ(chart->points.size(), expected.points.size());
        for (size_t i = 0; i < expected.points.size(); ++i) {
          EXPECT_EQ(chart->points[i].value.bytes, expected.points[i].value.bytes);
          EXPECT_EQ(chart->points[i].month, expected.points[i].month);
          EXPECT_EQ(chart->points[i].day, expected.points[i].day);
        }
      }
    }
  }
  // No ride in December: no chart.
  EXPECT_FALSE(ChartedRides::ChartOf(inRunsOf(7), table.slots.size(),
                                     RideSelection::FromBikeEntry(4, 4, 12), 1));
}

}  // namespace
}  // namespace spokepad
