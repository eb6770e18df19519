/*
 * Turns the text of an ISO 8601 time into seconds since 1970. ParseIsoTime first tries the fixed
 * 20-character form, then walks the trimmed text with a cursor that takes one part after another.
 * Both ways fill the same fields, and one function checks their ranges and adds them up, counting
 * the days by calendar arithmetic.
 */
#include "activities/iso_time.h"

#include <cmath>

namespace spokepad {

namespace {

class TimeText {
 public:
  explicit TimeText(std::string_view text) : text_(text) {}
  bool AtEnd() const { return at_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  // Wants exactly `count` digits. On failure the digits already read stay consumed, so the caller
  // has to give up, as ParseIsoTime does.
  std::optional<int> Digits(size_t count) {
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
      const char c = Peek();
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
      ++at_;
    }
    return value;
  }
  double Fraction() {
    double value = 0, scale = 0.1;
    while (Peek() >= '0' && Peek() <= '9') {
      value += (Peek() - '0') * scale;
      scale /= 10;
      ++at_;
    }
    return value;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                           text.front() == '\r'))
    text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

}  // namespace

int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day comes last.
  year -= month <= 2;
  // Division truncates towards zero, so a negative year is shifted first: -1 gives era -1 and year
  // 399 of it.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // March is month 0 here. For May the month is 2 and (153 * 2 + 2) / 5 is 61, the days of March
  // and April.
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days, and 719468 lie between 0000-03-01 and 1970-01-01.
  // 2024-05-01 gives 5 * 146097 + 8827 - 719468 = 19844.
  return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

namespace {

struct TimeFields {
  int year, month, day, hour, minute, second;
  double fraction;
  int offsetMinutes;
};

std::optional<double> SecondsOf(const TimeFields& t) {
  // Hour 24 and second 60 pass, and the plain sum carries them into the next day or minute.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 24 || t.minute > 59 ||
      t.second > 60)
    return std::nullopt;
  const int64_t days =
      DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
  const int64_t seconds = days * 86400 + int64_t{t.hour} * 3600 + int64_t{t.minute} * 60 +
                          t.second - static_cast<int64_t>(t.offsetMinutes) * 60;
  return static_cast<double>(seconds) + t.fraction;
}

// The form nearly every track point is written in, 2024-05-01T07:30:00Z,
// read in one go; none for any other, which the full reading takes.
std::optional<TimeFields> PlainUtcFields(std::string_view t) {
  if (t.size() != 20 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' ||
      t[16] != ':' || t[19] != 'Z')
    return std::nullopt;
  bool digits = true;
  const auto number = [t, &digits](size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
      // A character below '0' wraps to a large unsigned value, so one comparison rejects both
      // sides.
      const auto digit = static_cast<unsigned>(static_cast<unsigned char>(t[i]) - '0');
      digits = digits && digit <= 9;
      value = value * 10 + static_cast<int>(digit);
    }
    return value;
  };
  const TimeFields fields{number(0, 4),  number(5, 2),  number(8, 2), number(11, 2),
                          number(14, 2), number(17, 2), 0.0,          0};
  if (!digits) return std::nullopt;
  return fields;
}

}  // namespace

std::optional<double> ParseIsoTime(std::string_view raw) {
  // A text of the plain form is settled here, even when a field is out of range.
  if (const std::optional<TimeFields> plain = PlainUtcFields(raw)) return SecondsOf(*plain);
  const std::string_view trimmed = Trim(raw);
  TimeText text(trimmed);
  const auto year = text.Digits(4);
  if (!year || !text.Take('-')) return std::nullopt;
  const auto month = text.Digits(2);
  if (!month || !text.Take('-')) return std::nullopt;
  const auto day = text.Digits(2);
  if (!day || !text.Take('T')) return std::nullopt;
  const auto hour = text.Digits(2);
  if (!hour || !text.Take(':')) return std::nullopt;
  const auto minute = text.Digits(2);
  if (!minute || !text.Take(':')) return std::nullopt;
  const auto second = text.Digits(2);
  if (!second) return std::nullopt;
  double fraction = 0;
  if (text.Take('.') || text.Take(',')) fraction = text.Fraction();
  int offsetMinutes = 0;
  if (text.Take('Z')) {
  } else if (text.Peek() == '+' || text.Peek() == '-') {
    const int sign = text.Peek() == '-' ? -1 : 1;
    text.Take(text.Peek());
    const auto offsetHours = text.Digits(2);
    if (!offsetHours) return std::nullopt;
    // The colon is optional: +02:00 gives 120 minutes and -0500 gives -300, which SecondsOf
    // subtracts to reach UTC.
    text.Take(':');
    const auto offsetMins = text.Digits(2);
    if (!offsetMins) return std::nullopt;
    offsetMinutes = sign * (*offsetHours * 60 + *offsetMins);
  }
  if (!text.AtEnd()) return std::nullopt;
  return SecondsOf({*year, *month, *day, *hour, *minute, *second, fraction, offsetMinutes});
}

}  // namespace spokepad
