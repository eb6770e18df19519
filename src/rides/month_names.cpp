/*
 * Looks up month names by number and builds the lists of them, both counting months from 1.
 */
#include "rides/month_names.h"

namespace spokepad {

std::string_view MonthName(int month) {
  if (month < 1 || month > static_cast<int>(kMonthNames.size())) return {};
  return kMonthNames[static_cast<size_t>(month - 1)];
}

std::vector<std::string> MonthEntries(YearEntry year, std::string_view afterEachMonth) {
  std::vector<std::string> entries;
  entries.reserve(kMonthNames.size() + 1);
  for (std::string_view month : kMonthNames) {
    entries.push_back(std::string(month) + std::string(afterEachMonth));
  }
  // Added after the loop, so the year is entry 13, the number kWholeYear stands for.
  if (year == YearEntry::Last) entries.emplace_back(kYearName);
  return entries;
}

}  // namespace spokepad
