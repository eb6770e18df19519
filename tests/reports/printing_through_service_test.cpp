// The reports printing through the real print service: a scheduler of the
// test's own with a raw queue, whose received bytes are compared with what
// the reports send; and what the reports do when no service is there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "build_config.h"
#include "linux/cups_printer.h"
#include "linux/report_pdf.h"
#include "reports/report_test_support.h"
#include "reports/summary_report.h"
#include "reports/text_report.h"
#include "support/cups_scheduler.h"
#include "support/pdf_text.h"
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

// Runs the text and summary reports against print queues that the tests set up themselves, then
// checks the bytes the queue received or the box left on the screen. The order is the same
// throughout: prepare the queue and the rider's files, script the keys, run the report, which
// takes those keys as it goes, and only then look at the result. Where a job is expected, its
// printing must be waited for before the bytes are read. Two further fixtures cover a client with
// no service to reach, and a queue whose driver turns the text into a PDF.
const std::string kOwner(kOwnerName);

// The rig's devices with the print service as the printer.
struct ServiceRig {
  TestRig rig;
  CupsPrinter printer;
  // Declared last because members are initialised in order of declaration, and this one is built
  // from the rig's devices and the printer. The rig has a context of its own with the recording
  // printer, so reports meant for the service must be given this one.
  Context ctx{Devices{rig.console, rig.clock, rig.speaker, printer, rig.display}, rig.folder};
};

class PrintingThroughServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp with `scheduler` still empty, and the test body is then not run,
    // so the tests may use it without asking.
    if (std::optional<std::string> why = CupsScheduler::WhyUnavailable())
      GTEST_SKIP() << "no print scheduler to start: " << *why;
    scheduler.emplace();
    s.ctx.printerSetup.printerDefined = true;
    // The literal is split after the escape because E is a hexadecimal digit: written together,
    // "\x1bE" would be read as one longer escape.
    s.ctx.printerSetup.pageCodes =
        "\x1b"
        "E\x1b(s0p16.67H";
  }

  // Optional so that it is made only after the check in SetUp, and so that a test can replace it
  // between cases.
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
  // The queue works in the background after the report has returned, so the bytes are complete
  // only once its jobs are done.
  ASSERT_TRUE(scheduler->WaitForJobsDone()) << s.printer.lastProblem();

  // The first ride is 2:07, or 2.1167 hours, and 25.4 miles over that is 12.00. With 1:30 more the
  // hours come to 3.6167, printed as 3.62, and 55.4 miles over the unrounded hours give the 15.32
  // average.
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

// One-hour rides in date order, 28 to a month so that each day exists: ride 27 falls on 1/28, ride
// 28 on 2/1, ride 56 on 3/1. More than 336 rides would run past month 12.
std::vector<RideFields> TenMileRides(int count) {
  std::vector<RideFields> rides;
  for (int i = 0; i < count; ++i) rides.push_back({1 + i / 28, i % 28 + 1, 1, 1, 0, 10.0});
  return rides;
}

TEST_F(PrintingThroughServiceTest, TwoPrintedPagesPassWithTheirFormFeedUnchanged) {
  WriteDiary(s.rig, TenMileRides(57));
  // Without a BICYCLES.SP the only pick is from the month list, so no bike entry is scripted
  // first.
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
  // Needed beside the comparison above, which would also hold if both runs had lost their page
  // break.
  EXPECT_NE(printed.find("\r\n\x0c\r\n"), std::string::npos);
}

