// The text report on screen and on paper, for small diaries whose expected
// lines were worked out by hand from the report's rules.
#include "reports/text_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "build_config.h"
#include "reports/report_test_support.h"
#include "support/screen_assertions.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::CellsAre;
using test::PickEntry;
using test::RideFields;
using test::ScreenDump;
using test::ScreensShowing;
using test::TestRig;
using test::WriteDiary;

const std::string kOwner(kOwnerName);
// Besides being checked itself, this text on row 24 is what picks the listing pages out of the
// recorded screens.
const std::string kPagePrompt = "press any key to continue";
const std::string kScreenHeading1 = "                          Ride     Total   Total     Total ";
const std::string kScreenHeading2 = " Date   Miles    Hr/Mn    Speed    Hours   Miles    Average";
const std::string kPrintedHeading1 = "                    Ride   Total   Total   Total ";
// The pieces join into one line of 124 characters. The number columns end at column 49 and the
// headings of the names follow from column 54.
const std::string kPrintedHeading2 =
    " Date  Mls  Hr/Mn  Speed   Hours   Miles  Average    From                     To"
    "                     Via                Bike";

// WriteCentered's first column for a text.
int CentredColumn(const std::string& text) {
  // A ride line of 61 characters starts at 40 - 30 = 10 and ends at column 70, which is why the
  // paging tests read columns 10 to 70 of a row.
  return 40 - static_cast<int>(text.size()) / 2;
}

