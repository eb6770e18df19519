// The months' names, spelt here alone, and the lists of them that the
// choosers, the form and the reports show.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace spokepad {

inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The time choosers list the twelve months and then the year: entry 13.
inline constexpr int kWholeYear = 13;
inline constexpr std::string_view kYearName = "Year";

// The month's name, or empty for a month outside 1 to 12 (a file written
// elsewhere).
std::string_view MonthName(int month);

// Whether a list of months ends with the whole year.
enum class YearEntry { Without, Last };

// The month names as a list shows them, each followed by `afterEachMonth`,
// then "Year" (as it is) when `year` asks for it: entry n is month n.
std::vector<std::string> MonthEntries(YearEntry year, std::string_view afterEachMonth = {});

}  // namespace spokepad
