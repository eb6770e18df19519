/*
 * Feeds short CSV texts to ReadCsvRides and checks the rides, the problem lines and the name lists
 * that come out. Read gathers all of these in a CsvRead, and Problems keeps just the lines. A
 * table of bad files pins the exact wording of refusals, single tests cover the spellings that are
 * accepted and how names are found or appended, and one test joins the rides to a table that
 * already has one. The last group tries each limit from both sides. Names are numbered from 1 in
 * their list, and 0 means no name.
 */
#include "rides/csv_import.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "rides/imported_rides.h"
#include "rides/miles_text.h"
#include "rides/month_names.h"
#include "rides/ride_limits.h"

namespace spokepad {
namespace {

// Rows put after this header need nine fields, so those that end in ",,," leave start, destination
// and route empty.
const std::string kHeader = "month,day,bike,miles,hours,minutes,start,destination,route\n";

// The index is the kind of name: 0 bikes, 1 starts, 2 destinations, 3 routes. Trek is therefore
// bike 1 and Schwinn bike 2, and the first new bike of a file becomes 3. A list that is unset and
// one that is empty both take new names, the first of them as number 1.
DiaryNames SomeNames() {
  DiaryNames names;
  names.lists[0] = std::vector<std::string>{"Trek", "Schwinn"};
  names.lists[1] = std::vector<std::string>{"Home"};
  // No destination list file; an empty route list file.
  names.lists[3] = std::vector<std::string>{};
  return names;
}

// One CSV read as the import command reads it: its rides, its problem lines
// as told, and the lists as the rows grew them.
struct CsvRead {
  explicit CsvRead(const DiaryNames& names) : lists(names) {}
  std::vector<RideRecord> rides;
  std::vector<std::string> problems;
  ImportLists lists;
  std::vector<std::string> ignoredColumns;