// The lines of a printed job, split at CR LF (the job must end with one).
std::vector<std::string> JobLines(const std::string& job) {
  // Empty lines are kept as empty strings, because the page layout counts them. Nothing is added
  // after the final CR LF, so an empty job gives no lines.
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < job.size()) {
    size_t end = job.find("\r\n", pos);
    // The loop has to stop here: npos + 2 wraps round to 1, and the search would start again near
    // the beginning. The unfinished tail is kept so that later checks can show it.
    if (end == std::string::npos) {
      ADD_FAILURE() << "job does not end with CR LF";
      lines.push_back(job.substr(pos));
      break;
    }
    lines.push_back(job.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// Builds the lines above the rides of a printed page: page codes, title, an empty line, two
// headings and the rule, which makes six. A page after the first has a form feed on a line of its
// own after the codes, which makes seven. Empty codes still take up a line.
std::string PrintedOpening(const std::string& pageCodes, const std::string& title, bool formFeed) {
  std::string bytes = pageCodes + "\r\n";
  if (formFeed) bytes += "\x0c\r\n";
  bytes += std::string(31, ' ') + title + "\r\n\r\n" + kPrintedHeading1 + "\r\n" +
           kPrintedHeading2 + "\r\n" + std::string(132, '-') + "\r\n";
  return bytes;
}

// Screen rows of one listing page: the title, the headings, the ride lines.
void ExpectListingPage(const CellScreen& s, const std::string& title,
                       const std::vector<std::string>& lines) {
  // The title stands on row 2, the headings on rows 4 and 5, the rule on row 6, and the rides on
  // rows 7 to 22, so a page has room for 16.
  EXPECT_TRUE(CellsAre(s, CentredColumn(title), 2, title, 15, 1)) << ScreenDump(s);
  EXPECT_TRUE(CellsAre(s, 11, 4, kScreenHeading1, 15, 1));
  EXPECT_TRUE(CellsAre(s, 11, 5, kScreenHeading2, 15, 1));
  EXPECT_TRUE(CellsAre(s, 10, 6, std::string(60, '-'), 15, 1));
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_TRUE(CellsAre(s, CentredColumn(lines[i]), 7 + static_cast<int>(i), lines[i], 15, 1))
        << "ride " << i + 1 << "\n"
        << ScreenDump(s);
  // The unused rows must be blank from side to side of the frame. On a second page this catches
  // rides left over from the first: with 17 rides, rows 8 to 22 must have been cleared.
  for (int row = 7 + static_cast<int>(lines.size()); row <= 22; ++row)
    EXPECT_EQ(s.RowText(row, 2, 79), std::string(78, ' ')) << "row " << row;
  EXPECT_TRUE(CellsAre(s, CentredColumn(kPagePrompt), 24, kPagePrompt, 14, 1));
  EXPECT_EQ(s.At(1, 1).ch, 218);
  EXPECT_EQ(s.At(80, 25).ch, 217);
}

class TextReportTest : public ::testing::Test {
 protected:
  // The tests of this fixture start with a usable printer; the one about a missing set-up puts the
  // defaults back itself.
  void SetUp() override {
    rig.ctx.printerSetup.printerDefined = true;
    // Split in two because E is a hex digit and would otherwise be read as part of the \x escape.
    rig.ctx.printerSetup.pageCodes =
        "\x1b"
        "E";
    // Has a value so that it would show up in the job, which is compared byte for byte, if the
    // report ever sent it.
    rig.ctx.printerSetup.secondLine = "never sent";
  }

  // Two bikes (the second with a name of 20 characters), two start
  // locations, one destination, two routes.
  void WriteLists() {
    // The lists decide what the positions in the diary mean. With two bikes, 3 is All Bikes; with
    // one destination, 2 is NEW LOCATION; with two routes, 3 is NEW ROUTE.
    rig.WriteFile("BICYCLES.SP", "Trek\r\nSchwinn Varsity 10sp\r\n");
    rig.WriteFile("sp_start.sp", "Home\r\nOffice\r\n");
    rig.WriteFile("sp_dest.sp", "Lake\r\n");
    rig.WriteFile("sp_via.sp", "Main Road\r\nRiver Trail\r\n");
  }

  // 2 h 7 min; a two-digit month and day with the trailing entries of the
  // destination and route lists; a ride on the "All Bikes" position with a
  // start outside its list; no riding time; miles too wide for their field.
  void WriteMixedDiary() {
    // The fields are month, day, bike, hours, minutes, miles, start, destination and route. The
    // rides are out of date order on purpose for the expected listings, which keep the order of
    // the file: 12/31 stays between 1/5 and 1/20.
    WriteDiary(rig, {{1, 5, 1, 2, 7, 25.4, 1, 1, 1},
                     {12, 31, 2, 1, 30, 30.0, 2, 2, 3},
                     {1, 20, 3, 0, 45, 12.3, 5, 1, 2},
                     {1, 21, 1, 0, 0, 3.0, 1, 1, 1},
                     {1, 22, 2, 1, 0, 99999.0, 1, 1, 1}});
  }

  // GoogleTest builds a new fixture object for each test, so files, scripted keys and recorded
  // jobs do not carry over from one test to the next.
  TestRig rig;
};

TEST_F(TextReportTest, TheWholeYearForAllBikesOnScreenAndOnPaper) {
  WriteLists();
  WriteMixedDiary();
  PickEntry(rig.console, 3);   // All Bikes
  PickEntry(rig.console, 13);  // Year
  // The space answers the prompt of the single listing page, and the p accepts the offer of a hard
  // copy.
  rig.console.Key(' ').Key('p');
  ShowTextReport(rig.ctx);

  const std::string title = "Report for Entire Year for " + kOwner;
  std::vector<CellScreen> pages = ScreensShowing(rig.console, 24, kPagePrompt);
  ASSERT_EQ(pages.size(), 1u);
  // The last three columns are running totals. After the second ride they hold 2:07 + 1:30 = 3.62
  // hours and 55.4 miles, an average of 15.32. The ride without time has no speed of its own, but
  // its 3.0 miles raise the average to 70.7 / 4.37 = 16.19. Numbers too wide for their field are
  // written in full and lengthen the line.
  ExpectListingPage(pages[0], title,
                    {" 1/ 5     25.4     2: 7    12.00      2.12     25.4     12.00",
                     "12/31     30.0     1:30    20.00      3.62     55.4     15.32",
                     " 1/20     12.3     0:45    16.40      4.37     67.7     15.50",
                     " 1/21      3.0     0: 0               4.37     70.7     16.19",
                     " 1/22   99999.0     1: 0 99999.00      5.37 100069.7  18646.53"});

  std::vector<CellScreen> offers = ScreensShowing(rig.console, 11, "Press P to Print Hard Copy");
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_TRUE(CellsAre(offers[0], 26, 11, " Press P to Print Hard Copy ", 15, 4));
  EXPECT_TRUE(CellsAre(offers[0], 20, 12, " (lists all mileages and to-date totals) ", 15, 4));
  // The corner is shading again, so the offer does not stand on top of the framed listing.
  EXPECT_EQ(offers[0].At(1, 1).ch, 177);

  // On paper the total of 100069.7 miles fills the gap before it and touches the hours, and the
  // wide numbers push that ride's names to the right. The bike name is cut to 15 characters, and
  // the start outside its list leaves a blank column.
  std::string expected =
      PrintedOpening(
          "\x1b"
          "E",
          title, false) +
      " 1/ 5  25.4  2: 7  12.00    2.12    25.4    12.00 Home                  Lake         "
      "         Main Road             Trek\r\n"
      "12/31  30.0  1:30  20.00    3.62    55.4    15.32 Office                NEW LOCATION "
      "         NEW ROUTE             Schwinn Varsity\r\n"
      " 1/20  12.3  0:45  16.40    4.37    67.7    15.50                       Lake         "
      "         River Trail           All Bikes\r\n"
      " 1/21   3.0  0: 0           4.37    70.7    16.19 Home                  Lake         "
      "         Main Road             Trek\r\n"
      " 1/22 99999.0  1: 0 99999.00    5.37100069.7 18646.53 Home                  Lake     "
      "             Main Road             Schwinn Varsity\r\n";
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  EXPECT_EQ(rig.printer.jobs[0], expected);
  // The status is asked for once for the whole job.
  EXPECT_EQ(rig.printer.statusQueries, 1);
  EXPECT_TRUE(rig.console.ScriptDone());
}

TEST_F(TextReportTest, PrintedColumnsStandWhereTheHeadingsSayAndNamesArePadded) {
  WriteLists();
  WriteMixedDiary();
  PickEntry(rig.console, 3);
  PickEntry(rig.console, 13);
  rig.console.Key(' ').Key('P');
  ShowTextReport(rig.ctx);
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  std::vector<std::string> lines = JobLines(rig.printer.jobs[0]);
  ASSERT_GE(lines.size(), 8u);
  const std::string& heading = lines[4];
  ASSERT_EQ(heading.size(), 124u);
  // Columns are 1-based: a word ending at column c ends at index c - 1.
  for (auto [word, endColumn] : std::vector<std::pair<std::string, size_t>>{{"Date", 5},
                                                                            {"Mls", 10},
                                                                            {"Hr/Mn", 17},
                                                                            {"Speed", 24},
                                                                            {"Hours", 32},
                                                                            {"Miles", 40},
                                                                            {"Average", 49}})
    EXPECT_EQ(heading.find(word) + word.size(), endColumn) << word;
  // The search begins at index 49, past the last number column, so that a match can come only from
  // the headings of the names. Adding 1 turns the index into a column.
  for (auto [word, column] : std::vector<std::pair<std::string, size_t>>{
           {"From", 54}, {"To ", 79}, {"Via", 102}, {"Bike", 121}})
    EXPECT_EQ(heading.find(word, 49) + 1, column) << word;
  EXPECT_EQ(lines[3].size(), 49u);
  EXPECT_EQ(lines[5], std::string(132, '-'));
  // The ride of 12/31 has names of 20 characters in every column.
  const std::string& full = lines[7];
  // The sum is 49 characters of numbers, three names of 21 with a space before each, a space, and
  // 15 for the bike: 49 + 66 + 1 + 15 = 131. The start name therefore begins at index 50, the
  // destination at 72, the route at 94 and the bike at 116.
  EXPECT_EQ(full.size(), 131u);
  EXPECT_EQ(full.substr(50, 22), "Office                ");
  // The trailing entries of 20 characters, padded to 21.
  EXPECT_EQ(full.substr(72, 21), "NEW LOCATION" + std::string(9, ' '));
  EXPECT_EQ(full.substr(93, 22), " NEW ROUTE" + std::string(12, ' '));
  EXPECT_EQ(full.substr(116), "Schwinn Varsity");
}

TEST_F(TextReportTest, AMonthForOneBike) {
  WriteLists();
  WriteMixedDiary();
  PickEntry(rig.console, 1);  // Trek
  PickEntry(rig.console, 1);  // Jan
  rig.console.Key(' ').Key('n');
  ShowTextReport(rig.ctx);

  // The month entry keeps its space, so two spaces stand before "for".
  const std::string title = "Monthly Report for Month of Jan  for " + kOwner;
  std::vector<CellScreen> pages = ScreensShowing(rig.console, 24, kPagePrompt);
  ASSERT_EQ(pages.size(), 1u);
  // The totals run over the selected rides alone. Schwinn's ride of 1/22 and the ride at the All
  // Bikes position are left out, so the second line has 28.4 miles in 2.12 hours, or 13.42.
  ExpectListingPage(pages[0], title,
                    {" 1/ 5     25.4     2: 7    12.00      2.12     25.4     12.00",
                     " 1/21      3.0     0: 0               2.12     28.4     13.42"});
  EXPECT_TRUE(rig.printer.jobs.empty());
  // Declining the offer must not even ask the printer for its status.
  EXPECT_EQ(rig.printer.statusQueries, 0);
}

TEST_F(TextReportTest, ChoosersArePlacedAndLeaveThePickListSettings) {
  WriteLists();
  WriteMixedDiary();
  // Puts the defaults back first, so that the settings checked at the end are those the report has
  // made.
  rig.ctx.toolkit.pickList = PickListSettings{};
  PickEntry(rig.console, 3);
  PickEntry(rig.console, 13);
  rig.console.Key(' ').Key('x');
  ShowTextReport(rig.ctx);

  const CellScreen& bikeChooser = rig.console.screensAtEvents.at(0);
  EXPECT_TRUE(CellsAre(bikeChooser, 31, 3, "Choose BIKE ridden", 15, 1));
  EXPECT_EQ(bikeChooser.At(30, 9).ch, 218);  // the list's frame
  EXPECT_EQ(bikeChooser.RowText(10, 31, 50), "Trek                ");
  EXPECT_EQ(bikeChooser.RowText(12, 31, 50), "All Bikes           ");
  EXPECT_EQ(bikeChooser.At(2, 2).ch, 177);
  // Picking the third bike accounts for snapshots 0 to 2, so the time chooser first appears at
  // index 3.
  const CellScreen& timeChooser = rig.console.screensAtEvents.at(3);
  EXPECT_TRUE(CellsAre(timeChooser, 29, 5, "Choose time for report", 15, 1));
  EXPECT_EQ(timeChooser.At(36, 9).ch, 218);
  EXPECT_EQ(timeChooser.RowText(10, 37, 56), "Jan                 ");
  EXPECT_EQ(timeChooser.RowText(22, 37, 56), "Year                ");  // 13 rows shown
  // The title of the first chooser must be gone from row 3 before the second one is used.
  EXPECT_EQ(timeChooser.RowText(3).find("Choose BIKE"), std::string::npos);
  EXPECT_EQ(rig.ctx.toolkit.pickList.visibleRows, 13);
  EXPECT_EQ(rig.ctx.toolkit.pickList.left, 36);
  EXPECT_EQ(rig.ctx.toolkit.pickList.top, 9);
}

// Diaries without any list file: the bike chooser is skipped, every ride is
// selected, and every name prints empty, padded to its columns.
struct DiaryCase {
  // The name serves both as the suffix of the test's name and as the text shown on failure, so it
  // has to be unique and made of letters, digits and underscores.
  const char* name;
  std::vector<RideFields> rides;
  std::vector<std::string> screenLines;
  std::vector<std::string> printedNumbers;  // the printed lines up to the names
};

void PrintTo(const DiaryCase& c, std::ostream* os) {
  *os << c.name;
}

class TextReportDiaryTest : public ::testing::TestWithParam<DiaryCase> {};

TEST_P(TextReportDiaryTest, ScreenAndPrintedLines) {
  const DiaryCase& c = GetParam();
  TestRig rig;
  rig.ctx.printerSetup.printerDefined = true;  // with an empty pageCodes
  WriteDiary(rig, c.rides);
  // There is a single pick, because without a bike list the time chooser comes first.
  PickEntry(rig.console, 13);
  rig.console.Key(' ').Key('P');
  ShowTextReport(rig.ctx);

  std::vector<CellScreen> pages = ScreensShowing(rig.console, 24, kPagePrompt);
  ASSERT_EQ(pages.size(), 1u);
  ExpectListingPage(pages[0], "Report for Entire Year for " + kOwner, c.screenLines);
  // The index 28 is column 29, the place where the chooser test finds this title. Seeing it in the
  // very first snapshot shows that the bike chooser was skipped.
  EXPECT_EQ(rig.console.screensAtEvents.at(0).RowText(5).find("Choose time"), 28u);

  std::string expected = PrintedOpening("", "Report for Entire Year for " + kOwner, false);
  // Three empty names padded to 21 characters with their separating spaces,
  // and an empty bike name.
  for (const std::string& numbers : c.printedNumbers)
    expected += numbers + " " + std::string(21, ' ') + " " + std::string(21, ' ') + " " +
                std::string(21, ' ') + " \r\n";
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  EXPECT_EQ(rig.printer.jobs[0], expected);
}

// Miles ridden in no time still count towards later averages. In zero_riding_time the second line
// has 3.0 + 5.0 = 8.0 miles in 20 minutes, or 24.00; in time_adding_up_to_nothing it has 7.0 miles
// in half an hour, or 14.00. In too_wide_for_the_fields the average comes back to an ordinary
// width: 99999.0 / 24.98 hours is 4002.63.
INSTANTIATE_TEST_SUITE_P(
    Diaries, TextReportDiaryTest,
    ::testing::Values(DiaryCase{"two_hours_seven_minutes",
                                {{1, 5, 1, 2, 7, 25.4}},
                                {" 1/ 5     25.4     2: 7    12.00      2.12     25.4     12.00"},
                                {" 1/ 5  25.4  2: 7  12.00    2.12    25.4    12.00"}},
                      // Speed and average stay blank while there is no time to divide by.
                      DiaryCase{"zero_riding_time",
                                {{3, 4, 1, 0, 0, 3.0}, {3, 8, 1, 0, 20, 5.0}},
                                {" 3/ 4      3.0     0: 0               0.00      3.0          ",
                                 " 3/ 8      5.0     0:20    15.00      0.33      8.0     24.00"},
                                {" 3/ 4   3.0  0: 0           0.00     3.0         ",
                                 " 3/ 8   5.0  0:20  15.00    0.33     8.0    24.00"}},
                      // 1 hour and -60 minutes (a file written elsewhere) is no time either.
                      DiaryCase{"time_adding_up_to_nothing",
                                {{5, 1, 1, 1, -60, 4.0}, {5, 2, 1, 0, 30, 3.0}},
                                {" 5/ 1      4.0     1:-60               0.00      4.0          ",
                                 " 5/ 2      3.0     0:30     6.00      0.50      7.0     14.00"},
                                {" 5/ 1   4.0  1:-60           0.00     4.0         ",
                                 " 5/ 2   3.0  0:30   6.00    0.50     7.0    14.00"}},
                      // 1 mile in 8 hours is 0.125 exactly: halves round away from zero.
                      DiaryCase{"halves_round_away_from_zero",
                                {{6, 9, 1, 8, 0, 1.0}},
                                {" 6/ 9      1.0     8: 0     0.13      8.00      1.0      0.13"},
                                {" 6/ 9   1.0  8: 0   0.13    8.00     1.0     0.13"}},
                      // 0.1 mile in 16 minutes is 0.375 mph; the average divides by the
                      // hours kept as a Real48, a shade above 16/60, and falls below the half.
                      DiaryCase{"totals_kept_as_real48",
                                {{10, 10, 1, 0, 16, 0.1}},
                                {"10/10      0.1     0:16     0.38      0.27      0.1      0.37"},
                                {"10/10   0.1  0:16   0.38    0.27     0.1     0.37"}},
                      // 1 mile in 32 minutes is 1.875 mph and 3.5 miles in 20 hours 0.175:
                      // halves exactly, though computed in binary they fall a shade below.
                      // The averages divide by hours kept as a Real48 and are no halves.
                      DiaryCase{"exact_halves_of_inexact_hours",
                                {{1, 23, 1, 0, 32, 1.0}, {2, 29, 1, 20, 0, 3.5}},
                                {" 1/23      1.0     0:32     1.88      0.53      1.0      1.87",
                                 " 2/29      3.5    20: 0     0.18     20.53      4.5      0.22"},
                                {" 1/23   1.0  0:32   1.88    0.53     1.0     1.87",
                                 " 2/29   3.5 20: 0   0.18   20.53     4.5     0.22"}},
                      DiaryCase{"too_wide_for_the_fields",
                                {{1, 22, 2, 1, 0, 99999.0}, {11, 2, 1, 23, 59, 0.0}},
                                {" 1/22   99999.0     1: 0 99999.00      1.00  99999.0  99999.00",
                                 "11/ 2      0.0    23:59     0.00     24.98  99999.0   4002.63"},
                                {" 1/22 99999.0  1: 0 99999.00    1.00 99999.0 99999.00",
                                 "11/ 2   0.0 23:59   0.00   24.98 99999.0  4002.63"}}),
    [](const ::testing::TestParamInfo<DiaryCase>& info) { return std::string(info.param.name); });

// Rides of 10 miles in an hour, on consecutive days from 1 January.
std::vector<RideFields> TenMileRides(int count) {
  std::vector<RideFields> rides;
  // Months are cut to 28 days so that every date exists. Ride 56 (i = 55) falls on 2/28 and ride
  // 57 on 3/1. The month stays within 12 for up to 336 rides.
  for (int i = 0; i < count; ++i) rides.push_back({1 + i / 28, i % 28 + 1, 1, 1, 0, 10.0});
  return rides;
}

TEST(TextReportPagingTest, SixteenRidesFillOneScreenPageWithOnePrompt) {
  TestRig rig;
  WriteDiary(rig, TenMileRides(16));
  PickEntry(rig.console, 13);
  // One space and then x: a full page must not be followed by an empty one, which would take the x
  // as the answer to its own prompt.
  rig.console.Key(' ').Key('x');
  ShowTextReport(rig.ctx);
  std::vector<CellScreen> pages = ScreensShowing(rig.console, 24, kPagePrompt);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].RowText(22, 10, 70),
            " 1/16     10.0     1: 0    10.00     16.00    160.0     10.00");
  EXPECT_EQ(ScreensShowing(rig.console, 11, "Press P to Print").size(), 1u);
  EXPECT_TRUE(rig.console.ScriptDone());
}

