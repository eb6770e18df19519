// The printer through the print service: the status answer, and raw jobs that
// reach a queue of the test's own scheduler byte for byte.
#include "linux/cups_printer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "support/case_name.h"
#include "support/cups_scheduler.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::CupsScheduler;

// The rows fill the state by position: service reachable, destination found, printer state,
// accepting jobs. Members after those keep their defaults.
struct StatusCase {
  DestinationState state;
  uint8_t expected;
};

class StatusByteTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusByteTest, OnlyAnIdleOrPrintingDestinationThatTakesJobsIsReady) {
  EXPECT_EQ(StatusByteFor(GetParam().state), GetParam().expected);
}

// The rows also fix which fact wins when several are bad. A service that cannot be reached
// outranks a destination that was not found, and that outranks the printer state and the refusal
// of jobs: {true, false, 0, false} answers not defined, although its state of 0 alone would count
// as stopped.
INSTANTIATE_TEST_SUITE_P(
    States, StatusByteTest,
    ::testing::Values(StatusCase{{true, true, 3, true}, 144},  // idle
                      StatusCase{{true, true, 4, true}, 144},  // printing
                      StatusCase{{true, true, 5, true}, kPrinterStopped},
                      StatusCase{{true, true, 3, false}, kPrinterRefusingJobs},
                      StatusCase{{true, true, 0, true}, kPrinterStopped},  // state not given
                      StatusCase{{true, false, 0, false}, kPrinterNotDefined},
                      StatusCase{{false, false, 0, false}, kPrinterUnreachable}),
    [](const ::testing::TestParamInfo<StatusCase>& info) {
      // The index keeps the names unique where rows share a status; the first two become
      // Case0_Status144 and Case1_Status144.
      return "Case" + std::to_string(info.index) + "_Status" + std::to_string(info.param.expected);
    });

// The reason line: the service's reason, then the printer's own message in
// PC characters with nothing in it that could reach the terminal as a
// control sequence, in a shorter form of the reason where the longer leaves
// the message no room in the box.
struct ReasonCase {
  // This goes into the trace of a failing row and is not used as a test name, so spaces and commas
  // are fine.
  const char* name;
  DestinationState state;
  std::string expected;
};

TEST(NotReadyReason, NamesTheReasonAndThePrintersOwnMessage) {
  auto stopped = [](bool paused, const char* message) {
    return DestinationState{.serviceReachable = true,
                            .destinationFound = true,
                            .printerState = 5,
                            .acceptingJobs = true,
                            .paused = paused,
                            .stateMessage = message};
  };
  // Whether jobs are accepted is left at its default of false, which makes this idle printer a
  // rejecting one.
  DestinationState rejecting{.serviceReachable = true, .destinationFound = true, .printerState = 3};
  rejecting.stateMessage = "Closed for the night";
  // A printer can be ready and still carry a message; the reason must then be empty, so the
  // message alone does not make it not ready.
  DestinationState ready{.serviceReachable = true,
                         .destinationFound = true,
                         .printerState = 3,
                         .acceptingJobs = true,
                         .stateMessage = "Out of paper"};
  DestinationState noDestination;
  noDestination.serviceReachable = true;
  // The length that counts is that of the finished text. "The printer is paused: " has 23
  // characters, and the 13 of the accented message make 36, which still fits. The control byte
  // message has 9 characters as given but 18 once its bytes are spelled out; 23 and 18 make 41, so
  // the short "Paused: " is used. Spaces around a message are dropped, but a trailing carriage
  // return and line feed are spelled out.
  const ReasonCase cases[] = {
      {"stopped, no message", stopped(false, ""), "The printer is stopped"},
      {"stopped", stopped(false, "Out of paper"), "The printer is stopped: Out of paper"},
      {"paused", stopped(true, "Out of paper"), "The printer is paused: Out of paper"},
      {"blank message", stopped(true, "   "), "The printer is paused"},
      {"spaces around", stopped(true, "  Out of paper "), "The printer is paused: Out of paper"},
      {"too long for the full reason", stopped(false, "Toner low, replace the cartridge"),
       "Stopped: Toner low, replace the cartridge"},
      {"rejecting", rejecting, "Rejecting jobs: Closed for the night"},
      {"accented letters in PC characters", stopped(true, "Papier \u00e9puis\u00e9"),
       "The printer is paused: Papier \x82puis\x82"},
      {"control bytes made visible", stopped(true, "Jam\x1b[2J\r\n"),
       "Paused: Jam\\x1B[2J\\x0D\\x0A"},
      {"malformed bytes made visible", stopped(true, "Jam \xff"),
       "The printer is paused: Jam \\xFF"},
      // The service's own words for a queue stopped or closed without any
      // say no more than the reason.
      {"the service's word for paused", stopped(true, "Paused"), "The printer is paused"},
      {"the service's words for rejecting",
       [&] {
         // The change is made to a copy, so the row that expects the night message keeps its own
         // state.
         DestinationState closed = rejecting;
         closed.stateMessage = "Rejecting Jobs";
         return closed;
       }(),
       "The printer is not accepting jobs"},
      {"ready: no reason at all", ready, ""},
      {"no destination: the message has no place", noDestination, "No default printer is set"},
  };
  for (const ReasonCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NotReadyReasonFor(c.state), c.expected);
  }
}

