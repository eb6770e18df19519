#include "reports/text_report_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/pc_text.h"
#include "reports/text_report_printout.h"
#include "rides/ride_fixtures.h"

namespace spokepad {
namespace {

// A diary of three printed pages whose places carry PC characters beyond
// ASCII, one of them a symbol of the control codes, and a name of the full 20.
struct ThreePageDiary {
  RideTable rides;
  NameList starts{{"Caf\x82 du Pont", "Home"}};
  NameList destinations{{"M\x81hle\x01", "ABCDEFGHIJKLMNOPQRST"}};
  NameList routes;
  ReportBikeList bikes;
  RideSelection selection;

  ThreePageDiary() {
    for (int i = 0; i < 113; ++i)
      rides.slots.push_back(
          test::MakeRide(1 + i / 28, 1 + i % 28, 10 + i % 7, 1, i % 60, 1, 1 + i % 2, 1 + i % 3));
    bikes.entries = {"Road", "All Bikes"};
    selection.bike = 1;
  }
  TextReportNames names() const { return {starts, destinations, routes, bikes}; }
};

std::vector<std::string> PagesAsText(const ThreePageDiary& diary, const DisplayChoice& shown) {
  std::vector<std::string> pages;
  const int count = WriteTextReportText(
      diary.rides, diary.selection, diary.names(), "", "Title",
      [&](std::string_view page) { pages.emplace_back(page); }, shown);
  EXPECT_EQ(count, static_cast<int>(pages.size()));
  return pages;
}

// The text of each page is the printer's page of the same rides, each line in
// UTF-8 with a line feed after it, the form feed line kept as it is.
TEST(WriteTextReportText, EachPageIsThePrintedPageInUtf8LineByLine) {
  const ThreePageDiary diary;
  DisplayChoice kilometresDayFirst;
  kilometresDayFirst.units = DistanceUnit::Kilometres;
  kilometresDayFirst.dates = DateOrder::DayMonth;
  for (const DisplayChoice& shown : {DisplayChoice{}, kilometresDayFirst}) {
    std::vector<std::string> expected;
    PrintTextReportPages(
        diary.rides, diary.selection, diary.names(), "", "Title",
        [&](const PrintedPage& page) {
          std::string text;
          for (const std::string& line : page)
            text += (line == "\x0c" ? line : PcTextToUtf8(line)) + '\n';
          expected.push_back(text);
        },
        shown);
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(PagesAsText(diary, shown), expected);
  }
}

TEST(WriteTextReportText, NamesBeyondAsciiComeOutInUtf8AndPagesBreakWithAFormFeed) {
  const ThreePageDiary diary;
  const std::vector<std::string> pages = PagesAsText(diary, {});
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].substr(0, 1), "\n");
  EXPECT_EQ(pages[1].substr(0, 3), "\n\x0c\n");
  EXPECT_NE(pages[0].find("Caf\xc3\xa9 du Pont"), std::string::npos);
  EXPECT_NE(pages[0].find("M\xc3\xbchle\xe2\x98\xba"), std::string::npos);
  EXPECT_NE(pages[0].find("ABCDEFGHIJKLMNOPQRST "), std::string::npos);
}

TEST(WriteTextReportText, APageHoldsItsOpeningAndFiftySixRides) {
  const ThreePageDiary diary;
  const std::vector<std::string> pages = PagesAsText(diary, {});
  ASSERT_EQ(pages.size(), 3u);
  // 6 opening lines and 56 rides, then 7 and 56, then 7 and the last ride.
  const auto lines = [](const std::string& page) {
    return std::count(page.begin(), page.end(), '\n');
  };
  EXPECT_EQ(lines(pages[0]), 62);
  EXPECT_EQ(lines(pages[1]), 63);
  EXPECT_EQ(lines(pages[2]), 8);
}

TEST(WriteTextReportText, NoRideChosenGivesNoPage) {
  const ThreePageDiary diary;
  RideSelection otherBike = diary.selection;
  otherBike.bike = 2;
  EXPECT_EQ(WriteTextReportText(diary.rides, otherBike, diary.names(), "", "Title",
                                [](std::string_view) { ADD_FAILURE(); }),
            0);
}

}  // namespace
}  // namespace spokepad