TEST(TextReportPagingTest, TheSeventeenthRideOpensASecondScreenPage) {
  TestRig rig;
  WriteDiary(rig, TenMileRides(17));
  PickEntry(rig.console, 13);
  rig.console.Key(' ').Key(' ').Key('x');
  ShowTextReport(rig.ctx);
  std::vector<CellScreen> pages = ScreensShowing(rig.console, 24, kPagePrompt);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].RowText(7, 10, 70),
            " 1/ 1     10.0     1: 0    10.00      1.00     10.0     10.00");
  EXPECT_EQ(pages[0].RowText(22, 10, 70),
            " 1/16     10.0     1: 0    10.00     16.00    160.0     10.00");
  // The totals run on across the page break, 17.00 hours and 170.0 miles, and the helper also
  // checks that the rest of the second page is blank.
  ExpectListingPage(pages[1], "Report for Entire Year for " + kOwner,
                    {" 1/17     10.0     1: 0    10.00     17.00    170.0     10.00"});
  EXPECT_EQ(ScreensShowing(rig.console, 11, "Press P to Print").size(), 1u);
}

TEST(TextReportPagingTest, FiftySixRidesPrintOnOnePage) {
  TestRig rig;
  rig.ctx.printerSetup.printerDefined = true;
  WriteDiary(rig, TenMileRides(56));
  PickEntry(rig.console, 13);
  // 56 rides at 16 to a screen make four pages, so four spaces come before the p.
  rig.console.Keys({' ', ' ', ' ', ' ', 'p'});
  ShowTextReport(rig.ctx);
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  std::vector<std::string> lines = JobLines(rig.printer.jobs[0]);
  // Six opening lines and 56 rides fill the page exactly; no second opening and no form feed may
  // follow.
  ASSERT_EQ(lines.size(), 6u + 56u);
  EXPECT_EQ(rig.printer.jobs[0].find('\x0c'), std::string::npos);
  EXPECT_EQ(lines[0], "");  // the empty pageCodes still takes a line
  EXPECT_EQ(lines.back().substr(0, 49), " 2/28  10.0  1: 0  10.00   56.00   560.0    10.00");
}

