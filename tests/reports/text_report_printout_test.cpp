#include "reports/text_report_printout.h"

#include <gtest/gtest.h>

#include "rides/ride_fixtures.h"

namespace spokepad {
namespace {

// The printout comes one page at a time, each handed on before the next is
// made; the pages put together are the whole report, totals running on.
TEST(PrintTextReportPages, HandsOnEachPageBeforeMakingTheNext) {
  RideTable rides;
  for (int i = 0; i < 113; ++i) rides.slots.push_back(test::MakeRide(1 + i / 28, 1 + i % 28, 10));
  rides.slots.push_back(test::MakeRide(12, 1, 5, 1, 0, /*bike*/ 2));  // not selected
  NameList none;
  ReportBikeList bikes;
  bikes.entries = {"Road", "Trek", "All Bikes"};
  RideSelection selection;
  selection.bike = 1;
  std::vector<PrintedPage> pages;
  const int count =
      PrintTextReportPages(rides, selection, TextReportNames{none, none, none, bikes}, "codes",
                           "Title", [&](const PrintedPage& page) { pages.push_back(page); });
  EXPECT_EQ(count, 3);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].size(), 6u + 56u);
  EXPECT_EQ(pages[1].size(), 7u + 56u);
  EXPECT_EQ(pages[2].size(), 7u + 1u);
  EXPECT_EQ(pages[0][0], "codes");
  EXPECT_EQ(pages[1][1], "\x0c");
  EXPECT_EQ(pages[2][2], std::string(31, ' ') + "Title");
  EXPECT_EQ(pages[2].back().substr(0, 49), " 5/ 1  10.0  1: 0  10.00  113.00  1130.0    10.00");
  EXPECT_EQ(PrintTextReportPages(RideTable{}, selection, TextReportNames{none, none, none, bikes},
                                 "", "Title", [&](const PrintedPage&) { ADD_FAILURE(); }),
            0);
}

}  // namespace
}  // namespace spokepad
