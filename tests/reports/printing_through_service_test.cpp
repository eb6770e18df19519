// The reports printing through the real print service: a scheduler of the
// test's own with a raw queue, whose received bytes are compared with what
// the reports send; and what the reports do when no service is there.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "build_config.h"
#include "linux/cups_printer.h"
#include "reports/report_test_support.h"
#include "reports/summary_report.h"
#include "reports/text_report.h"
#include "support/cups_scheduler.h"
#include "support/screen_assertions.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::CellsAre;
using test::CupsScheduler;
using test::PickEntry;
using test::RideFields;
using test::ScreenDump;
using test::TestRig;
using test::WriteDiary;

const std::string kOwner(kOwnerName);

// The rig's devices with the print service as the printer.
struct ServiceRig {
  TestRig rig;
  CupsPrinter printer;
  Context ctx{Devices{rig.console, rig.clock, rig.speaker, printer, rig.display}, rig.folder};
};

class PrintingThroughServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::optional<std::string> why = CupsScheduler::WhyUnavailable())
      GTEST_SKIP() << "no print scheduler to start: " << *why;
    scheduler.emplace();
    s.ctx.printerSetup.printerDefined = true;
    s.ctx.printerSetup.pageCodes =
        "\x1b"
        "E\x1b(s0p16.67H";
  }

  std::optional<CupsScheduler> scheduler;
  ServiceRig s;
};

TEST_F(PrintingThroughServiceTest, TheTextReportReachesTheQueueByteForByte) {
  s.rig.WriteFile("BICYCLES.SP", "Trek\r\n");
  s.rig.WriteFile("sp_start.sp", "Home\r\n");
  s.rig.WriteFile("sp_dest.sp", "Lake\r\n");
  s.rig.WriteFile("sp_via.sp", "Main Road\r\n");
  WriteDiary(s.rig, {{1, 5, 1, 2, 7, 25.4, 1, 1, 1}, {12, 31, 2, 1, 30, 30.0, 2, 2, 2}});
  PickEntry(s.rig.console, 2);   // All Bikes
  PickEntry(s.rig.console, 13);  // Year
  s.rig.console.Key(' ').Key('P');
  ShowTextReport(s.ctx);
  ASSERT_TRUE(scheduler->WaitForJobsDone()) << s.printer.lastProblem();

  std::string expected =
      "\x1b"
      "E\x1b(s0p16.67H\r\n" +
      std::string(31, ' ') + "Report for Entire Year for " + kOwner +
      "\r\n"
      "\r\n"
      "                    Ride   Total   Total   Total \r\n"
      " Date  Mls  Hr/Mn  Speed   Hours   Miles  Average    From                     To"
      "                     Via                Bike\r\n" +
      std::string(132, '-') +
      "\r\n"
      " 1/ 5  25.4  2: 7  12.00    2.12    25.4    12.00 Home                  Lake         "
      "         Main Road             Trek\r\n"
      "12/31  30.0  1:30  20.00    3.62    55.4    15.32 NEW LOCATION          NEW LOCATION "
      "         NEW ROUTE             All Bikes\r\n";
  EXPECT_EQ(scheduler->PrintedBytes(), expected);
  EXPECT_EQ(s.ctx.screen.RowText(12).find("Check Printer"), std::string::npos);
}

std::vector<RideFields> TenMileRides(int count) {
  std::vector<RideFields> rides;
  for (int i = 0; i < count; ++i) rides.push_back({1 + i / 28, i % 28 + 1, 1, 1, 0, 10.0});
  return rides;
}

TEST_F(PrintingThroughServiceTest, TwoPrintedPagesPassWithTheirFormFeedUnchanged) {
  WriteDiary(s.rig, TenMileRides(57));
  PickEntry(s.rig.console, 13);
  s.rig.console.Keys({' ', ' ', ' ', ' ', 'p'});
  ShowTextReport(s.ctx);
  ASSERT_TRUE(scheduler->WaitForJobsDone()) << s.printer.lastProblem();

  // The same run with the recording printer gives the bytes sent.
  TestRig recorded;
  recorded.ctx.printerSetup = s.ctx.printerSetup;
  WriteDiary(recorded, TenMileRides(57));
  PickEntry(recorded.console, 13);
  recorded.console.Keys({' ', ' ', ' ', ' ', 'p'});
  ShowTextReport(recorded.ctx);
  ASSERT_EQ(recorded.printer.jobs.size(), 1u);

  std::string printed = scheduler->PrintedBytes();
  EXPECT_EQ(printed, recorded.printer.jobs[0]);
  EXPECT_NE(printed.find("\r\n\x0c\r\n"), std::string::npos);
}