TEST(TextReportPagingTest, TheFiftySeventhRideBeginsASecondPrintedPage) {
  TestRig rig;
  rig.ctx.printerSetup.printerDefined = true;
  // No split is needed here, because & is not a hex digit and ends the \x escape.
  rig.ctx.printerSetup.pageCodes = "\x1b&l8D";
  WriteDiary(rig, TenMileRides(57));
  PickEntry(rig.console, 13);
  rig.console.Keys({' ', ' ', ' ', ' ', 'p'});
  ShowTextReport(rig.ctx);
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  const std::string& job = rig.printer.jobs[0];
  const std::string title = "Report for Entire Year for " + kOwner;
  std::string firstPage = PrintedOpening("\x1b&l8D", title, false);
  ASSERT_EQ(job.substr(0, firstPage.size()), firstPage);
  std::vector<std::string> lines = JobLines(job);
  // The first page has 6 + 56 lines, the second an opening of 7 with its form feed and one ride.
  // That puts the last ride of the first page at index 61.
  ASSERT_EQ(lines.size(), 6u + 56u + 7u + 1u);
  EXPECT_EQ(lines[61].substr(0, 49), " 2/28  10.0  1: 0  10.00   56.00   560.0    10.00");
  std::string secondPage = PrintedOpening("\x1b&l8D", title, true);
  // The search starts after the first opening. The codes are sent again at the top of the second
  // page, before the form feed.
  size_t secondAt = job.find(secondPage, firstPage.size());
  ASSERT_NE(secondAt, std::string::npos);
  std::string rest = job.substr(secondAt + secondPage.size());
  EXPECT_EQ(rest.substr(0, 49), " 3/ 1  10.0  1: 0  10.00   57.00   570.0    10.00");
  // No form feed after the last line.
  EXPECT_EQ(rest.substr(rest.size() - 2), "\r\n");
  EXPECT_EQ(std::count(job.begin(), job.end(), '\x0c'), 1);
}

