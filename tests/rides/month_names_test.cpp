/*
 * Runs the month list through a small table of cases, then compares its first twelve entries with
 * MonthName plus the suffix.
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
  // Differs from last only when the year is appended as a thirteenth entry.
  const char* twelfth;
  const char* last;
};

TEST(MonthEntriesTest, MonthsInOrderWithWhatFollowsEachAndTheYearLast) {
  const EntriesCase cases[] = {
      {YearEntry::Without, "", 12, "Jan", "Dec", "Dec"},
      {YearEntry::Last, "", 13, "Jan", "Dec", "Year"},
      // The year is no month: nothing is added to it.
      {YearEntry::Last, " ", 13, "Jan ", "Dec ", "Year"},
  };
  for (const EntriesCase& c : cases) {
    const std::vector<std::string> entries = MonthEntries(c.year, c.afterEachMonth);
    // Must stop the test on a wrong count: entries[11] below is unchecked.
    ASSERT_EQ(entries.size(), c.count);
    EXPECT_EQ(entries.front(), c.first);
    EXPECT_EQ(entries[11], c.twelfth);
    EXPECT_EQ(entries.back(), c.last);
    for (int month = 1; month <= 12; ++month) {
      EXPECT_EQ(entries[static_cast<size_t>(month - 1)],
                std::string(MonthName(month)) + c.afterEachMonth);
    }
  }
  // With the year last the size is 13, the year's position counted from 1 like the months.
  EXPECT_EQ(static_cast<int>(MonthEntries(YearEntry::Last).size()), kWholeYear);
}

}  // namespace
}  // namespace spokepad
