/*
 * Checks the month names and the lists of entries built from them. MonthName counts from 1, while
 * MonthEntries puts each month at index month - 1, with the year, when asked for, after December.
 */
#include "rides/month_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spokepad {
namespace {

struct EntriesCase {
  YearEntry year;
  const char* afterEachMonth;
  size_t count;
  const char* first;
  const char* twelfth;
  const char* last;
};

TEST(MonthNamesTest, AreTheTwelveNamesInOrderAndNoneOutsideThem) {
  const char* const names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(MonthName(month), names[month - 1]) << "month " << month;
  }
  // A number just outside 1 to 12 gives an empty name, not a failure.
  EXPECT_EQ(MonthName(0), "");
  EXPECT_EQ(MonthName(13), "");
  EXPECT_EQ(kYearName, "Year");
}

TEST(MonthEntriesTest, MonthsInOrderWithWhatFollowsEachAndTheYearLast) {
  const EntriesCase cases[] = {
      {YearEntry::Without, "", 12, "Jan", "Dec", "Dec"},
      {YearEntry::Last, "", 13, "Jan", "Dec", "Year"},
      // The year is no month: nothing is added to it.
      {YearEntry::Last, " ", 13, "Jan ", "Dec ", "Year"},
  };
  for (const EntriesCase& c : cases) {
    const std::vector<std::string> entries = MonthEntries(c.year, c.afterEachMonth);
    // Stops here on a wrong count, since the checks below index as far as entry 11.
    ASSERT_EQ(entries.size(), c.count);
    EXPECT_EQ(entries.front(), c.first);
    EXPECT_EQ(entries[11], c.twelfth);
    // Without the year, the last entry is the twelfth month itself.
    EXPECT_EQ(entries.back(), c.last);
    for (int month = 1; month <= 12; ++month) {
      EXPECT_EQ(entries[static_cast<size_t>(month - 1)],
                std::string(MonthName(month)) + c.afterEachMonth);
    }
  }
  // The choosers' entry 13 is the whole year.
  EXPECT_EQ(kWholeYear, 13);
}

}  // namespace
}  // namespace spokepad