TEST_F(TextReportTest, WithoutAPrinterSetUpPShowsNoPrinterDefinedWithRisingBeeps) {
  // Undoes the set-up made by the fixture, leaving no printer defined.
  rig.ctx.printerSetup = PrinterSetup{};
  WriteDiary(rig, {{1, 5, 1, 2, 7, 25.4}});
  PickEntry(rig.console, 13);
  rig.console.Key(' ').Key('P');
  int64_t before = rig.clock.now;
  ShowTextReport(rig.ctx);
  EXPECT_EQ(rig.clock.now - before, 10 * 40 + 8900);  // the beeps, then 89 pauses of 100 ms

  // No key is scripted for this box, so it is checked on the screen left at the end and not in the
  // snapshots.
  const CellScreen& s = rig.ctx.screen;
  EXPECT_EQ(s.At(20, 10).ch, 218);
  EXPECT_EQ(s.At(60, 14).ch, 217);
  EXPECT_EQ(s.At(20, 10).bg, 4);
  EXPECT_TRUE(CellsAre(s, 30, 11, " No Printer Defined ", 15, 4)) << ScreenDump(s);
  EXPECT_TRUE(CellsAre(s, 30, 12, "   Please refer to  ", 15, 4));
  EXPECT_TRUE(CellsAre(s, 30, 13, "    documentation   ", 15, 4));
  EXPECT_EQ(s.At(1, 1).ch, 177);
  std::vector<test::RecordingSpeaker::Sound> expected;
  // Ten tones rise from 230 to 320 Hz in steps of 10. Each lasts 20 ms and is followed by 20 ms of
  // silence, which accounts for the 10 * 40 ms above.
  for (int k = 1; k <= 10; ++k) {
    expected.push_back({220 + 10 * k, 20});
    expected.push_back({0, 20});
  }
  // Equal lengths are required before the loop, which indexes both lists by the same counter.
  ASSERT_EQ(rig.speaker.sounds.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(rig.speaker.sounds[i].hertz, expected[i].hertz) << i;
    EXPECT_EQ(rig.speaker.sounds[i].ms, expected[i].ms) << i;
  }
  EXPECT_TRUE(rig.printer.jobs.empty());
  EXPECT_EQ(rig.printer.statusQueries, 0);
}

