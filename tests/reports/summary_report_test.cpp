// The summary report: one screen per bike and one for all bikes, with
// figures worked out by hand, and the nine-line printouts.
#include "reports/summary_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_config.h"
#include "platform/runtime_error.h"
#include "reports/report_test_support.h"
#include "rides/ride_file.h"
#include "support/screen_assertions.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::CellsAre;
using test::PickEntry;
using test::ScreenDump;
using test::TestRig;
using test::WriteDiary;

const std::string kOwner(kOwnerName);
const std::string kPrintPrompt = " press P to print, any other key to continue ";
// Both prompts are 45 characters wide, so whichever one is written at column 18 covers columns 18
// to 62 and leaves nothing of the other beside it.
const std::string kNextPrompt = "          press any key to continue          ";

// The division drops the half for odd lengths: "Totals for Trek" has 15 characters, so it starts
// at 40 - 7 = 33 and ends at column 47. An expected text of another length is looked for at
// another column, so the padding in the expected figures matters too.
int CentredColumn(const std::string& text) {
  return 40 - static_cast<int>(text.size()) / 2;
}

// Three bikes. Bianchi has no rides; one ride's bike lies outside the list
// and counts only for all bikes; one ride is in February.
void WriteThreeBikeDiary(const TestRig& rig) {
  rig.WriteFile("BICYCLES.SP", "Trek\r\nCannondale\r\nBianchi\r\n");
  // The fields are month, day, bike position, hours, minutes and miles. With three names in the
  // list, position 4 is All Bikes and the 7 matches no name. The expected figures further down are
  // sums over these five rides, so changing a value here means working them out again.
  WriteDiary(rig, {{1, 3, 1, 1, 15, 20.5},
                   {1, 9, 2, 2, 0, 40.0},
                   {2, 14, 1, 0, 50, 15.2},
                   {1, 17, 1, 1, 5, 18.7},
                   {1, 25, 7, 0, 30, 8.0}});
}

// Checks one screen with figures: two opposite frame corners, one shaded cell just left of the
// box, the heading on row 7, the figures and the print prompt. An ASSERT here leaves this helper
// alone; the calling test carries on after it.
void ExpectFiguresScreen(const CellScreen& s, const std::string& bike,
                         const std::vector<std::string>& figures) {
  EXPECT_EQ(s.At(15, 4).ch, 218) << ScreenDump(s);
  EXPECT_EQ(s.At(65, 20).ch, 217);
  EXPECT_EQ(s.At(14, 4).ch, 177);
  std::string heading = "Totals for " + bike;
  EXPECT_TRUE(CellsAre(s, CentredColumn(heading), 7, heading, 15, 1)) << ScreenDump(s);
  // Stops before the loop indexes a list that has fewer than four lines.
  ASSERT_EQ(figures.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    // The figures stand on every second row: 10, 12, 14 and 16.
    int row = 10 + 2 * static_cast<int>(i);
    EXPECT_TRUE(CellsAre(s, CentredColumn(figures[i]), row, figures[i], 15, 1))
        << "row " << row << "\n"
        << ScreenDump(s);
  }
  EXPECT_TRUE(CellsAre(s, 18, 24, kPrintPrompt, 15, 4));
}

void ExpectNoRidesScreen(const CellScreen& s, const std::string& bike, const std::string& month) {
  std::string first = "No Rides found for " + bike;
  std::string second = "during " + month;
  EXPECT_TRUE(CellsAre(s, CentredColumn(first), 10, first, 15, 1)) << ScreenDump(s);
  EXPECT_TRUE(CellsAre(s, CentredColumn(second), 12, second, 15, 1));
  // Columns 16 to 64 are the 49 cells between the box's sides. Row 14 holds the miles on a screen
  // with figures, so a line left over from the bike shown before would be found here.
  EXPECT_EQ(s.RowText(14, 16, 64), std::string(49, ' '));
  EXPECT_TRUE(CellsAre(s, 18, 24, kNextPrompt, 15, 4));
}