TEST(CupsPrinterWithoutService, AnswersNotReadyAtOnceAndRefusesTheJob) {
  test::TempDir dir;
  // The client is pointed at a socket that does not exist inside the temporary directory. The
  // directory is declared first and so is destroyed last.
  test::PrintClientEnvironment environment((dir.path() / "no-such.sock").string(), dir.path());
  CupsPrinter printer;

  auto started = std::chrono::steady_clock::now();
  uint8_t status = printer.Status();
  auto took = std::chrono::steady_clock::now() - started;

  EXPECT_EQ(status, kPrinterUnreachable);
  // Not a speed target: a connection left to the library's default would
  // block for about a minute, so this tells a bounded answer from a hang.
  EXPECT_LT(took, std::chrono::seconds(2));
  // Writing succeeds even though no service can be reached. A caller learns that the job failed
  // from EndJob, so its result must not be ignored.
  EXPECT_TRUE(printer.Write("line\r\n"));
  EXPECT_FALSE(printer.EndJob());
  EXPECT_FALSE(printer.lastProblem().empty());
}

// The service's library is opened on first use; one that cannot be had
// (missing, or not the service's) leaves a printer that is never ready,
// refuses its job and says why, instead of ending the program.
struct UnusableLibraryCase {
  const char* libraryName;
  const char* problemNames;  // a word the reason must hold
};

class CupsPrinterWithoutItsLibrary : public ::testing::TestWithParam<UnusableLibraryCase> {};

TEST_P(CupsPrinterWithoutItsLibrary, IsUnreachableRefusesTheJobAndSaysWhy) {
  // The default timeouts are passed just to get at the second argument, the library to open.
  CupsPrinter printer(CupsPrinter::Timeouts{}, GetParam().libraryName);
  EXPECT_EQ(printer.Status(), kPrinterUnreachable);
  // The reason is looked for here and again after the refused job, so a failing EndJob must not
  // replace it with something less telling.
  EXPECT_NE(printer.lastProblem().find(GetParam().problemNames), std::string::npos)
      << printer.lastProblem();
  EXPECT_TRUE(printer.Write("line\r\n"));
  EXPECT_FALSE(printer.EndJob());
  EXPECT_EQ(printer.lastJobId(), 0);
  EXPECT_NE(printer.lastProblem().find(GetParam().problemNames), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, CupsPrinterWithoutItsLibrary,
    ::testing::Values(UnusableLibraryCase{"libspokepad-no-such-library.so.9",
                                          "could not be loaded"},
                      // A real library, but not the service's: its first function is missing.
                      UnusableLibraryCase{"libz.so.1", "httpConnect2"}),
    [](const ::testing::TestParamInfo<UnusableLibraryCase>& info) {
      return test::CaseName(info.param.libraryName, info.index);
    });

// The members are destroyed in reverse order, so the printer goes before the scheduler it talks
// to. The printer is also constructed before SetUp has started any scheduler, which works because
// making one does not yet need the service.
class CupsPrinterWithService : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping returns from SetUp, and the test body is then not run. That is why the tests can
    // use the scheduler without checking that it holds a value.
    if (std::optional<std::string> why = CupsScheduler::WhyUnavailable())
      GTEST_SKIP() << "no print scheduler to start: " << *why;
    scheduler.emplace();
  }

  std::optional<CupsScheduler> scheduler;
  CupsPrinter printer;
};

TEST_F(CupsPrinterWithService, PrinterCodesReachARawQueueAmongTheOtherBytes) {
  // The literal is split because E is a hexadecimal digit: written together, it would be read as
  // part of the escape instead of as a letter after it.
  ASSERT_TRUE(
      printer.WritePrinterCodes("\x1b"
                                "E\r\n"));
  // Printer codes and ordinary text go into the same job in the order they were written; EndJob
  // then hands that job over.
  ASSERT_TRUE(printer.Write("Line\r\n"));
  ASSERT_TRUE(printer.EndJob()) << printer.lastProblem();
  // The scheduler works on its own after EndJob returns, so the printed bytes can be compared only
  // once the jobs are done.
  ASSERT_TRUE(scheduler->WaitForJobsDone());
  EXPECT_EQ(scheduler->PrintedBytes(),
            "\x1b"
            "E\r\nLine\r\n");
}

// The decision rests on the descriptive text of the destination. An empty description does not
// count as raw.
TEST(RawDestination, IsAQueueWithoutADriver) {
  EXPECT_TRUE(IsRawDestination("Local Raw Printer"));
  EXPECT_FALSE(IsRawDestination("Generic PDF Printer"));
  EXPECT_FALSE(IsRawDestination("IPP Everywhere"));
  EXPECT_FALSE(IsRawDestination(""));
}