// Looks at the screen left when the report has returned, so it must be called after
// ShowTextReport. The tests that use it script no key for the box, and the report has to come back
// without one.
void ExpectCheckPrinterBoxAndSweep(TestRig& rig) {
  const CellScreen& s = rig.ctx.screen;
  EXPECT_EQ(s.At(20, 10).ch, 218);
  EXPECT_EQ(s.At(60, 14).ch, 217);
  EXPECT_TRUE(CellsAre(s, 33, 12, " Check Printer ", 15, 4)) << ScreenDump(s);
  EXPECT_EQ(s.RowText(11, 21, 59), std::string(39, ' '));
  EXPECT_EQ(s.At(1, 1).ch, 177);  // over the offer screen
  // The expected sweep is twenty tones, from 300 down to 205 Hz in steps of 5.
  std::vector<int> sweep;
  for (int hz = 300; hz >= 205; hz -= 5) sweep.push_back(hz);
  EXPECT_EQ(rig.speaker.Tones(), sweep);
  // front() and back() on an empty list would be undefined, so the helper stops here if nothing
  // was heard.
  ASSERT_FALSE(rig.speaker.sounds.empty());
  EXPECT_EQ(rig.speaker.sounds.front().ms, 10);
  EXPECT_EQ(rig.speaker.sounds.back().hertz, 0);  // silence after the sweep
}

