// The seasons table against the summary report: each season's line holds the
// figures of that diary's own summary for the year (worked out there by its
// pass over the file's bytes), the line of all seasons those of one diary
// holding every season's rides; bikes are found by name across seasons.
#include "reports/season_totals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reports/seasons_table.h"
#include "reports/summary_report.h"
#include "rides/csv.h"
#include "rides/month_names.h"
#include "rides/ride_file.h"
#include "support/ride_maker.h"

namespace spokepad {
namespace {

ReportBikeList BikeList(std::vector<std::string> names) {
  ReportBikeList list;
  list.fileFound = true;
  list.entries = std::move(names);
  list.entries.emplace_back(kAllBikes);
  return list;
}

// Miles and times that no binary fraction holds, so that the totals depend
// on their order and on the rounding of each stored total.
RideTable AwkwardRides(int count, int seed) {
  RideTable table;
  for (int i = 0; i < count; ++i) {
    table.slots.push_back(test::MakeRide({.month = 1 + (i + seed) % 12,
                                          .day = 1 + i % 28,
                                          .bike = 1 + (i * 7 + seed) % 4,  // 4: on no name
                                          .hours = (i + seed) % 4,
                                          .minutes = (i * 13 + seed) % 60,
                                          .miles = 0.1L + (i * 3 + seed) * 1.37L}));
  }
  return table;
}

void ExpectSameFigures(const SeasonFigures& figures, const RunningTotals& summary,
                       const std::string& what) {
  EXPECT_EQ(figures.totals.ridesCounted, summary.ridesCounted) << what;
  // Compared as the summary writes them: the same figures to the digit.
  EXPECT_EQ(SummaryFigureLines(figures.totals, "Year"), SummaryFigureLines(summary, "Year"))
      << what;
  EXPECT_EQ(figures.totals.TotalMiles(), summary.TotalMiles()) << what;
  EXPECT_EQ(figures.totals.TotalHours(), summary.TotalHours()) << what;
}

TEST(SeasonsTally, EachSeasonIsItsOwnSummaryAndAllSeasonsOneDiaryOfThemAll) {
  const ReportBikeList bikes = BikeList({"Trek", "Bianchi", "Gravel"});
  const std::vector<RideTable> seasons = {AwkwardRides(97, 1), AwkwardRides(41, 5),
                                          AwkwardRides(130, 2)};
  SeasonsTally tally;
  RideTable together;
  for (size_t i = 0; i < seasons.size(); ++i) {
    tally.AddSeason(std::to_string(2020 + i), bikes, seasons[i]);
    together.slots.insert(together.slots.end(), seasons[i].slots.begin(), seasons[i].slots.end());
  }
  const SeasonsTable& table = tally.Table();
  ASSERT_EQ(table.bikes.size(), 3U);
  for (size_t i = 0; i < seasons.size(); ++i) {
    const std::vector<RunningTotals> summary =
        SummaryTotalsOfEveryBike(EncodeRideFile(seasons[i]), bikes.allBikesIndex(), kWholeYear);
    ExpectSameFigures(table.bySeason[i], summary.back(), table.seasons[i]);
    for (size_t bike = 0; bike < table.bikes.size(); ++bike)
      ExpectSameFigures(table.bikes[bike].bySeason[i], summary[bike],
                        table.seasons[i] + " " + table.bikes[bike].name);
  }
  const std::vector<RunningTotals> all =
      SummaryTotalsOfEveryBike(EncodeRideFile(together), bikes.allBikesIndex(), kWholeYear);
  ExpectSameFigures(table.allSeasons, all.back(), "all seasons");
  for (size_t bike = 0; bike < table.bikes.size(); ++bike)
    ExpectSameFigures(table.bikes[bike].allSeasons, all[bike], table.bikes[bike].name);
}

TEST(SeasonsTally, TheLongestRideIsTheMostMilesOfOneRide) {
  RideTable rides;
  for (long double miles : {12.5L, 61.25L, 0.5L, 61.0L})
    rides.slots.push_back(test::MakeRide({.bike = 2, .miles = miles}));
  SeasonsTally tally;
  tally.AddSeason("2024", BikeList({"Trek", "Bianchi"}), rides);
  RideTable later;
  later.slots.push_back(test::MakeRide({.bike = 1, .miles = 70.0L}));
  tally.AddSeason("2025", BikeList({"Bianchi", "Trek"}), later);
  const SeasonsTable& table = tally.Table();
  EXPECT_EQ(table.bySeason[0].longestMiles, 61.25L);
  EXPECT_EQ(table.allSeasons.longestMiles, 70.0L);
  ASSERT_EQ(table.bikes.size(), 2U);
  EXPECT_EQ(table.bikes[0].name, "Trek");
  EXPECT_EQ(table.bikes[0].bySeason[0].totals.ridesCounted, 0);
  EXPECT_EQ(table.bikes[0].bySeason[0].longestMiles, 0.0L);
  EXPECT_EQ(table.bikes[1].name, "Bianchi");
  // In 2025 the first place of the list is Bianchi's: the 70 miles are hers.
  EXPECT_EQ(table.bikes[1].bySeason[1].longestMiles, 70.0L);
  EXPECT_EQ(table.bikes[1].allSeasons.totals.ridesCounted, 5);
}

TEST(SeasonsTableCsv, NamesAreUtf8AndNeverAFormula) {
  RideTable rides;
  rides.slots.push_back(test::MakeRide({.bike = 1, .hours = 2, .miles = 30.0L}));
  rides.slots.push_back(test::MakeRide({.bike = 2, .hours = 0, .minutes = 0, .miles = 3.0L}));
  SeasonsTally tally;
  tally.AddSeason("=cmd|'/c calc'!A1", BikeList({"Caf\x82 Racer", "@SUM(1)"}), rides);
  const std::string csv = SeasonsTableCsv(tally.Table());
  const CsvDocument read = ReadCsv(csv);
  ASSERT_TRUE(read.problems.empty());
  ASSERT_EQ(read.records.size(), 1U + 2U * 3U);
  struct Row {
    size_t record;
    std::vector<std::string> fields;
  };
  // A ride without riding time has no speed: its field stays empty.
  const std::vector<Row> rows = {
      {1, {"'=cmd|'/c calc'!A1", "all", "2", "33.0", "2.00", "16.50", "30.0"}},
      {2, {"'=cmd|'/c calc'!A1", "Café Racer", "1", "30.0", "2.00", "15.00", "30.0"}},
      {3, {"'=cmd|'/c calc'!A1", "'@SUM(1)", "1", "3.0", "0.00", "", "3.0"}},
      {4, {"all", "all", "2", "33.0", "2.00", "16.50", "30.0"}},
  };
  for (const Row& row : rows) EXPECT_EQ(read.records[row.record].fields, row.fields);
  const std::vector<std::string> lines = SeasonsTableLines(tally.Table());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Café Racer"), lines.end());
}

}  // namespace
}  // namespace spokepad