// Builds the nine lines of one printout: the report line, a spacer, the heading, four figures and
// two more spacers. The spacers hold a single space and are not empty lines, which matters because
// the job is compared byte for byte.
std::string Printout(const std::string& month, const std::string& bike,
                     const std::vector<std::string>& figures) {
  std::string bytes =
      "REPORT FOR " + kOwner + " AS OF " + month + "\r\n \r\nTotals for " + bike + "\r\n";
  for (const std::string& line : figures) bytes += line + "\r\n";
  return bytes + " \r\n \r\n";
}

// One month choice with its expected lines. The index is the entry's position in the chooser, 1 to
// 12 for the months and 13 for the year, and the month text is the label that appears in the
// headings and figures. Bianchi has no list because its screen shows no figures.
struct SummaryCase {
  const char* name;
  int monthIndex;
  std::string month;
  std::vector<std::string> trek, cannondale, allBikes;
};

// GoogleTest finds this overload through the type's namespace and uses it to print the parameter
// in failure messages; without it the struct would appear as raw bytes.
void PrintTo(const SummaryCase& c, std::ostream* os) {
  *os << c.name;
}

class SummaryFiguresTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryFiguresTest, ThreeBikesThenAllBikesOnScreenAndOnPaper) {
  const SummaryCase& c = GetParam();
  TestRig rig;
  WriteThreeBikeDiary(rig);
  PickEntry(rig.console, c.monthIndex);
  // Both cases of the letter must print. On Bianchi's screen the P is just a key that moves on, so
  // the job holds three printouts for four keys.
  rig.console.Keys({'P', 'p', 'P', 'P'});  // on every screen, Bianchi's included
  ShowSummaryReport(rig.ctx);

  const std::vector<CellScreen>& screens = rig.console.screensAtEvents;
  // Picking entry n accounts for n snapshots, and the four bike screens follow. January has 1 + 4
  // = 5 with Trek at index 1; the year has 13 + 4 = 17 with Trek at index 13.
  ASSERT_EQ(screens.size(), static_cast<size_t>(c.monthIndex) + 4u);
  size_t first = static_cast<size_t>(c.monthIndex);
  ExpectFiguresScreen(screens[first], "Trek", c.trek);
  ExpectFiguresScreen(screens[first + 1], "Cannondale", c.cannondale);
  ExpectNoRidesScreen(screens[first + 2], "Bianchi", c.month);
  ExpectFiguresScreen(screens[first + 3], "All Bikes", c.allBikes);

  // One job for the run: a block a printout, one after the other in the
  // order of the screens, without page codes or breaks.
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  EXPECT_EQ(rig.printer.jobs[0], Printout(c.month, "Trek", c.trek) +
                                     Printout(c.month, "Cannondale", c.cannondale) +
                                     Printout(c.month, "All Bikes", c.allBikes));
  EXPECT_EQ(rig.printer.statusQueries, 0);
  EXPECT_TRUE(rig.console.ScriptDone());
}