class TextReportStatusTest : public ::testing::TestWithParam<int> {};

TEST_P(TextReportStatusTest, AnyStatusButReadyShowsCheckPrinterAndSendsNothing) {
  TestRig rig;
  rig.ctx.printerSetup.printerDefined = true;
  rig.printer.status = static_cast<uint8_t>(GetParam());
  WriteDiary(rig, {{1, 5, 1, 2, 7, 25.4}});
  PickEntry(rig.console, 13);
  rig.console.Key(' ').Key('p');
  ShowTextReport(rig.ctx);
  ExpectCheckPrinterBoxAndSweep(rig);
  // The status is asked for once and not again after a bad answer. Both the finished jobs and the
  // one in progress must then be empty.
  EXPECT_EQ(rig.printer.statusQueries, 1);
  EXPECT_TRUE(rig.printer.jobs.empty());
  EXPECT_TRUE(rig.printer.current.empty());
}

// Acknowledge also set, busy, out of paper, I/O error, nothing at all.
INSTANTIATE_TEST_SUITE_P(NotReady, TextReportStatusTest, ::testing::Values(208, 16, 176, 152, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Gives names such as Status208, so a failing status can be told from
                           // the test's name.
                           return "Status" + std::to_string(info.param);
                         });

TEST_F(TextReportTest, APrinterThatCannotTakeTheJobShowsCheckPrinterAndTheProgramGoesOn) {
  // The status still reads as ready here, so the failure comes while the job is being written. The
  // report has to drop the started job and show the same box as for a bad status, without letting
  // the error out.
  rig.printer.failWrites = true;
  WriteDiary(rig, {{1, 5, 1, 2, 7, 25.4}, {1, 6, 1, 1, 0, 10.0}});
  PickEntry(rig.console, 13);
  rig.console.Key(' ').Key('p');
  ASSERT_NO_THROW(ShowTextReport(rig.ctx));
  ExpectCheckPrinterBoxAndSweep(rig);
  EXPECT_TRUE(rig.printer.jobs.empty());
  EXPECT_TRUE(rig.printer.current.empty());
  EXPECT_EQ(rig.printer.abandonedJobs, 1);
  EXPECT_TRUE(rig.console.ScriptDone());
}

