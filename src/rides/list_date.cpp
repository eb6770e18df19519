/*
 * Reads the calendar date at the front of an activity list's date text. ListDateOf tries the
 * numeric form and then the one with a month name, looks at what follows the date, and has Checked
 * refuse days that do not exist. The small readers share one string_view by reference and step it
 * past what they matched, so each starts where the last one ended.
 */
#include "rides/list_date.h"

#include <charconv>

#include "rides/month_names.h"
#include "rides/ride_limits.h"

namespace spokepad {

namespace {

// Reads a run of 1 to `most` digits at the front of `text`, stepping past it.
std::optional<int> TakeNumber(std::string_view& text, size_t most) {
  size_t digits = 0;
  while (digits < text.size() && digits < most && text[digits] >= '0' && text[digits] <= '9') {
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  int value = 0;
  // The callers ask for at most 4 digits, all checked above, so the conversion can neither fail
  // nor overflow an int.
  std::from_chars(text.data(), text.data() + digits, value);
  text.remove_prefix(digits);
  return value;
}

bool Take(std::string_view& text, std::string_view expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(expected.size());
  return true;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only three letters are compared and taken, in either case. Of "January 5" it takes "Jan", and
// the blank WrittenOut wants next is then not there.
std::optional<int> TakeMonthName(std::string_view& text) {
  if (text.size() < 3) return std::nullopt;
  for (size_t m = 0; m < kMonthNames.size(); ++m) {
    bool same = true;
    for (size_t i = 0; i < 3; ++i) same = same && Lower(text[i]) == Lower(kMonthNames[m][i]);
    if (same) {
      text.remove_prefix(3);
      return static_cast<int>(m) + 1;
    }
  }
  return std::nullopt;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::optional<ListDate> Checked(ListDate date) {
  if (date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
  // LastDayOfMonth is given no year, so the 28 days of a common February are set here: 1900 has
  // 28, while 2000 is a leap year.
  const int last = date.month == 2 && !IsLeapYear(date.year) ? 28 : LastDayOfMonth(date.month);
  if (date.day > last) return std::nullopt;
  return date;
}

// "Jan 5, 2024" and what follows.
std::optional<ListDate> WrittenOut(std::string_view& text) {
  ListDate date;
  const std::optional<int> month = TakeMonthName(text);
  if (!month || !Take(text, " ")) return std::nullopt;
  const std::optional<int> day = TakeNumber(text, 2);
  if (!day || !Take(text, ", ")) return std::nullopt;
  const std::optional<int> year = TakeNumber(text, 4);
  // TakeNumber also accepts fewer digits than its limit; this refuses short years such as "24".
  if (!year || *year < 1000) return std::nullopt;
  date = {*year, *month, *day};
  return date;
}

// "2024-01-05" and what follows.
std::optional<ListDate> Numeric(std::string_view& text) {
  // Works on a copy, so that a failure part way leaves `text` whole for WrittenOut. WrittenOut
  // itself steps `text` forward even when it fails, and so has to be tried last.
  std::string_view rest = text;
  const std::optional<int> year = TakeNumber(rest, 4);
  if (!year || *year < 1000 || !Take(rest, "-")) return std::nullopt;
  const std::optional<int> month = TakeNumber(rest, 2);
  if (!month || !Take(rest, "-")) return std::nullopt;
  const std::optional<int> day = TakeNumber(rest, 2);
  if (!day) return std::nullopt;
  text = rest;
  return ListDate{*year, *month, *day};
}

}  // namespace

std::optional<ListDate> ListDateOf(std::string_view text) {
  std::optional<ListDate> date = Numeric(text);
  if (date) {
    // The time of day, after a space or a T, is not the date's.
    if (!text.empty() && text[0] != ' ' && text[0] != 'T') return std::nullopt;
  } else {
    date = WrittenOut(text);
    if (!date) return std::nullopt;
    // Also catches a year of too many digits: "Jan 5, 20245" leaves "5" here and gives no date.
    if (!text.empty() && !text.starts_with(", ")) return std::nullopt;
  }
  return Checked(*date);
}

}  // namespace spokepad