// For January, all bikes rode 20.5 + 40.0 + 18.7 + 8.0 = 87.2 miles in 75 + 120 + 65 + 30 = 290
// minutes, which is 4.83 hours and 18.04 on average. The year adds February's 15.2 miles and 50
// minutes: 102.4 miles in 340 minutes, or 18.07. Each figure is right-aligned in ten columns after
// the label, so lines with "Year" are one character longer than lines with "Jan".
INSTANTIATE_TEST_SUITE_P(
    Months, SummaryFiguresTest,
    ::testing::Values(
        SummaryCase{
            "january",
            1,
            "Jan",
            {"Total Average Speed for Jan     16.80", "Total Hours Ridden for  Jan      2.33",
             "Total Miles Ridden for  Jan      39.2", "Total Rides Made during Jan         2"},
            {"Total Average Speed for Jan     20.00", "Total Hours Ridden for  Jan      2.00",
             "Total Miles Ridden for  Jan      40.0", "Total Rides Made during Jan         1"},
            {"Total Average Speed for Jan     18.04", "Total Hours Ridden for  Jan      4.83",
             "Total Miles Ridden for  Jan      87.2", "Total Rides Made during Jan         4"}},
        SummaryCase{
            "year",
            13,
            "Year",
            {"Total Average Speed for Year     17.18", "Total Hours Ridden for  Year      3.17",
             "Total Miles Ridden for  Year      54.4", "Total Rides Made during Year         3"},
            {"Total Average Speed for Year     20.00", "Total Hours Ridden for  Year      2.00",
             "Total Miles Ridden for  Year      40.0", "Total Rides Made during Year         1"},
            {"Total Average Speed for Year     18.07", "Total Hours Ridden for  Year      5.67",
             "Total Miles Ridden for  Year     102.4", "Total Rides Made during Year         5"}}),
    [](const ::testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

TEST(SummaryReportTest, TheMonthChooserIsPlacedAndEscapeEndsTheReport) {
  TestRig rig;
  WriteThreeBikeDiary(rig);
  rig.console.Key(keys::kEscape);
  ShowSummaryReport(rig.ctx);
  // A single snapshot means that Escape was read at the chooser and that no bike screen waited for
  // a key afterwards.
  ASSERT_EQ(rig.console.screensAtEvents.size(), 1u);
  const CellScreen& s = rig.console.screensAtEvents[0];
  EXPECT_TRUE(CellsAre(s, 22, 4, "Which MONTH would you like to Review?", 14, 1));
  EXPECT_EQ(s.At(36, 8).ch, 218);
  EXPECT_EQ(s.RowText(9, 37, 56), "Jan                 ");
  EXPECT_EQ(s.RowText(21, 37, 56), "Year                ");  // 13 rows shown
  EXPECT_EQ(s.At(1, 1).ch, 177);
  EXPECT_EQ(rig.ctx.toolkit.pickList.visibleRows, 13);
  EXPECT_EQ(rig.ctx.toolkit.pickList.left, 36);
  EXPECT_EQ(rig.ctx.toolkit.pickList.top, 8);
  EXPECT_TRUE(rig.printer.jobs.empty());
}

TEST(SummaryReportTest, WithoutRidesTheRedNoRidesFoundScreenEndsTheReport) {
  // A missing ride file and an empty one must end the same way.
  for (bool emptyFile : {false, true}) {
    TestRig rig;
    rig.WriteFile("BICYCLES.SP", "Trek\r\nCannondale\r\n");
    if (emptyFile) rig.WriteFile("RIDEDATA.SP", "");
    PickEntry(rig.console, 1);
    int64_t before = rig.clock.now;
    ShowSummaryReport(rig.ctx);
    // The box closes by itself after 3900 ms and no key is scripted for it, so it is read from the
    // final screen and not from the snapshots taken at key events.
    const CellScreen& s = rig.ctx.screen;
    EXPECT_EQ(s.At(1, 1).ch, 218);
    EXPECT_EQ(s.At(40, 5).bg, 4);
    EXPECT_TRUE(CellsAre(s, 32, 12, " No Rides Found ", 15, 4)) << ScreenDump(s);
    EXPECT_EQ(rig.clock.now - before, 3900);
    EXPECT_TRUE(rig.console.ScriptDone());
  }
}

TEST(SummaryReportTest, WithoutABikeListOnlyTheAllBikesScreenIsShown) {
  for (bool emptyList : {false, true}) {
    TestRig rig;
    if (emptyList) rig.WriteFile("BICYCLES.SP", "");
    // The rides name bikes 1 and 2 although there are no names. Both count for All Bikes, giving
    // 18.0 miles in 1.5 hours, or 12.00.
    WriteDiary(rig, {{5, 1, 1, 1, 0, 12.0}, {5, 2, 2, 0, 30, 6.0}});
    PickEntry(rig.console, 5);
    rig.console.Key('P');
    ShowSummaryReport(rig.ctx);
    // Five snapshots belong to picking May, and the sixth is the one bike screen.
    ASSERT_EQ(rig.console.screensAtEvents.size(), 6u);
    std::vector<std::string> figures = {
        "Total Average Speed for May     12.00", "Total Hours Ridden for  May      1.50",
        "Total Miles Ridden for  May      18.0", "Total Rides Made during May         2"};
    ExpectFiguresScreen(rig.console.screensAtEvents[5], "All Bikes", figures);
    ASSERT_EQ(rig.printer.jobs.size(), 1u);
    EXPECT_EQ(rig.printer.jobs[0], Printout("May", "All Bikes", figures));
  }
}

TEST(SummaryReportTest, RidesWithoutRidingTimeLeaveTheAverageBlank) {
  TestRig rig;
  // Five miles in no time leave nothing to divide by. The average becomes ten spaces, so the line
  // keeps its length and its centred position, while miles and ride count are still shown.
  WriteDiary(rig, {{4, 1, 1, 0, 0, 5.0}});
  PickEntry(rig.console, 4);
  rig.console.Key('x');
  ShowSummaryReport(rig.ctx);
  ExpectFiguresScreen(
      rig.console.screensAtEvents.back(), "All Bikes",
      {"Total Average Speed for Apr          ", "Total Hours Ridden for  Apr      0.00",
       "Total Miles Ridden for  Apr       5.0", "Total Rides Made during Apr         1"});
}

TEST(SummaryReportTest, ATimeAddingUpToNothingLeavesTheAverageBlank) {
  TestRig rig;
  // One hour and -60 minutes are both nonzero but add up to zero, so the report has to test the
  // summed time; looking at the two fields separately would let a division by zero through.
  WriteDiary(rig, {{4, 1, 1, 1, -60, 5.0}});
  PickEntry(rig.console, 4);
  rig.console.Key('x');
  ShowSummaryReport(rig.ctx);
  ExpectFiguresScreen(
      rig.console.screensAtEvents.back(), "All Bikes",
      {"Total Average Speed for Apr          ", "Total Hours Ridden for  Apr      0.00",
       "Total Miles Ridden for  Apr       5.0", "Total Rides Made during Apr         1"});
}

// A figure too wide for the box (a file written elsewhere) runs over the
// shading on both sides; the next bike's screen must not keep those digits
// beside its own figures.
TEST(SummaryReportTest, AFigureWiderThanTheBoxLeavesNothingOnTheNextScreen) {
  TestRig rig;
  rig.WriteFile("BICYCLES.SP", "Trek\r\nCannondale\r\n");
  // 1.7e38 has 39 digits before the point. The label takes 27 characters and the box is 49 columns
  // wide inside, so the line cannot fit. Cannondale's ordinary ride supplies the screen that
  // follows.
  WriteDiary(rig, {{5, 1, 1, 1, 0, 1.7e38}, {5, 2, 2, 1, 0, 12.0}});
  PickEntry(rig.console, 5);
  rig.console.Key('x');
  rig.console.Key('x');
  rig.console.Key('x');
  ShowSummaryReport(rig.ctx);
  const CellScreen* trek = nullptr;
  const CellScreen* cannondale = nullptr;
  // The screens are found by their heading, so the test does not depend on how many snapshots the
  // chooser took. The pointers stay valid because nothing is added to the vector afterwards.
  for (const CellScreen& s : rig.console.screensAtEvents) {
    if (s.RowText(7, 15, 65).find("Totals for Trek") != std::string::npos) trek = &s;
    if (s.RowText(7, 15, 65).find("Totals for Cannondale") != std::string::npos) cannondale = &s;
  }
  ASSERT_NE(trek, nullptr);
  ASSERT_NE(cannondale, nullptr);
  // Looks for any cell around the box that is not shading. The rows stop at 23 because row 24
  // holds the prompt.
  auto shadeOutsideTheBox = [](const CellScreen& s) {
    for (int row = 1; row <= 23; ++row) {
      for (int column = 1; column <= 80; ++column) {
        bool inBox = column >= 15 && column <= 65 && row >= 4 && row <= 20;
        if (!inBox && s.At(column, row).ch != 177) return false;
      }
    }
    return true;
  };
  // Trek's screen must really have spilled over the shading; otherwise the check on Cannondale's
  // screen would prove nothing.
  ASSERT_FALSE(shadeOutsideTheBox(*trek)) << ScreenDump(*trek);
  EXPECT_TRUE(shadeOutsideTheBox(*cannondale)) << ScreenDump(*cannondale);
}

TEST(SummaryReportTest, PrintsWithoutAskingForTheSetUpOrTheStatus) {
  TestRig rig;
  rig.ctx.printerSetup = PrinterSetup{};
  // The literal is split because a \x escape takes in every hex digit that follows, and E is one.
  rig.ctx.printerSetup.pageCodes =
      "\x1b"
      "E";  // never sent by this report
  // The text report answers this status with Check Printer. Here the job must go out all the same,
  // since the status is not asked for.
  rig.printer.status = 0;
  WriteDiary(rig, {{5, 1, 1, 1, 0, 12.0}});
  PickEntry(rig.console, 5);
  rig.console.Key('p');
  ShowSummaryReport(rig.ctx);
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  EXPECT_EQ(rig.printer.jobs[0].find('\x1b'), std::string::npos);
  EXPECT_EQ(rig.printer.statusQueries, 0);
}

TEST(SummaryReportTest, APrinterThatFailsShowsCheckPrinterOnceAndNothingMoreIsPrinted) {
  TestRig rig;
  WriteThreeBikeDiary(rig);
  rig.printer.failWrites = true;
  PickEntry(rig.console, 1);
  rig.console.Key('P');  // Trek: the printout fails
  rig.console.Key('z');  // ends the Check Printer wait
  rig.printer.failWrites = true;
  // From this point the printer accepts writes again, so an empty job list at the end shows that
  // the report itself stopped printing after the first failure.
  rig.console.Then([&] { rig.printer.failWrites = false; }).Key('P');  // Cannondale
  rig.console.Key('P').Key('P');                                       // Bianchi, All Bikes
  ASSERT_NO_THROW(ShowSummaryReport(rig.ctx));

  const std::vector<CellScreen>& screens = rig.console.screensAtEvents;
  // One snapshot for the chooser, one for Trek, one for the Check Printer box and three for the
  // remaining bike screens.
  ASSERT_EQ(screens.size(), 6u);
  const CellScreen& box = screens[2];
  EXPECT_TRUE(CellsAre(box, 33, 12, " Check Printer ", 15, 4)) << ScreenDump(box);
  EXPECT_EQ(box.At(20, 10).ch, 218);
  EXPECT_EQ(box.At(60, 14).ch, 217);
  EXPECT_EQ(box.RowText(7, 30, 50), "   Totals for Trek   ");  // over the bike's screen
  std::vector<int> sweep;
  // Twenty falling tones from 300 to 205 Hz. A second Check Printer box would add another sweep
  // and make the lists differ.
  for (int hz = 300; hz >= 205; hz -= 5) sweep.push_back(hz);
  EXPECT_EQ(rig.speaker.Tones(), sweep);  // once only
  // The next screens are whole again and the rest of the run prints nothing,
  // although the printer would take jobs by then.
  ExpectFiguresScreen(
      screens[3], "Cannondale",
      {"Total Average Speed for Jan     20.00", "Total Hours Ridden for  Jan      2.00",
       "Total Miles Ridden for  Jan      40.0", "Total Rides Made during Jan         1"});
  EXPECT_TRUE(rig.printer.jobs.empty());
  EXPECT_TRUE(rig.printer.current.empty());
  EXPECT_TRUE(rig.console.ScriptDone());
}

}  // namespace
}  // namespace spokepad