TEST(PrintableText, PcCharactersBecomeUtf8AndLineEndsAndPageBreaksStay) {
  // Bytes from 0x80 up are read as PC characters and grow in UTF-8: 0x82 becomes the two bytes of
  // an accented e, and 0xC4 the three bytes of a horizontal line.
  EXPECT_EQ(PrintableText("Caf\x82 \x84\r\n\x0c\r\n"), "Caf\u00e9 \u00e4\r\n\x0c\r\n");
  EXPECT_EQ(PrintableText("\xc4\xc4"), "\u2500\u2500");
  EXPECT_EQ(PrintableText("plain"), "plain");
}

TEST_F(CupsPrinterWithService, AnIdleDefaultQueueIsReady) {
  EXPECT_EQ(printer.Status(), 144);
}

TEST_F(CupsPrinterWithService, EveryByteValueReachesTheQueueUnchanged) {
  std::string bytes;
  // The zero byte is among these, so the data has to be carried with its length; anything that
  // treated it as a C string would stop at the first byte.
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  bytes +=
      "\x1b"
      "E\x0c\r\n";
  // Cutting the data at an arbitrary place shows that the boundary between two writes leaves no
  // trace in the job.
  ASSERT_TRUE(printer.Write(bytes.substr(0, 100)));
  ASSERT_TRUE(printer.Write(bytes.substr(100)));
  ASSERT_TRUE(printer.EndJob()) << printer.lastProblem();
  EXPECT_GT(printer.lastJobId(), 0);
  ASSERT_TRUE(scheduler->WaitForJobsDone());
  EXPECT_EQ(scheduler->PrintedBytes(), bytes);
}

TEST_F(CupsPrinterWithService, JobsFollowOneAnotherAndAnAbandonedJobLeavesNothing) {
  printer.Write("first\r\n");
  ASSERT_TRUE(printer.EndJob()) << printer.lastProblem();
  ASSERT_TRUE(scheduler->WaitForJobsDone());
  printer.Write("dropped\r\n");
  // Abandoning discards what was written since the last job ended, and the printer can be used
  // again straight away. The text must not turn up at the front of the next job.
  printer.AbandonJob();
  printer.Write("second\r\n");
  ASSERT_TRUE(printer.EndJob()) << printer.lastProblem();
  ASSERT_TRUE(scheduler->WaitForJobsDone());
  // The printed bytes accumulate over the jobs, so both finished ones appear here in order.
  EXPECT_EQ(scheduler->PrintedBytes(), "first\r\nsecond\r\n");
}

TEST_F(CupsPrinterWithService, APausedQueueIsNotReady) {
  scheduler->PauseQueue();
  EXPECT_EQ(printer.Status(), kPrinterStopped);
}

TEST_F(CupsPrinterWithService, AQueueStoppedWithoutWordsGivesTheReasonAlone) {
  scheduler->PauseQueue();
  EXPECT_EQ(printer.Status(), kPrinterStopped);
  // A pause without words still leaves the service's own message on the queue, and that must not
  // be repeated after the reason.
  EXPECT_EQ(printer.NotReadyReason(), "The printer is paused");
}

TEST_F(CupsPrinterWithService, TheAdministratorsWordsFollowTheReason) {
  scheduler->PauseQueueSaying("Out of paper");
  EXPECT_EQ(printer.Status(), kPrinterStopped);
  EXPECT_EQ(printer.NotReadyReason(), "The printer is paused: Out of paper");
}

TEST_F(CupsPrinterWithService, AQueueClosedWithWordsGivesThemWhenItRefusesTheJob) {
  scheduler->RejectJobsSaying("Closed for the night");
  EXPECT_EQ(printer.Status(), kPrinterRefusingJobs);
  EXPECT_EQ(printer.NotReadyReason(), "Rejecting jobs: Closed for the night");
  printer.Write("refused\r\n");
  EXPECT_FALSE(printer.EndJob());
  // The refused job must leave the reason readable, with the administrator's words still in it.
  EXPECT_EQ(printer.NotReadyReason(), "Rejecting jobs: Closed for the night");
}

TEST_F(CupsPrinterWithService, AQueueThatRejectsJobsIsNotReadyAndRefusesTheJob) {
  scheduler->RejectJobs();
  EXPECT_EQ(printer.Status(), kPrinterRefusingJobs);
  printer.Write("refused\r\n");
  EXPECT_FALSE(printer.EndJob());
  // A failed EndJob has to mean that nothing was printed, not even a part of the job.
  EXPECT_EQ(scheduler->PrintedBytes(), "");
}

// The service answers here but has no default destination, which is a different status from not
// reaching it.
TEST_F(CupsPrinterWithService, WithoutADefaultDestinationNothingIsReadyOrSent) {
  scheduler->RemoveDefault();
  EXPECT_EQ(printer.Status(), kPrinterNotDefined);
  printer.Write("nowhere\r\n");
  EXPECT_FALSE(printer.EndJob());
}

}  // namespace
}  // namespace spokepad