TEST_F(PrintingThroughServiceTest, SummaryPrintoutsFollowOneAnotherOnTheQueue) {
  s.rig.WriteFile("BICYCLES.SP", "Trek\r\n");
  WriteDiary(s.rig, {{5, 1, 1, 1, 0, 12.0}});
  PickEntry(s.rig.console, 5);
  s.rig.console.Key('P').Key('P');
  ShowSummaryReport(s.ctx);
  ASSERT_TRUE(scheduler->WaitForJobsDone()) << s.printer.lastProblem();
  // Both printouts share these figures, since the diary's one ride is on the Trek: 12 miles in one
  // hour.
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

TEST_F(PrintingThroughServiceTest, AThreeBikeSummaryArrivesAsOneJobInTheOrderOfTheScreens) {
  s.rig.WriteFile("BICYCLES.SP", "Trek\r\nCannondale\r\nBianchi\r\n");
  WriteDiary(s.rig, {{5, 1, 1, 1, 0, 12.0}, {5, 2, 2, 2, 0, 30.0}, {5, 3, 3, 1, 0, 9.5}});
  PickEntry(s.rig.console, 5);
  // One key for each of the three bikes and one for All Bikes; either case of the letter prints.
  s.rig.console.Keys({'P', 'p', 'P', 'P'});
  ShowSummaryReport(s.ctx);
  ASSERT_TRUE(scheduler->WaitForJobsDone()) << s.printer.lastProblem();
  EXPECT_EQ(scheduler->JobCount(), 1);
  const std::string printed = scheduler->PrintedBytes();
  // Each search starts where the last name was found, so a name that is present but out of order
  // fails too.
  size_t at = 0;
  for (const char* bike : {"Trek", "Cannondale", "Bianchi", "All Bikes"}) {
    const size_t found = printed.find(std::string("Totals for ") + bike + "\r\n", at);
    ASSERT_NE(found, std::string::npos) << bike << " after byte " << at << ":\n" << printed;
    at = found;
  }
  // SetUp did set page codes, so this shows that the summary leaves them out, not that there were
  // none.
  EXPECT_EQ(printed.find('\x1b'), std::string::npos) << "no printer codes in the summary";
  EXPECT_EQ(printed.find('\x0c'), std::string::npos) << "no page breaks in the summary";
}

struct NotReadyCase {
  const char* name;
  // A member function without arguments, called on the case's new scheduler before the report
  // runs.
  void (CupsScheduler::*administer)() const;
  const char* reason;
};

TEST_F(PrintingThroughServiceTest, CheckPrinterGivesTheReasonOfAQueueThatCannotPrint) {
  const NotReadyCase cases[] = {
      {"paused", &CupsScheduler::PauseQueue, "The printer is paused"},
      {"rejecting", &CupsScheduler::RejectJobs, "The printer is not accepting jobs"},
      {"no default", &CupsScheduler::RemoveDefault, "No default printer is set"},
  };
  for (const NotReadyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new scheduler, as a paused or rejecting queue, or a removed default, would
    // otherwise carry over into the next.
    scheduler.reset();
    scheduler.emplace();
    ((*scheduler).*c.administer)();
    // A rig for each case keeps keys and screens apart. SetUp prepared only the fixture's own rig,
    // so the printer has to be defined again here.
    ServiceRig r;
    r.ctx.printerSetup.printerDefined = true;
    WriteDiary(r.rig, {{1, 5, 1, 2, 7, 25.4}});
    PickEntry(r.rig.console, 13);
    r.rig.console.Key(' ').Key('P');
    ShowTextReport(r.ctx);
    EXPECT_TRUE(CellsAre(r.ctx.screen, 33, 12, " Check Printer ", 15, 4))
        << ScreenDump(r.ctx.screen);
    const std::string reason(c.reason);
    // Centred on column 40: "The printer is paused" has 21 characters, so it starts at 40 - 10 =
    // 30 and ends at 50.
    const int column = 40 - static_cast<int>(reason.size()) / 2;
    EXPECT_TRUE(CellsAre(r.ctx.screen, column, 13, reason, 15, 4)) << ScreenDump(r.ctx.screen);
    EXPECT_EQ(r.ctx.screen.At(60, 13).ch, 179) << "the frame stays whole";
  }
}

struct StateMessageCase {
  const char* name;
  void (CupsScheduler::*administer)(const std::string&) const;
  // What the queue is told to say; `line` is what the box must make of it.
  const char* message;
  const char* line;
};

// The Check Printer box with `line` centred below its title, inside a whole
// frame, and the box otherwise as it always was.
void ExpectCheckPrinterBoxSaying(const CellScreen& screen, const std::string& line) {
  EXPECT_TRUE(CellsAre(screen, 33, 12, " Check Printer ", 15, 4)) << ScreenDump(screen);
  const int column = 40 - static_cast<int>(line.size()) / 2;
  EXPECT_TRUE(CellsAre(screen, column, 13, line, 15, 4)) << ScreenDump(screen);
  // The sides stand at columns 20 and 60, which leaves 39 columns between them. A line too long
  // for that would overwrite one of these cells.
  EXPECT_EQ(screen.At(20, 13).ch, 179) << "the frame stays whole";
  EXPECT_EQ(screen.At(60, 13).ch, 179) << "the frame stays whole";
  EXPECT_EQ(screen.At(40, 11).ch, ' ') << "the row above the title stays empty";
}

TEST_F(PrintingThroughServiceTest, CheckPrinterGivesThePrintersOwnMessageWithinTheFrame) {
  // The opening words shorten when the message needs the room: "The printer is paused: Out of
  // paper" fits with 35 characters, while the full rejecting sentence with its message would take
  // 55 and becomes "Rejecting jobs".
  const StateMessageCase cases[] = {
      {"stopped", &CupsScheduler::PauseQueueSaying, "Out of paper",
       "The printer is paused: Out of paper"},
      {"rejecting", &CupsScheduler::RejectJobsSaying, "Closed for the night",
       "Rejecting jobs: Closed for the night"},
      // Longer than the box: cut at its inside, the frame untouched.
      {"long", &CupsScheduler::PauseQueueSaying, "Paper jam in tray 2, open the front cover",
       "Paused: Paper jam in tray 2, open the"},
  };
  for (const StateMessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    scheduler.reset();
    scheduler.emplace();
    ((*scheduler).*c.administer)(c.message);
    ServiceRig r;
    r.ctx.printerSetup.printerDefined = true;
    WriteDiary(r.rig, {{1, 5, 1, 2, 7, 25.4}});
    PickEntry(r.rig.console, 13);
    r.rig.console.Key(' ').Key('P');
    ShowTextReport(r.ctx);
    ExpectCheckPrinterBoxSaying(r.ctx.screen, c.line);
  }
}

TEST_F(PrintingThroughServiceTest, APausedQueueGetsTheCheckPrinterBoxAndNoJob) {
  scheduler->PauseQueue();
  WriteDiary(s.rig, {{1, 5, 1, 2, 7, 25.4}});
  PickEntry(s.rig.console, 13);
  s.rig.console.Key(' ').Key('P');
  ShowTextReport(s.ctx);
  EXPECT_TRUE(CellsAre(s.ctx.screen, 33, 12, " Check Printer ", 15, 4)) << ScreenDump(s.ctx.screen);
  // The id stays 0 when no job was created, so the pause was noticed before anything was sent.
  EXPECT_EQ(s.printer.lastJobId(), 0);
  ASSERT_TRUE(scheduler->WaitForJobsDone());
  EXPECT_EQ(scheduler->PrintedBytes(), "");
}

// No scheduler at all: the client library is pointed at a socket nobody
// listens on.
class PrintingWithoutServiceTest : public ::testing::Test {
 protected:
  ServiceRig s;
  // Must follow `s`, whose folder gives the socket path. Being destroyed first, it also ends while
  // that folder still exists.
  test::PrintClientEnvironment environment{(s.rig.dir.path() / "nobody.sock").string(),
                                           s.rig.dir.path()};
};

TEST_F(PrintingWithoutServiceTest, TheTextReportSaysCheckPrinter) {
  s.ctx.printerSetup.printerDefined = true;
  WriteDiary(s.rig, {{1, 5, 1, 2, 7, 25.4}});
  PickEntry(s.rig.console, 13);
  s.rig.console.Key(' ').Key('P');
  // A missing service has to end in a message on the screen, not in an exception that leaves the
  // report.
  ASSERT_NO_THROW(ShowTextReport(s.ctx));
  EXPECT_TRUE(CellsAre(s.ctx.screen, 33, 12, " Check Printer ", 15, 4)) << ScreenDump(s.ctx.screen);
  EXPECT_NE(s.ctx.screen.RowText(13).find("The print service is not running"), std::string::npos)
      << ScreenDump(s.ctx.screen);
}

TEST_F(PrintingWithoutServiceTest, TheSummaryReportSaysCheckPrinterAndGoesOn) {
  s.rig.WriteFile("BICYCLES.SP", "Trek\r\n");
  WriteDiary(s.rig, {{5, 1, 1, 1, 0, 12.0}});
  PickEntry(s.rig.console, 5);
  // Trek, All Bikes, then the box's wait: the run's one job is sent, and
  // found undeliverable, once the rider has seen every bike.
  s.rig.console.Key('P').Key('P').Key(' ');
  ASSERT_NO_THROW(ShowSummaryReport(s.ctx));
  const std::vector<CellScreen>& screens = s.rig.console.screensAtEvents;
  // One screen for each key: four downs and Enter for May, two P's, and the key that closes the
  // box. Index 6 is therefore All Bikes and index 7 the box.
  ASSERT_EQ(screens.size(), 8u);
  EXPECT_TRUE(CellsAre(screens[6], 30, 7, "Totals for All Bikes", 15, 1)) << ScreenDump(screens[6]);
  EXPECT_TRUE(CellsAre(screens[7], 33, 12, " Check Printer ", 15, 4)) << ScreenDump(screens[7]);
  EXPECT_TRUE(s.rig.console.ScriptDone());
}

}  // namespace
}  // namespace spokepad

