// A training service's activity list read as the import reads a CSV.
#include "rides/activity_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rides/csv_import.h"
#include "rides/list_date.h"
#include "rides/miles_text.h"

namespace spokepad {
namespace {

// As the export writes it: its own order, a second Distance (in meters) and
// a second Elapsed Time further on, dates with a comma inside quotes.
const std::string kHeader =
    "Activity ID,Activity Date,Activity Name,Activity Type,Activity Description,Elapsed Time,"
    "Distance,Relative Effort,Commute,Activity Gear,Filename,Elapsed Time,Moving Time,Distance\n";
// The figures are chosen so that a wrong column shows. The two Distances of a row differ by a
// factor of 1000 (20.5 and 20500.0), and in row 101 the elapsed 3900 seconds would give 1 h 5 min
// where the moving 3600 give 1 h 0 min. Three rows fall in 2024 and one in 2023, one is a run, and
// only the last cycling row names its gear.
const std::string kList =
    kHeader +
    "101,\"Jan 5, 2024, 7:00:00 AM\",Morning Ride,Ride,,3900,20.5,12,false,,"
    "activities/101.fit.gz,3900,3600,20500.0\n"
    "102,\"Jan 6, 2024, 6:30:00 PM\",Evening Run,Run,,1800,5.0,30,false,Old Shoes,"
    "activities/102.gpx,1800,1790,5000.0\n"
    "103,\"Feb 29, 2024, 8:00:00 PM\",Zwift,Virtual Ride,,2700,30.0,40,false,,"
    "activities/103.fit,2700,2670,30000.0\n"
    "104,\"Dec 31, 2023, 10:00:00 AM\",Last Ride,Ride,,7300,45.25,55,false,Trek 520,"
    "activities/104.fit,7300,7000,45250.0\n";

// What one reading leaves behind: the rides and problem lines in the order they were told, the
// name lists as the rows grew them, and the summary that ReadCsvRides returns.
struct ListRead {
  explicit ListRead(const DiaryNames& names) : lists(names) {}
  ImportLists lists;
  std::vector<RideRecord> rides;
  std::vector<std::string> problems;
  CsvReading reading;
};

// Reads with a single known bike, "Trek 520", so that a gear of that name must come out as bike 1.
// Problems are kept as the finished lines, with the file name and line number in front, which lets
// the tests compare whole messages.
ListRead Read(const std::string& csv, const CsvChoice& choice) {
  DiaryNames names;
  names.lists[0] = std::vector<std::string>{"Trek 520"};
  ListRead read(names);
  read.reading = ReadCsvRides(
      PiecesOf(csv), read.lists, [&](const RideRecord& ride) { read.rides.push_back(ride); },
      [&](const ImportProblem& problem) {
        read.problems.push_back(CsvProblemLine("activities.csv", problem));
      },
      choice);
  return read;
}

// An empty units leaves the unit unstated, and an empty year takes rows of every year.
CsvChoice Choice(std::optional<ListUnit> units, std::optional<int> year = {},
                 bool anySport = false) {
  CsvChoice choice;
  choice.listUnits = units;
  choice.year = year;
  choice.anySport = anySport;
  return choice;
}

// A mile is 1.609344 km, so "20.5" gives about 12.738 miles. The tests compare Real48 values byte
// for byte, which is why the division is done in long double. The result is dereferenced
// unchecked, so the text must be a number that Real48 can hold.
Real48 MilesOfKilometres(const char* kilometres) {
  return *Real48::TryFromDouble(std::stold(kilometres) / 1.609344L);
}

// The run in the second row is left out without a problem line and only counted under its sport.
// The rides keep the file's order, so rides[1] is row 103 and rides[2] is row 104.
TEST(ActivityListTest, EachCyclingRowIsARideWithItsGearAsTheBike) {
  const ListRead read = Read(kList, Choice(ListUnit::Kilometres));
  ASSERT_TRUE(read.problems.empty()) << read.problems.front();
  EXPECT_TRUE(read.reading.activityList);
  EXPECT_TRUE(read.reading.ignoredColumns.empty());
  ASSERT_EQ(read.rides.size(), 3u);
  const RideRecord& first = read.rides[0];
  EXPECT_EQ(first.month, 1);
  EXPECT_EQ(first.day, 5);
  EXPECT_EQ(first.hours, 1);  // the moving time, not the elapsed
  EXPECT_EQ(first.minutes, 0);
  EXPECT_EQ(first.miles.bytes, MilesOfKilometres("20.5").bytes);  // the first Distance
  // The row's gear is empty, and 0 stands for no bike; names in the list count from 1.
  EXPECT_EQ(first.bike, 0);
  const RideRecord& virtualRide = read.rides[1];
  EXPECT_EQ(virtualRide.month, 2);
  EXPECT_EQ(virtualRide.day, 29);
  // 2670 seconds are 44.5 minutes, so the half is rounded up.
  EXPECT_EQ(virtualRide.minutes, 45);  // 2670 seconds
  const RideRecord& withGear = read.rides[2];
  EXPECT_EQ(withGear.bike, 1);  // Trek 520, already in the list
  EXPECT_EQ(withGear.hours, 1);
  // 7000 seconds are 116 min 40 s, rounded to 117, which is 1 h 57 min. The elapsed 7300 would
  // have given 2 h 2 min.
  EXPECT_EQ(withGear.minutes, 57);
  // The run's shoes are no bike.
  EXPECT_EQ(read.lists.lists[0].names(), (std::vector<std::string>{"Trek 520"}));
  EXPECT_EQ(read.reading.otherSports, (std::map<std::string, size_t>{{"Run", 1}}));
}

// With any sport taken, the run becomes rides[1] and the last row moves to rides[3]. Miles need no
// conversion, so the bytes must equal those of the written text itself.
TEST(ActivityListTest, MilesAreTakenAsWrittenAndOtherSportsWhenAsked) {
  const ListRead read = Read(kList, Choice(ListUnit::Miles, {}, true));
  ASSERT_TRUE(read.problems.empty()) << read.problems.front();
  ASSERT_EQ(read.rides.size(), 4u);
  EXPECT_EQ(read.rides[0].miles.bytes, MilesFromText("20.5")->bytes);
  EXPECT_EQ(read.rides[3].miles.bytes, MilesFromText("45.25")->bytes);
  EXPECT_TRUE(read.reading.otherSports.empty());
}

TEST(ActivityListTest, AYearLeavesOutTheRowsOfOthers) {
  const ListRead read = Read(kList, Choice(ListUnit::Kilometres, 2023));
  ASSERT_TRUE(read.problems.empty()) << read.problems.front();
  ASSERT_EQ(read.rides.size(), 1u);
  EXPECT_EQ(read.rides[0].month, 12);
  // All three rows of 2024 count here, the run among them, although its sport would have left it
  // out as well.
  EXPECT_EQ(read.reading.otherYears, 3u);
}

TEST(ActivityListTest, DistancesOfNoStatedUnitAreRefusedAskingForIt) {
  const ListRead read = Read(kList, {});
  EXPECT_TRUE(read.rides.empty());
  EXPECT_EQ(read.problems,
            (std::vector<std::string>{
                "activities.csv:1: an activity list does not say whether its distances are "
                "kilometres or miles: give --list-units km or --list-units mi as the account "
                "that wrote it is set"}));
  // A list that says its unit needs no option, and one that says another
  // unit than the option is refused.
  const std::string stated =
      "Activity Date;Activity Type;Moving Time;Distance (mi)\n\"Jan 5, 2024, 7:00:00 AM\";Ride;"
      "1800;10,5\n";
  // The unit comes from the header's "Distance (mi)". The header is split by semicolons, so 10,5
  // is read with a decimal comma as 10.5.
  const ListRead own = Read(stated, {});
  ASSERT_TRUE(own.problems.empty()) << own.problems.front();
  ASSERT_EQ(own.rides.size(), 1u);
  EXPECT_EQ(own.rides[0].miles.bytes, MilesFromText("10.5")->bytes);
  EXPECT_EQ(Read(stated, Choice(ListUnit::Kilometres)).problems,
            (std::vector<std::string>{"activities.csv:1: the list's distances are in mi, not in "
                                      "km as --list-units says"}));
}

TEST(ActivityListTest, RowsThatAreNoRideAreNamed) {
  const std::string list =
      "Activity Date,Activity Type,Elapsed Time,Moving Time,Distance,Activity Gear\n"
      "Feb 29 2023,Ride,60,60,1,\n"
      "\"Feb 29, 2023, 1:00:00 PM\",Ride,600,600,1,\n"
      "\"Jan 5, 2024, 7:00:00 AM\",Ride,600,,\"1,5\",\n"
      "\"Jan 5, 2024, 7:00:00 AM\",Ride,600,20,0,\n"
      "\"Jan 5, 2024, 7:00:00 AM\",Ride,,86400,200000,A gear name of 21 ch.\n"
      "2024-01-05 07:00:00,Ride,,,5,\n";
  EXPECT_EQ(Read(list, Choice(ListUnit::Kilometres)).problems,
            (std::vector<std::string>{
                "activities.csv:2: activity date 'Feb 29 2023' is not a date such as Jan 5, "
                "2024, 7:00:00 AM or 2024-01-05",
                "activities.csv:3: activity date 'Feb 29, 2023, 1:00:00 PM' is not a date such "
                "as Jan 5, 2024, 7:00:00 AM or 2024-01-05",
                "activities.csv:4: distance '1,5' is not a decimal number such as 12.3",
                "activities.csv:5: distance 0 is not above 0; no riding time: the activity's "
                "time rounds to 0 minutes",
                "activities.csv:6: distance 200000 km is above 99999 miles; riding time 24 h 0 "
                "min is above 23 h 59 min; bike name 'A gear name of 21 ch.' is longer than 20 "
                "characters",
                "activities.csv:7: elapsed time '' is not a number of seconds such as 3600"}));
}

// The leap year rule is tested at both century cases: 2000 has a 29 February and 1900 has none.
// Month names may be in small letters, but a longer word such as "Janx" or a stray letter after
// the day is refused.
TEST(ListDateTest, TheFormsTheServicesWrite) {
  const std::pair<const char*, std::optional<ListDate>> cases[] = {
      {"Jan 5, 2024, 7:00:00 AM", ListDate{2024, 1, 5}},
      {"dec 31, 2023", ListDate{2023, 12, 31}},
      {"Feb 29, 2000, 1:00:00 PM", ListDate{2000, 2, 29}},
      {"2024-03-09T07:00:00Z", ListDate{2024, 3, 9}},
      {"2024-03-09", ListDate{2024, 3, 9}},
      {"Feb 29, 1900, 1:00:00 PM", std::nullopt},
      {"Apr 31, 2024", std::nullopt},
      {"Jan 5 2024", std::nullopt},
      {"Janx 5, 2024", std::nullopt},
      {"2024-13-01", std::nullopt},
      {"2024-01-05x", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    const std::optional<ListDate> date = ListDateOf(text);
    ASSERT_EQ(date.has_value(), expected.has_value()) << text;
    // The assertion above has made sure that both are set or both are empty, so past this line
    // both can be dereferenced.
    if (!date) continue;
    EXPECT_EQ(date->year, expected->year) << text;
    EXPECT_EQ(date->month, expected->month) << text;
    EXPECT_EQ(date->day, expected->day) << text;
  }
}

}  // namespace
}  // namespace spokepad