namespace spokepad {
namespace {

// The commands total every bike in one pass; each bike's figures must be
// those of its own pass, positions outside the list counting under All Bikes
// only.
TEST(SummaryTotalsOfEveryBike, GiveWhatEachBikesOwnPassGives) {
  RideTable rides;
  // Positions 1 to 3 have names, 4 is the place of All Bikes itself, and 0, -1 and 99 lie outside
  // the list. A ride at position 4 must not be counted twice under All Bikes.
  const int bikes[] = {1, 2, 3, 0, -1, 4, 99, 2, 1, 3};
  for (int i = 0; i < 200; ++i) {
    RideRecord r;
    r.month = static_cast<int16_t>(1 + i % 12);
    r.day = static_cast<int16_t>(1 + i % 28);
    r.bike = static_cast<int16_t>(bikes[i % 10]);
    r.hours = static_cast<int16_t>(i % 4);
    r.minutes = static_cast<int16_t>((i * 7) % 60);
    r.miles = Real48::FromDouble((i * 37 % 999) / 10.0L);
    rides.slots.push_back(r);
  }
  const int allBikesIndex = 4;  // three names, then All Bikes
  // Months 1 and 7 fall on even values of i, where the bikes are 1, 3, -1, 99 and 1, so bike 2 has
  // no rides in them and its empty totals are compared too. Month 13 takes all 200 rides.
  for (int month : {1, 7, 13}) {
    const std::vector<RunningTotals> totals = SummaryTotalsOfEveryBike(rides, allBikesIndex, month);
    ASSERT_EQ(totals.size(), 4u);
    for (int bike = 1; bike <= allBikesIndex; ++bike) {
      // The totals are indexed from 0 and the bikes from 1. "Jul" is just the label in the lines;
      // the rides are selected by the month number.
      EXPECT_EQ(SummaryFigureLines(totals[static_cast<size_t>(bike - 1)], "Jul"),
                SummaryFigureLines(rides, bike, allBikesIndex, month, "Jul"))
          << "bike " << bike << " month " << month;
    }
  }
}

// The commands sum the file's bytes without a table: the same figures, to
// the last digit, as the table gives, and a short last record stops them as
// it stops loading.
TEST(SummaryTotalsOfEveryBike, FromTheFilesBytesGiveWhatTheTableGives) {
  RideTable rides;
  for (int i = 0; i < 3000; ++i) {
    RideRecord r;
    r.month = static_cast<int16_t>(1 + i % 12);
    r.day = static_cast<int16_t>(1 + i % 28);
    // Gives positions -1 to 5. With an All Bikes index of 5, these cover four listed bikes, All
    // Bikes itself and two positions below the list.
    r.bike = static_cast<int16_t>(i % 7 - 1);
    r.hours = static_cast<int16_t>(i % 30);  // past a day too, and -1 minutes below
    r.minutes = static_cast<int16_t>((i * 13) % 61 - 1);
    r.start = static_cast<int16_t>(i % 5);
    r.miles = Real48::FromDouble((i * 7919 % 999999) / 10.0L);
    rides.slots.push_back(r);
  }
  const std::string bytes = EncodeRideFile(rides);
  for (int month : {2, 13}) {
    const std::vector<RunningTotals> fromTable = SummaryTotalsOfEveryBike(rides, 5, month);
    const std::vector<RunningTotals> fromBytes = SummaryTotalsOfEveryBike(bytes, 5, month);
    ASSERT_EQ(fromBytes.size(), fromTable.size());
    for (size_t bike = 0; bike < fromTable.size(); ++bike) {
      EXPECT_EQ(fromBytes[bike].ridesCounted, fromTable[bike].ridesCounted);
      // The comparison is exact, so both ways must add the rides in the same order and with the
      // same rounding; a tolerance would hide a difference in the last digit.
      EXPECT_EQ(fromBytes[bike].TotalHours(), fromTable[bike].TotalHours()) << bike;
      EXPECT_EQ(fromBytes[bike].TotalMiles(), fromTable[bike].TotalMiles()) << bike;
    }
  }
  // No bytes at all is a valid file without rides and gives zero totals, not an error. The last
  // element is All Bikes.
  EXPECT_EQ(SummaryTotalsOfEveryBike(std::string_view(), 5, 13).back().ridesCounted, 0);
  for (size_t cut : {size_t{1}, size_t{21}}) {
    // Catching the error by hand lets the test check its code as well as its type. Both cuts end
    // inside the last record.
    try {
      SummaryTotalsOfEveryBike(std::string_view(bytes).substr(0, bytes.size() - cut), 5, 13);
      ADD_FAILURE() << "a short last record was summed";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), rte::kDiskRead);
    }
  }
}

}  // namespace
}  // namespace spokepad