namespace spokepad {
namespace {

// A queue with a driver (the PDF printer of cups-filters): the report goes
// as text through the service's filters and comes out a PDF.
class PrintingToDriverQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Asked for this kind of queue, as it needs the PDF driver besides the scheduler.
    if (std::optional<std::string> why =
            test::CupsScheduler::WhyUnavailable(test::CupsScheduler::Queue::PdfDriver))
      GTEST_SKIP() << "no PDF printer queue to set up: " << *why;
    scheduler.emplace(test::CupsScheduler::Queue::PdfDriver);
    s.ctx.printerSetup.printerDefined = true;
    s.ctx.printerSetup.pageCodes =
        "\x1b"
        "E\x1b(s0p16.67H";
  }

  std::optional<test::CupsScheduler> scheduler;
  ServiceRig s;
};

// The lines of a job as the recording printer took it, page by page, with
// the page codes and the form feeds' own lines left out, in the same form.
std::vector<std::vector<std::string>> JobPages(const std::string& job, const std::string& codes) {
  std::vector<std::vector<std::string>> pages(1);
  size_t at = 0;
  while (at < job.size()) {
    size_t end = job.find("\r\n", at);
    // A last line without its line end runs to the end of the job; `at` then lies past the end and
    // the loop stops.
    if (end == std::string::npos) end = job.size();
    std::string line = job.substr(at, end - at);
    at = end + 2;
    // Codes must not be empty here, or the blank lines inside a page would be dropped with them.
    if (line == codes) continue;
    if (line == "\x0c") {
      pages.emplace_back();
      continue;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Blank lines are dropped only until the page has its first text, so "", "a", "", "b" becomes
    // "a", "", "b".
    if (!line.empty() || !pages.back().empty()) pages.back().push_back(line);
  }
  return pages;
}

TEST_F(PrintingToDriverQueueTest, TheTextReportComesOutAsAPdfOfItsLinesOnePagePerPrintedPage) {
  s.rig.WriteFile("BICYCLES.SP", "Trek\r\n");
  s.rig.WriteFile("sp_start.sp", "Home\r\n");
  s.rig.WriteFile("sp_dest.sp", "Lake\r\n");
  s.rig.WriteFile("sp_via.sp", "Main Road\r\n");
  // The context is passed separately because the service run does not use the rig's own.
  auto run = [](test::TestRig& rig, Context& ctx) {
    test::WriteDiary(rig, TenMileRides(57));
    test::PickEntry(rig.console, 2);   // All Bikes
    test::PickEntry(rig.console, 13);  // Year
    rig.console.Keys({' ', ' ', ' ', ' ', 'p'});
    ShowTextReport(ctx);
  };
  run(s.rig, s.ctx);
  ASSERT_TRUE(scheduler->WaitForJobsDone()) << s.printer.lastProblem() << scheduler->Log();

  const std::string printed = scheduler->PrintedBytes();
  const size_t pdf = printed.find("%PDF");
  ASSERT_NE(pdf, std::string::npos) << "a PDF, not the report's own bytes";
  EXPECT_EQ(printed.find(s.ctx.printerSetup.pageCodes), std::string::npos) << "no printer codes";
  // The sheet is the queue's default media: Letter, as its driver has it.
  const PdfSheetLayout sheet = PdfSheetLayoutOf(PaperSize::Letter);
  // The last argument is the sheet's margin as a whole number of text columns, rounded to the
  // nearest.
  const std::optional<test::PdfPages> pages =
      test::PdfTextPages(printed.substr(pdf), s.rig.dir.path(), sheet.columnWidth,
                         static_cast<size_t>(std::lround(sheet.margin / sheet.columnWidth)));
  // Skipped only here, so the checks above still count where the tool is not installed.
  if (!pages) GTEST_SKIP() << "pdftotext (Debian package poppler-utils) cannot be run";

  // The same run on the recording printer gives the lines sent.
  test::TestRig recorded;
  recorded.ctx.printerSetup = s.ctx.printerSetup;
  for (const char* name : {"BICYCLES.SP", "sp_start.sp", "sp_dest.sp", "sp_via.sp"})
    recorded.WriteFile(name, s.rig.ReadFile(name));
  run(recorded, recorded.ctx);
  ASSERT_EQ(recorded.printer.jobs.size(), 1u);
  const std::vector<std::vector<std::string>> expected =
      JobPages(recorded.printer.jobs[0], s.ctx.printerSetup.pageCodes);

  // Stops the test before the first page is indexed below.
  ASSERT_EQ(pages->size(), 2u) << "one sheet for each printed page";
  EXPECT_EQ(*pages, expected);
  EXPECT_EQ((*pages)[0][4], std::string(132, '-')) << "all 132 columns on the sheet";
}

}  // namespace
}  // namespace spokepad
