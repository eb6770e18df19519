// The printing path tells the printer which lines are its page codes: the
// first line of the text report's run and the line before each form feed,
// whatever the codes hold (an empty line too), and no line of the summary.
#include "reports/report_printing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/report_test_support.h"
#include "reports/summary_report.h"
#include "reports/text_report.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::PickEntry;
using test::RideFields;
using test::TestRig;
using test::WriteDiary;

std::vector<RideFields> Rides(int count) {
  std::vector<RideFields> rides;
  for (int i = 0; i < count; ++i) rides.push_back({1 + i / 28, i % 28 + 1, 1, 1, 0, 10.0});
  return rides;
}

class PageCodesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PageCodesTest, EachPrintedPageOpensWithThemAsPrinterCodes) {
  TestRig rig;
  rig.ctx.printerSetup.printerDefined = true;
  rig.ctx.printerSetup.pageCodes = GetParam();
  WriteDiary(rig, Rides(113));  // three printed pages
  PickEntry(rig.console, 13);
  rig.console.Keys({' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 'p'});
  ShowTextReport(rig.ctx);
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  const std::string line = std::string(GetParam()) + "\r\n";
  EXPECT_EQ(rig.printer.printerCodes, std::vector<std::string>(3, line));
  // Where they stand in the job: at its start and before each form feed.
  const std::string& job = rig.printer.jobs[0];
  EXPECT_EQ(job.substr(0, line.size()), line);
  EXPECT_NE(job.find(line + "\x0c\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Codes, PageCodesTest,
                         ::testing::Values("\x1b"
                                           "E\x1b(s0p16.67H",
                                           ""),
                         [](const auto& info) {
                           return std::string(*info.param ? "PrinterCodes" : "Empty");
                         });

TEST(PageCodes, TheSummaryHasNone) {
  TestRig rig;
  rig.ctx.printerSetup.printerDefined = true;
  rig.ctx.printerSetup.pageCodes = "";
  rig.WriteFile("BICYCLES.SP", "Trek\r\n");
  WriteDiary(rig, {{5, 1, 1, 1, 0, 12.0}});
  PickEntry(rig.console, 5);
  rig.console.Key('P').Key('P');
  ShowSummaryReport(rig.ctx);
  // Both printouts in the run's one job, and no line of it taken for codes.
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  const std::string& job = rig.printer.jobs[0];
  const size_t trek = job.find("Totals for Trek\r\n");
  ASSERT_NE(trek, std::string::npos) << job;
  EXPECT_NE(job.find("Totals for All Bikes\r\n", trek), std::string::npos) << job;
  EXPECT_TRUE(rig.printer.printerCodes.empty());
}

}  // namespace
}  // namespace spokepad