TEST_F(TextReportTest, AKeyOtherThanPAtTheOfferEndsTheReport) {
  WriteDiary(rig, {{1, 5, 1, 2, 7, 25.4}});
  PickEntry(rig.console, 13);
  rig.console.Key(' ').Key('q');
  ShowTextReport(rig.ctx);
  EXPECT_TRUE(rig.printer.jobs.empty());
  EXPECT_EQ(rig.printer.statusQueries, 0);
  EXPECT_TRUE(rig.speaker.sounds.empty());
  // After q the offer is still the last thing on the screen: the report returns without drawing a
  // box or making a sound.
  EXPECT_TRUE(CellsAre(rig.ctx.screen, 26, 11, " Press P to Print Hard Copy ", 15, 4));
}

TEST_F(TextReportTest, EscapeInEitherChooserEndsTheReportAtOnce) {
  WriteLists();
  rig.WriteFile("RIDEDATA.SP", "unreadable");
  ::chmod(rig.PathOf("RIDEDATA.SP").c_str(), 0000);  // reading it would stop the program
  // The first run has its Escape read at the bike chooser. The second, on the same rig, picks Trek
  // and has Escape read at the time chooser. Neither may open the ride file, so both choices have
  // to come before loading.
  rig.console.Key(keys::kEscape);
  ShowTextReport(rig.ctx);
  EXPECT_EQ(rig.console.screensAtEvents.size(), 1u);

  PickEntry(rig.console, 1);
  rig.console.Key(keys::kEscape);
  ShowTextReport(rig.ctx);
  // Snapshots add up over both runs: one from the first, then one for the pick and one for the
  // Escape.
  EXPECT_EQ(rig.console.screensAtEvents.size(), 3u);
  EXPECT_TRUE(rig.console.ScriptDone());
}

TEST_F(TextReportTest, WithoutARideFileTheReportEndsAfterTheTimeChooser) {
  PickEntry(rig.console, 2);
  int64_t before = rig.clock.now;
  // A missing file differs from an empty one: the report ends silently, with no box and no
  // waiting, and it must not create the file.
  ShowTextReport(rig.ctx);
  EXPECT_EQ(rig.clock.now, before);  // no timed box
  EXPECT_TRUE(rig.console.ScriptDone());
  EXPECT_FALSE(rig.HasFile("RIDEDATA.SP"));
}

// The box exists in two widths with the same rows and text, so the caller gives the left and right
// columns. The cell just left of the frame must be shading, which tells the narrow box from the
// wide one.
void ExpectNoRideDataBox(const CellScreen& s, int left, int right) {
  EXPECT_EQ(s.At(left, 11).ch, 218) << ScreenDump(s);
  EXPECT_EQ(s.At(right, 15).ch, 217);
  EXPECT_EQ(s.At(left - 1, 11).ch, 177);
  EXPECT_TRUE(CellsAre(s, 30, 12, std::string(20, ' '), 15, 4));
  EXPECT_TRUE(CellsAre(s, 30, 13, " No Ride Data Found ", 15, 4));
  EXPECT_TRUE(CellsAre(s, 30, 14, std::string(20, ' '), 15, 4));
}

TEST_F(TextReportTest, AnEmptyRideFileShowsTheNarrowBoxThenTheWideOne) {
  rig.WriteFile("RIDEDATA.SP", "");
  PickEntry(rig.console, 13);
  // Each of the two boxes is ended by a key of its own.
  rig.console.Key('a').Key('b');
  ShowTextReport(rig.ctx);
  size_t n = rig.console.screensAtEvents.size();
  // Guards n - 2, which would wrap round for fewer than two snapshots. Counting from the end skips
  // those taken while the year was picked.
  ASSERT_GE(n, 2u);
  ExpectNoRideDataBox(rig.console.screensAtEvents[n - 2], 25, 55);
  ExpectNoRideDataBox(rig.console.screensAtEvents[n - 1], 20, 60);
  EXPECT_TRUE(ScreensShowing(rig.console, 11, "Press P").empty());
}

TEST_F(TextReportTest, NoMatchingRideShowsTheWideBoxForFourSeconds) {
  WriteDiary(rig, {{1, 5, 1, 2, 7, 25.4}});
  // The file has a ride, but in January, so the selection is empty although the diary is not. In
  // this case the wide box comes alone and closes by itself without a key.
  PickEntry(rig.console, 2);  // February
  int64_t before = rig.clock.now;
  ShowTextReport(rig.ctx);
  ExpectNoRideDataBox(rig.ctx.screen, 20, 60);
  EXPECT_EQ(rig.clock.now - before, 3900);  // 39 pauses of 100 ms
  EXPECT_TRUE(ScreensShowing(rig.console, 11, "Press P").empty());
}

}  // namespace
}  // namespace spokepad
