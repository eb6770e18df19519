// The date of an activity list's row as the services write it: "Jan 5, 2024,
// 7:00:00 AM" (the month's English short name), or "2024-01-05 07:00:00". The
// day is the one written: the list gives no zone to move it by.
#pragma once
#include <optional>
#include <string_view>

namespace spokepad {

struct ListDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // a day of that month in that year
};

// None for a text of another form or a day that does not exist (Feb 29 of
// a year that is not a leap year among them).
std::optional<ListDate> ListDateOf(std::string_view text);

}  // namespace spokepad