  std::vector<std::string> ListNames(size_t list) const { return lists.lists[list].names(); }
  // A list has grown once a row has appended a name to it; finding a name that is already there
  // leaves it false. The order is that of DiaryNames: bikes, starts, destinations, routes.
  std::array<bool, 4> ListsGrew() const {
    std::array<bool, 4> grew{};
    for (size_t i = 0; i < 4; ++i) grew[i] = lists.lists[i].grew();
    return grew;
  }
};

// Passes no CsvChoice, so the reader's defaults apply. Each call starts from its own lists, so
// names appended by one reading are not seen by the next.
CsvRead Read(const std::string& csv, const DiaryNames& names = SomeNames()) {
  CsvRead read(names);
  CsvReading reading = ReadCsvRides(
      PiecesOf(csv), read.lists, [&](const RideRecord& ride) { read.rides.push_back(ride); },
      [&](const ImportProblem& problem) {
        read.problems.push_back(CsvProblemLine("rides.csv", problem));
      });
  read.ignoredColumns = std::move(reading.ignoredColumns);
  return read;
}

// Drops the rides, so a test that uses it says nothing about which rows were taken.
std::vector<std::string> Problems(const std::string& csv, const DiaryNames& names = SomeNames()) {
  return Read(csv, names).problems;
}

// Takes char8_t so that the callers can write u8 literals, whose bytes are UTF-8 whatever the
// compiler's own character set. Such a pointer does not append to a std::string, hence the cast.
// For é the result is 20 characters in 40 bytes.
std::string Twenty(const char8_t* character) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += reinterpret_cast<const char*>(character);
  return text;
}

// The name becomes part of the test's name, so googletest wants it unique and made of letters,
// digits and underscores only.
struct BadCase {
  const char* name;
  std::string csv;
  std::vector<std::string> problems;
};

class ImportProblemTest : public ::testing::TestWithParam<BadCase> {};

// Compares the whole vector, so a line too many, a missing one or a changed order fails as well as
// a changed word.
TEST_P(ImportProblemTest, EveryBadLineIsNamed) {
  const BadCase& c = GetParam();
  EXPECT_EQ(Problems(c.csv), c.problems);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportProblemTest,
    ::testing::Values(
        BadCase{"EmptyFile",
                "",
                {"rides.csv:1: no header line: the first line must name the columns "
                 "month,day,bike,miles,hours,minutes,start,destination,route (start, "
                 "destination and route may be left out), or an activity list's Activity "
                 "Date, Activity Type, Moving Time, Distance and Activity Gear; the file holds "
                 "no line"}},
        BadCase{"NoHeader",
                "7,5,Trek,12.3,1,0,Home,Lake,Road\n",
                {"rides.csv:1: no header line: the first line must name the columns "
                 "month,day,bike,miles,hours,minutes,start,destination,route (start, "
                 "destination and route may be left out), or an activity list's Activity "
                 "Date, Activity Type, Moving Time, Distance and Activity Gear; it holds "
                 "'7,5,Trek,12.3,1,0,Home,Lake,Road'"}},
        BadCase{"NoHeaderOfALongLineIsCut",
                "Datum;Fahrrad;Kilometer;Stunden;Minuten;Startort;Zielort;Strecke;Notizen\n",
                {"rides.csv:1: no header line: the first line must name the columns "
                 "month,day,bike,miles,hours,minutes,start,destination,route (start, "
                 "destination and route may be left out), or an activity list's Activity "
                 "Date, Activity Type, Moving Time, Distance and Activity Gear; it holds "
                 "'Datum;Fahrrad;Kilometer;Stunden;Minuten;Startort;Zielort;Str\xE2\x80\xA6'"}},
        BadCase{"MissingColumns",
                "month,Day,bike,mile,hours,start,destination,route,speed\n",
                {"rides.csv:1: missing column miles", "rides.csv:1: missing column minutes"}},
        BadCase{"ColumnTwice",
                "month,day,bike,miles,hours,minutes,start,destination,route, DAY\n",
                {"rides.csv:1: column day given twice"}},
        BadCase{"FieldCounts",
                kHeader + "7,5,Trek,12.3,1,0,Home,Lake\n7,5,Trek,12.3,1,0,Home,Lake,Road,x\n",
                {"rides.csv:2: 8 fields where the header has 9",
                 "rides.csv:3: 10 fields where the header has 9"}},
        BadCase{
            "Dates",
            kHeader + "13,1,Trek,1,1,0,,,\n0,1,Trek,1,1,0,,,\n2,30,Trek,1,1,0,,,\n"
                      "4,31,Trek,1,1,0,,,\n1,32,Trek,1,1,0,,,\nJan,1,Trek,1,1,0,,,\n"
                      "2,29,Trek,1,1,0,,,\n",
            {"rides.csv:2: month 13 is not 1 to 12", "rides.csv:3: month 0 is not 1 to 12",
             "rides.csv:4: day 30 does not exist in month 2",
             "rides.csv:5: day 31 does not exist in month 4", "rides.csv:6: day 32 is not 1 to 31",
             "rides.csv:7: month 'Jan' is not a whole number"}},
        BadCase{"NumbersThatCouldBeReadTwoWays",
                kHeader + "7,5 5,Trek,12.3,1,0,,,\n7,5,Trek, +12.3,1,0,,,\n"
                          "7,5,Trek,\"12,3\",1,0,,,\n7,5,Trek,12.3,-1,0,,,\n7,5,Trek,1e2,1,0,,,\n"
                          "7,5,Trek,1 2.3,1,0,,,\n7,5,Trek,12.3,1,99999999999,,,\n",
                {"rides.csv:2: day '5 5' is not a whole number",
                 "rides.csv:3: miles ' +12.3' is not a decimal number such as 12.3",
                 "rides.csv:4: miles '12,3' is not a decimal number such as 12.3",
                 "rides.csv:5: hours '-1' is not a whole number",
                 "rides.csv:6: miles '1e2' is not a decimal number such as 12.3",
                 "rides.csv:7: miles '1 2.3' is not a decimal number such as 12.3",
                 "rides.csv:8: minutes 99999999999 is not 0 to 59"}},
        BadCase{
            "MilesAndTimeRanges",
            kHeader + "7,5,Trek,0,1,0,,,\n7,5,Trek,99999.01,1,0,,,\n7,5,Trek,99999,24,0,,,\n"
                      "7,5,Trek,1,0,60,,,\n7,5,Trek,1,0,0,,,\n7,5,Trek,,1,0,,,\n",
            {"rides.csv:2: miles 0 is not above 0", "rides.csv:3: miles 99999.01 is above 99999",
             "rides.csv:4: hours 24 is not 0 to 23", "rides.csv:5: minutes 60 is not 0 to 59",
             "rides.csv:6: no riding time: hours and minutes are both 0",
             "rides.csv:7: miles '' is not a decimal number such as 12.3"}},
        BadCase{"AllProblemsOfARowOnOneLine",
                kHeader + "13,40,Trek,0,30,70,,,\n",
                {"rides.csv:2: month 13 is not 1 to 12; day 40 is not 1 to 31; miles 0 is not "
                 "above 0; hours 30 is not 0 to 23; minutes 70 is not 0 to 59"}},
        BadCase{"Names",
                kHeader + "7,5,Trek,1,1,0,\xE2\x82\xAC\xE6\x97\xA5,,\n"
                          "7,5,A name of 21 letters!,1,1,0,,,\n"
                          "7,5,\"tab\there\",1,1,0,,,\n"
                          "7,5,\x1b[2J,1,1,0,,,\n",
                {"rides.csv:2: start name '\xE2\x82\xAC\xE6\x97\xA5' has nothing the PC "
                 "character set can keep: it lacks \xE2\x82\xAC, \xE6\x97\xA5",
                 "rides.csv:3: bike name 'A name of 21 letters!' is longer than 20 characters",
                 "rides.csv:4: bike name 'tab\\x09here' holds U+0009, which the PC character "
                 "set lacks",
                 "rides.csv:5: bike name '\\x1B[2J' holds U+001B, which the PC character set "
                 "lacks"}},
        BadCase{
            "FormProblemsAmongRowProblems",
            kHeader + "7,5,Trek,1,1,0,,,\n7,5,Tr\"ek,1,1,0,,,\n13,5,Trek,1,1,0,,,\n"
                      "7,5,Caf\xE9,1,1,0,,,\n7,5,\"Trek,1,1,0,,,\n7,5,Trek,1,1,0,,,\n",
            {"rides.csv:3: a quote inside a field that does not begin with one",
             "rides.csv:4: month 13 is not 1 to 12", "rides.csv:5: bytes that are not UTF-8 text",
             "rides.csv:6: a quoted field is not closed"}}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// The file begins with a UTF-8 byte order mark, ends its lines with CR LF and has a blank line
// after the header; none of these may turn into a problem or a ride. The columns stand in reverse
// order, so the values must be found by the header's names and not by position.
TEST(CsvImportTest, ColumnsInAnyOrderAndNamesFoundOrAppended) {
  const std::string csv =
      "\xEF\xBB\xBFroute,destination,start,minutes,hours,miles,bike,day,month\r\n"
      "\r\n"
      "Road,Lake,Home,5,1,12.34,Schwinn,9,3\r\n"
      "Trail,Lake,Office,0,2,0.1,Cannondale,1,3\r\n"
      ",,,30,0,7,,29,2\r\n";
  const CsvRead read = Read(csv);
  ASSERT_TRUE(read.problems.empty()) << read.problems.front();
  ASSERT_EQ(read.rides.size(), 3u);
  const RideRecord& first = read.rides[0];
  EXPECT_EQ(first.month, 3);
  EXPECT_EQ(first.day, 9);
  EXPECT_EQ(first.bike, 2);  // Schwinn, already there
  EXPECT_EQ(first.start, 1);
  EXPECT_EQ(first.destination, 1);
  EXPECT_EQ(first.route, 1);
  EXPECT_EQ(first.hours, 1);
  EXPECT_EQ(first.minutes, 5);
  EXPECT_EQ(first.miles.bytes, MilesFromText("12.34")->bytes);  // not cut to one decimal
  const RideRecord& second = read.rides[1];
  // Trek and Schwinn hold 1 and 2, so Cannondale is appended as 3.
  EXPECT_EQ(second.bike, 3);
  EXPECT_EQ(second.start, 2);
  // Lake was appended by the row before and is now found, so a file's own new names are shared
  // between its rows and not added twice.
  EXPECT_EQ(second.destination, 1);
  EXPECT_EQ(second.route, 2);
  const RideRecord& third = read.rides[2];
  EXPECT_EQ(third.bike, 0);  // an empty name names nothing
  EXPECT_EQ(third.start, 0);
  EXPECT_EQ(third.destination, 0);
  EXPECT_EQ(third.route, 0);

  EXPECT_EQ(read.ListNames(0), (std::vector<std::string>{"Trek", "Schwinn", "Cannondale"}));
  EXPECT_EQ(read.ListNames(1), (std::vector<std::string>{"Home", "Office"}));
  EXPECT_EQ(read.ListNames(2), (std::vector<std::string>{"Lake"}));
  EXPECT_EQ(read.ListNames(3), (std::vector<std::string>{"Road", "Trail"}));
  // Each list got at least one name: Cannondale, Office, Lake, and Road with Trail.
  EXPECT_EQ(read.ListsGrew(), (std::array<bool, 4>{true, true, true, true}));
}

// Spreadsheets where the comma is the decimal mark save with semicolons.
TEST(CsvImportTest, SemicolonsAndDecimalCommasAreReadWhereTheHeaderHasThem) {
  // The header's separator settles the decimal mark too: with semicolons, 12,3 means 12.3. The
  // quotes keep "windy; wet" in one field, and the comma of "Trek, old" belongs to the name. The
  // column that is not known is passed over and reported as the header spells it.
  const CsvRead read = Read(
      "\xEF\xBB\xBFMonth;Day;Bike;Miles;Hours;Minutes;Notes\r\n"
      "7;5;Trek;12,3;1;5;\"windy; wet\"\r\n"
      "7;6;\"Trek, old\";30;0;45;\r\n");
  ASSERT_TRUE(read.problems.empty()) << read.problems.front();
  ASSERT_EQ(read.rides.size(), 2u);
  EXPECT_EQ(read.rides[0].miles.bytes, MilesFromText("12.3")->bytes);
  EXPECT_EQ(read.rides[0].minutes, 5);
  EXPECT_EQ(read.rides[1].miles.bytes, MilesFromText("30")->bytes);
  EXPECT_EQ(read.ListNames(0), (std::vector<std::string>{"Trek", "Schwinn", "Trek, old"}));
  EXPECT_EQ(read.ignoredColumns, (std::vector<std::string>{"Notes"}));
}

// Where the comma is the decimal mark a point marks thousands, so 1.234
// could be read two ways; a comma file's commas stay separators.
TEST(CsvImportTest, ANumberWithTheOtherDecimalMarkIsRefused) {
  // The example in the message follows the file: it says 12,3 here, where a comma file is told
  // 12.3.
  EXPECT_EQ(Problems("month;day;bike;miles;hours;minutes\n7;5;Trek;1.234;1;0\n"),
            (std::vector<std::string>{
                "rides.csv:2: miles '1.234' is not a decimal number such as 12,3"}));
  // A semicolon inside one of a comma header's names does not make a file of
  // semicolons.
  const CsvRead read = Read("month,day,bike,miles,hours,minutes,a;b\n7,5,Trek,1.5,1,0,x\n");
  ASSERT_TRUE(read.problems.empty()) << read.problems.front();
  ASSERT_EQ(read.rides.size(), 1u);
  EXPECT_EQ(read.rides[0].miles.bytes, MilesFromText("1.5")->bytes);
}

TEST(CsvImportTest, AHeaderAsASpreadsheetWritesItIsRead) {
  // Capitals, spaces around the names and the numbers, a column of its own,
  // and no start, destination or route columns.
  const std::string csv =
      " Month ,DAY,Bike,Notes,Miles, hours,Minutes\r\n"
      " 7 , 5,Trek,windy, 12.3 ,\t1\t, 05\r\n";
  // Spaces and tabs around a number are dropped and a leading zero is allowed, so " 05" gives 5.
  // Spaces inside a number are still refused, as the table's '5 5' shows.
  const CsvRead read = Read(csv);
  ASSERT_TRUE(read.problems.empty()) << read.problems.front();
  EXPECT_EQ(read.ignoredColumns, std::vector<std::string>{"Notes"});
  ASSERT_EQ(read.rides.size(), 1u);
  const RideRecord& ride = read.rides[0];
  EXPECT_EQ(ride.month, 7);
  EXPECT_EQ(ride.day, 5);
  EXPECT_EQ(ride.bike, 1);
  EXPECT_EQ(ride.miles.bytes, MilesFromText("12.3")->bytes);
  EXPECT_EQ(ride.hours, 1);
  EXPECT_EQ(ride.minutes, 5);
  EXPECT_EQ(ride.start, 0);
  EXPECT_EQ(ride.destination, 0);
  EXPECT_EQ(ride.route, 0);
  // Trek was found, and the three columns that are left out bring no names, so no list may count
  // as changed.
  EXPECT_EQ(read.ListsGrew(), (std::array<bool, 4>{false, false, false, false}));
}

// Unlike numbers and column names, a name is taken as it stands. "trek" and "Trek " differ from
// Trek by a capital and by a space at the end, so they are appended as 3 and 4, and only the third
// row finds bike 1.
TEST(CsvImportTest, NamesMatchExactlyAndAreKeptInThePcSet) {
  const CsvRead read = Read(kHeader +
                            "1,1,trek,1,1,0,,,\n1,1,Trek ,1,1,0,,,\n1,1,Trek,1,1,0,,,\n"
                            "1,1,Caf\xC3\xA9,1,1,0,,,\n1,1,,1,1,0," +
                            Twenty(u8"\u00E9") + ",,\n");
  ASSERT_TRUE(read.problems.empty());
  EXPECT_EQ(read.rides[0].bike, 3);
  EXPECT_EQ(read.rides[1].bike, 4);
  EXPECT_EQ(read.rides[2].bike, 1);
  // Names are kept in the PC character set, where é is the single byte 0x82 and not the two bytes
  // it has in UTF-8.
  EXPECT_EQ(read.ListNames(0).back(), "Caf\x82");
  EXPECT_FALSE(read.ListsGrew()[3]);
  // The 40 bytes of the file become 20 in the list, so this name just fits the limit of 20.
  EXPECT_EQ(read.ListNames(1).back(),
            std::string(20, '\x82'));  // characters are counted, not bytes
}

// The 18 bikes leave one place, which Nineteenth takes. Twentieth is then refused, but the row
// after it, with Nineteenth again, is not: a full list still finds the names it has.
TEST(CsvImportTest, AListTakesNamesOnlyWhileItHasRoom) {
  DiaryNames names;
  names.lists[0] = std::vector<std::string>();
  for (int i = 1; i <= 18; ++i) names.lists[0]->push_back("Bike " + std::to_string(i));
  const std::string csv = kHeader +
                          "1,1,Bike 3,1,1,0,,,\n"
                          "1,2,Nineteenth,1,1,0,,,\n"
                          "1,3,Twentieth,1,1,0,,,\n"
                          "1,4,Nineteenth,1,1,0,,,\n";
  EXPECT_EQ(Problems(csv, names),
            (std::vector<std::string>{
                "rides.csv:4: bike name 'Twentieth' does not fit: the bike list holds 19 names"}));

  std::string places = kHeader;
  for (int i = 1; i <= 60; ++i) places += "1,1,,1,1,0,Place " + std::to_string(i) + ",,\n";
  EXPECT_EQ(Problems(places, names),
            (std::vector<std::string>{
                "rides.csv:61: start name 'Place 60' does not fit: the start list holds 59 "
                "names"}));
}

// The file has 5 July before 1 March, and the table already has a ride on 5 July. The miles tell
// the rides apart: 1 for the present one, 2 and 3 for the rows. The expected order is 1 March with
// 3, then 5 July with 1, then 5 July with 2.
TEST(CsvImportTest, RidesFollowThePresentOnesSortedByDate) {
  RideTable present;
  RideRecord july;
  july.month = 7;
  july.day = 5;
  july.miles = Real48::FromDouble(1);
  present.slots = {july};
  CsvRead read = Read(kHeader + "7,5,,2,1,0,,,\n3,1,,3,1,0,,,\n");
  std::vector<IncomingRide> rows;
  for (const RideRecord& ride : read.rides)
    rows.push_back({.ride = ride, .identity = {}, .season = 0});
  const ImportedRides joined = JoinImportedRides(present, rows, read.lists, {});
  EXPECT_EQ(joined.added, 2u);
  // The two rides on 5 July share a date but differ in miles, and both must stay.
  EXPECT_EQ(joined.doubles, 0u);
  const RideTable& after = joined.rides;
  ASSERT_EQ(after.rideCount(), 3);
  // Slots count from 1, so this is the earliest ride.
  EXPECT_EQ(after.Slot(1).month, 3);
  EXPECT_EQ(after.Slot(2).miles.bytes, july.miles.bytes);  // the older ride of 5 July first
  EXPECT_EQ(after.Slot(3).miles.bytes, Real48::FromDouble(2).bytes);
}

}  // namespace
}  // namespace spokepad

namespace spokepad {
namespace {

// The import keeps to the values the entry form lets a ride hold: a row at
// each limit is taken, a row just past it is refused. The limits are written
// out here as a ride may hold them (miles 0 to 99999, 23 hours, 59 minutes,
// names of 20 characters, the days of each month with 29 in February), not
// read from the table the import reads, so that a wrong table fails.
struct LimitCase {
  // Printed when a check fails, since all the cases run within one test.
  std::string what;
  // Holds six fields; the test adds ",,," for the empty start, destination and route.
  std::string row;  // month,day,bike,miles,hours,minutes
  bool taken;
};

// Each refused row breaks one limit and keeps to the others, so that no other rule can be the
// cause of its refusal. The rows with 0 hours have minutes above 0 for the same reason: a ride
// with no time at all is refused too.
std::vector<LimitCase> LimitCases() {
  std::vector<LimitCase> cases = {
      {"most miles", "1,1,Trek,99999,1,0", true},
      {"past the most miles", "1,1,Trek,99999.1,1,0", false},
      {"most hours", "1,1,Trek,1,23,0", true},
      {"past the most hours", "1,1,Trek,1,24,0", false},
      {"most minutes", "1,1,Trek,1,0,59", true},
      {"past the most minutes", "1,1,Trek,1,0,60", false},
      {"the longest time", "1,1,Trek,1,23,59", true},
      // Characters, not bytes: twenty two-byte letters are a name of twenty.
      {"a name of the most characters", "1,1," + Twenty(u8"\u00e9") + ",1,1,0", true},
      {"a name one character longer", "1,1," + Twenty(u8"\u00e9") + "e,1,1,0", false},
  };
  // A ride has no year: 29 February always exists.
  const int kLastDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Two rows for each month: in February the 29th is taken and the 30th refused, in April the 30th
  // and the 31st, in January the 31st and the 32nd.
  for (int month = 1; month <= 12; ++month) {
    const std::string m = std::to_string(month);
    const int last = kLastDays[month - 1];
    cases.push_back(
        {"last day of month " + m, m + "," + std::to_string(last) + ",Trek,1,1,0", true});
    cases.push_back({"day after the last of month " + m,
                     m + "," + std::to_string(last + 1) + ",Trek,1,1,0", false});
  }
  // The loop has tried months 1 to 12 as good ones, which leaves the month on either side.
  cases.push_back({"no month 0", "0,1,Trek,1,1,0", false});
  cases.push_back({"no month after the last", "13,1,Trek,1,1,0", false});
  return cases;
}

TEST(ImportLimitsTest, RowsAtTheFormsLimitsAreTakenAndRowsPastThemRefused) {
  for (const LimitCase& c : LimitCases()) {
    // Each row is read as a file of its own, so one row's problem or new name cannot touch the
    // next case.
    const CsvRead read = Read(kHeader + c.row + ",,,\n");
    EXPECT_EQ(read.rides.size(), c.taken ? 1u : 0u) << c.what;
    // A taken row must give one ride and no problem line, a refused one no ride and at least one
    // line, so a row dropped in silence fails here.
    EXPECT_EQ(read.problems.empty(), c.taken) << c.what;
  }
}

}  // namespace
}  // namespace spokepad
