// Import across rides and years: one activity read twice comes in once, two
// rides of equal figures come in twice, several years are never put in one
// diary unasked, and --seasons files each year in a folder of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/import_helpers.h"
#include "support/gpx_rides.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;

using test::Import;
using test::Rides;
using test::Slurp;
using test::Write;

// Google Test builds a new fixture for each test, so each test has two folders of its own. Inputs
// go into files and the diary into data, so a check that no ride file was made is not muddled by
// the inputs.
class SeasonImport : public ::testing::Test {
 protected:
  // Each start is a date and an hour and gives one ride in the file. The rides have equal figures,
  // so only their starts tell them apart.
  fs::path File(const std::string& name, const std::vector<std::string>& starts) {
    const fs::path path = files.path() / name;
    Write(path, test::GpxOfTwoMinuteRides(starts));
    return path;
  }

  // The local zone decides a ride's day and year, so it is pinned. Two hours east of UTC, the
  // 22:00 start of 31 December 2023 would fall in 2024, and the counts by year below would be 1
  // and 3 instead of 2 and 2.
  test::TimeZone zone{"UTC"};
  test::TempDir files, data;
};

TEST_F(SeasonImport, OutAndBackAreTwoRidesAndTheSameFilesTwiceAddNothing) {
  const fs::path day = File("day.gpx", {"2024-05-01T07", "2024-05-01T17"});
  test::ImportOutcome first = Import(data.path(), {day.string()});
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.err, "2 rides imported\n");
  const std::string diary = Slurp(data.path() / "RIDEDATA.SP");
  EXPECT_EQ(Import(data.path(), {day.string()}).err, "0 rides imported, 2 already in the diary\n");
  // Compared byte for byte: an import that adds no ride must leave the ride file as it was.
  EXPECT_EQ(Slurp(data.path() / "RIDEDATA.SP"), diary);
  // A third ride of the same figures on another evening of that day is new.
  const fs::path later = File("later.gpx", {"2024-05-01T20"});
  EXPECT_EQ(Import(data.path(), {day.string(), later.string()}).err,
            "1 ride imported, 2 already in the diary\n");
  EXPECT_EQ(Rides(data.path()).rideCount(), 3);
}

TEST_F(SeasonImport, OneActivityReadTwiceIsOneRide) {
  const fs::path ride = File("ride.gpx", {"2024-05-01T07"});
  // The copy has another name and comes in the same run, so the path cannot be what gives the
  // repeat away. It counts as already in the diary although that diary began without a ride.
  const fs::path copy = files.path() / "copy.gpx";
  fs::copy_file(ride, copy);
  EXPECT_EQ(Import(data.path(), {ride.string(), copy.string()}).err,
            "1 ride imported, 1 already in the diary\n");
  EXPECT_EQ(Rides(data.path()).rideCount(), 1);
}

TEST_F(SeasonImport, SeveralYearsWithoutAChoiceImportNothing) {
  // The two 2023 rides stand first and last, so the tally in the message has to gather a year over
  // the whole file, not over neighbours.
  const fs::path history =
      File("history.gpx", {"2023-12-31T22", "2024-01-01T09", "2024-02-01T09", "2023-06-01T09"});
  test::ImportOutcome outcome = Import(data.path(), {history.string()});
  EXPECT_EQ(outcome.code, 65);
  EXPECT_EQ(outcome.err,
            "spokepad: the activities are of more than one year: 2023 (2 rides), 2024 (2 rides); "
            "a diary folder holds one season: choose one with --year YYYY, or file each year "
            "into its own folder with --seasons DIR; nothing was imported\n");
  EXPECT_FALSE(fs::exists(data.path() / "RIDEDATA.SP"));
  // The same file goes to the same folder again. Both 2024 rides come in as new, so the refused
  // run left nothing behind that would make them count as already there.
  test::ImportOutcome chosen = Import(data.path(), {"--year", "2024", history.string()});
  EXPECT_EQ(chosen.err, "2 activities of other years than 2024 left out\n2 rides imported\n");
}

TEST_F(SeasonImport, SeasonsFileEachYearInItsOwnFolderOnce) {
  const fs::path history =
      File("history.gpx", {"2023-12-31T22", "2024-01-01T09", "2024-02-01T09", "2023-06-01T09"});
  const fs::path seasons = files.path() / "seasons";
  const std::vector<std::string> args = {"--seasons", seasons.string(), "--bike", "Trek",
                                         history.string()};
  test::ImportOutcome first = Import(data.path(), args);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.err, (seasons / "2023").string() + ": 2 rides imported\n" +
                           (seasons / "2024").string() + ": 2 rides imported\n");
  const RideTable rides2023 = Rides(seasons / "2023");
  ASSERT_EQ(rides2023.rideCount(), 2);
  // The file gives December before June, yet slot 1 holds June: the rides are stored by date.
  // Slots count from 1.
  EXPECT_EQ(rides2023.Slot(1).month, 6);
  EXPECT_EQ(rides2023.Slot(2).month, 12);
  EXPECT_EQ(rides2023.Slot(2).bike, 1);
  EXPECT_EQ(Rides(seasons / "2024").rideCount(), 2);
  EXPECT_EQ(Slurp(seasons / "2024" / "BICYCLES.SP"), "Trek\r\n");
  // The folder passed as the data folder gets no ride file when --seasons names another place.
  EXPECT_FALSE(fs::exists(data.path() / "RIDEDATA.SP"));

  const std::string before = Slurp(seasons / "2024" / "RIDEDATA.SP");
  test::ImportOutcome second = Import(data.path(), args);
  EXPECT_EQ(second.err,
            (seasons / "2023").string() + ": 0 rides imported, 2 already in the diary\n" +
                (seasons / "2024").string() + ": 0 rides imported, 2 already in the diary\n");
  EXPECT_EQ(Slurp(seasons / "2024" / "RIDEDATA.SP"), before);
}

TEST_F(SeasonImport, SeasonsRefuseCsvRowsWhichCarryNoYear) {
  const fs::path csv = files.path() / "rides.csv";
  Write(csv, "month,day,bike,miles,hours,minutes\r\n7,5,Trek,1,1,0\r\n");
  const fs::path seasons = files.path() / "seasons";
  // The GPX file alone could be filed by year, but one CSV file refuses the whole run, before even
  // the seasons folder is made.
  test::ImportOutcome outcome = Import(
      data.path(),
      {"--seasons", seasons.string(), File("a.gpx", {"2024-05-01T07"}).string(), csv.string()});
  EXPECT_EQ(outcome.code, 2);
  EXPECT_EQ(outcome.err, "spokepad: " + csv.string() +
                             ": CSV rows carry no year, so --seasons cannot file them; import them "
                             "with --data-dir DIR alone\n");
  EXPECT_FALSE(fs::exists(seasons));
}

}  // namespace
}  // namespace spokepad