TEST_F(PrintingThroughServiceTest, SummaryPrintoutsFollowOneAnotherOnTheQueue) {
  s.rig.WriteFile("BICYCLES.SP", "Trek\r\n");
  WriteDiary(s.rig, {{5, 1, 1, 1, 0, 12.0}});
  PickEntry(s.rig.console, 5);
  s.rig.console.Key('P').Key('P');
  ShowSummaryReport(s.ctx);
  ASSERT_TRUE(scheduler->WaitForJobsDone()) << s.printer.lastProblem();
  std::string figures =
      "Total Average Speed for May     12.00\r\n"
      "Total Hours Ridden for  May      1.00\r\n"
      "Total Miles Ridden for  May      12.0\r\n"
      "Total Rides Made during May         1\r\n"
      " \r\n \r\n";
  std::string heading = "REPORT FOR " + kOwner + " AS OF May\r\n \r\n";
  EXPECT_EQ(scheduler->PrintedBytes(), heading + "Totals for Trek\r\n" + figures + heading +
                                           "Totals for All Bikes\r\n" + figures);
}

TEST_F(PrintingThroughServiceTest, APausedQueueGetsTheCheckPrinterBoxAndNoJob) {
  scheduler->PauseQueue();
  WriteDiary(s.rig, {{1, 5, 1, 2, 7, 25.4}});
  PickEntry(s.rig.console, 13);
  s.rig.console.Key(' ').Key('P');
  ShowTextReport(s.ctx);
  EXPECT_TRUE(CellsAre(s.ctx.screen, 33, 12, " Check Printer ", 15, 4)) << ScreenDump(s.ctx.screen);
  EXPECT_EQ(s.printer.lastJobId(), 0);
  ASSERT_TRUE(scheduler->WaitForJobsDone());
  EXPECT_EQ(scheduler->PrintedBytes(), "");
}

// No scheduler at all: the client library is pointed at a socket nobody
// listens on.
class PrintingWithoutServiceTest : public ::testing::Test {
 protected:
  ServiceRig s;
  test::PrintClientEnvironment environment{(s.rig.dir.path() / "nobody.sock").string(),
                                           s.rig.dir.path()};
};

TEST_F(PrintingWithoutServiceTest, TheTextReportSaysCheckPrinter) {
  s.ctx.printerSetup.printerDefined = true;
  WriteDiary(s.rig, {{1, 5, 1, 2, 7, 25.4}});
  PickEntry(s.rig.console, 13);
  s.rig.console.Key(' ').Key('P');
  ASSERT_NO_THROW(ShowTextReport(s.ctx));
  EXPECT_TRUE(CellsAre(s.ctx.screen, 33, 12, " Check Printer ", 15, 4)) << ScreenDump(s.ctx.screen);
}

TEST_F(PrintingWithoutServiceTest, TheSummaryReportSaysCheckPrinterAndGoesOn) {
  s.rig.WriteFile("BICYCLES.SP", "Trek\r\n");
  WriteDiary(s.rig, {{5, 1, 1, 1, 0, 12.0}});
  PickEntry(s.rig.console, 5);
  s.rig.console.Key('P').Key(' ').Key('P');  // Trek, the box's wait, All Bikes
  ASSERT_NO_THROW(ShowSummaryReport(s.ctx));
  const std::vector<CellScreen>& screens = s.rig.console.screensAtEvents;
  ASSERT_EQ(screens.size(), 8u);
  EXPECT_TRUE(CellsAre(screens[6], 33, 12, " Check Printer ", 15, 4)) << ScreenDump(screens[6]);
  EXPECT_TRUE(CellsAre(screens[7], 30, 7, "Totals for All Bikes", 15, 1)) << ScreenDump(screens[7]);
  EXPECT_TRUE(s.rig.console.ScriptDone());
}

}  // namespace
}  // namespace spokepad
