/*
 * Recognises an activity list by its header, finds where its columns are, and turns each row into
 * a ride, a skipped row or a message of problems. ReadActivityListHeader comes first:
 * RideOfListRow finds its fields through the header's indexes and takes the distance unit from it.
 * A row is judged by date, year and sport before its figures are read. ListRowReader then gathers
 * the problems of distance, time and gear in one message, so a bad row reports them together.
 */
#include "rides/activity_list.h"

#include <charconv>
#include <cmath>

#include "platform/problem_lines.h"
#include "platform/shown_text.h"
#include "rides/csv.h"
#include "rides/decimal_mark.h"
#include "rides/header_words.h"
#include "rides/list_date.h"
#include "rides/miles_text.h"
#include "rides/ride_limits.h"
#include "rides/ride_refusals.h"

namespace spokepad {

namespace {

using Column = ActivityListHeader::Column;

constexpr long double kKilometresPerMile = 1.609344L;

// The names as the export writes them, matched without regard to case.
constexpr std::array<std::string_view, ActivityListHeader::kColumnCount> kColumnNames = {
    "Activity Date", "Activity Type", "Moving Time", "Elapsed Time",
    "Distance",      "Activity Gear", "Filename"};

// A distance's column may say its unit: "Distance (km)".
struct DistanceName {
  bool isDistance = false;
  std::optional<ListUnit> unit;
};
// The name must come trimmed and in lower case. A unit other than these two, as in "distance (m)",
// makes the column no distance at all.
DistanceName DistanceNamed(const std::string& lowered) {
  if (lowered == "distance") return {true, std::nullopt};
  if (lowered == "distance (km)") return {true, ListUnit::Kilometres};
  if (lowered == "distance (mi)") return {true, ListUnit::Miles};
  return {};
}

// The index found is used as a Column value, so kColumnNames must stay in the order of that enum.
std::optional<int> ColumnNamed(const std::string& lowered) {
  for (size_t c = 0; c < kColumnNames.size(); ++c) {
    if (lowered == Lowered(kColumnNames[c])) return static_cast<int>(c);
  }
  return std::nullopt;
}

std::string_view UnitWord(ListUnit unit) {
  return unit == ListUnit::Kilometres ? "km" : "mi";
}

// Cycling as the services name it; every other type is another sport. The
// names are compared without case, spaces or hyphens, so the lists' "E-Bike
// Ride" and the joined "EBikeRide" are one.
bool IsCyclingType(std::string_view type) {
  std::string squeezed;
  for (char c : Lowered(type)) {
    if (c != ' ' && c != '-') squeezed.push_back(c);
  }
  // These are compared with the squeezed name, so an entry with a capital, a space or a hyphen
  // would never match.
  constexpr std::string_view kCycling[] = {
      "ride",       "virtualride", "ebikeride", "mountainbikeride",
      "gravelride", "handcycle",   "velomobile"};
  for (std::string_view name : kCycling) {
    if (squeezed == name) return true;
  }
  return false;
}

// A decimal number in the file's own form, read as a point-marked text.
std::optional<std::string> DecimalField(std::string_view field, char decimalMark) {
  // The mark is turned into a point first because from_chars, which the callers use, reads only a
  // point whatever the locale.
  std::optional<std::string> pointed = WithDecimalPoint(Trimmed(field), decimalMark);
  if (!pointed || !IsDecimalText(*pointed)) return std::nullopt;
  return pointed;
}

class ListRowReader {
 public:
  // Only references are kept: the row, the header and the choice must outlive the reader.
  ListRowReader(const std::vector<std::string>& fields, const ActivityListHeader& header,
                const ListChoice& choice)
      : fields_(fields), header_(header), choice_(choice) {}

  std::string_view Field(Column column) const {
    const int index = header_.fieldOf[column];
    // A column the list lacks reads as an empty field. One it has is looked up without a length
    // check, so a row must have at least as many fields as the header's indexes need.
    if (index < 0) return {};
    return fields_[static_cast<size_t>(index)];
  }

  // Minutes of the moving time, else of the elapsed time where the list
  // leaves the moving time empty.
  std::optional<long long> Minutes() {
    Column column = Column::kMovingTime;
    // Elapsed time stands in for a missing or empty moving time only; a moving time that cannot be
    // read is a problem of its own.
    if (header_.fieldOf[column] < 0 || Trimmed(Field(column)).empty())
      column = Column::kElapsedTime;
    const std::string name = Lowered(kColumnNames[column]);
    const std::optional<std::string> text = DecimalField(Field(column), choice_.decimalMark);
    double seconds = 0;
    if (text) std::from_chars(text->data(), text->data() + text->size(), seconds);
    // The size is tested in seconds, before rounding, so that llround gets a value it can hold.
    if (!text || !std::isfinite(seconds) || seconds > kPastAnyRideSeconds) {
      Note(name + " " + QuotedField(Field(column)) + " is not a number of seconds such as 3600");
      return std::nullopt;
    }
    // Rounds to the nearest minute, halves up: 3629 seconds give 60 and 3630 give 61. Anything
    // under 30 seconds becomes 0 and is refused below.
    const long long minutes = std::llround(seconds / 60.0);
    if (minutes <= 0) {
      Note(std::string(kActivityNoRidingTime));
      return std::nullopt;
    }
    // The limit applies to the rounded minutes, so a time a few seconds over it that rounds down
    // still passes.
    if (minutes > kMaxRideHours * 60 + kMaxRideMinutes) {
      Note(ActivityTimeAboveTheMost(minutes));
      return std::nullopt;
    }
    return minutes;
  }

  // Needs a header whose distance unit is settled: the message for a distance above the limit
  // reads the unit without testing for it.
  std::optional<Real48> Miles() {
    const std::string_view field = Field(Column::kDistance);
    const std::optional<std::string> text = DecimalField(field, choice_.decimalMark);
    if (!text) {
      Note("distance " + QuotedField(field) + " is not a decimal number such as " +
           DecimalExample(choice_.decimalMark));
      return std::nullopt;
    }
    std::optional<Real48> miles;
    if (header_.distances == ListUnit::Miles) {
      miles = MilesFromText(*text);
    } else {
      long double kilometres = 0;
      std::from_chars(text->data(), text->data() + text->size(), kilometres);
      // 40.2336 kilometres divided by 1.609344 give 25 miles. The division is done in long double,
      // and only its result is narrowed to Real48.
      miles = Real48::TryFromDouble(kilometres / kKilometresPerMile);
    }
    const std::string shown = ShownField(Trimmed(field));
    // A distance that gave no Real48 is reported in the same words as one above the limit. The
    // limit is in miles even where the list is in kilometres.
    if (!miles || miles->ToLongDouble() > kMaxRideMiles) {
      Note("distance " + shown + " " + std::string(UnitWord(*header_.distances)) + " is above " +
           std::to_string(kMaxRideMiles) + " miles");
      return std::nullopt;
    }
    // Tests the converted value, so negative distances end here as well as zero.
    if (miles->ToLongDouble() <= 0) {
      Note("distance " + shown + " is not above 0");
      return std::nullopt;
    }
    return miles;
  }

  void Note(const std::string& problem) { AddProblem(message_, problem); }
  const std::string& message() const { return message_; }

 private:
  const std::vector<std::string>& fields_;
  const ActivityListHeader& header_;
  const ListChoice& choice_;
  std::string message_;
};

}  // namespace

// The two names may stand anywhere among the fields. A list that lacks other columns is still
// recognised, and ReadActivityListHeader then names what is missing.
bool IsActivityListHeader(const std::vector<std::string>& fields) {
  bool date = false;
  bool type = false;
  for (const std::string& field : fields) {
    const std::optional<int> column = ColumnNamed(Lowered(Trimmed(field)));
    date = date || column == Column::kDate;
    type = type || column == Column::kType;
  }
  return date && type;
}

ActivityListHeader ReadActivityListHeader(const std::vector<std::string>& fields,
                                          const ListChoice& choice) {
  ActivityListHeader header;
  // 0 is a real field index, so absence needs -1.
  header.fieldOf.fill(-1);
  std::optional<ListUnit> stated;
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string name = Lowered(Trimmed(fields[i]));
    std::optional<int> column = ColumnNamed(name);
    if (const DistanceName distance = DistanceNamed(name); distance.isDistance) {
      column = Column::kDistance;
      // Must run before the index is stored below, since an unset index is what marks the first
      // distance column. With "Distance" followed by "Distance (km)", the first is used and the
      // unit stays unstated.
      if (header.fieldOf[Column::kDistance] < 0) stated = distance.unit;
    }
    if (column && header.fieldOf[static_cast<size_t>(*column)] < 0) {
      header.fieldOf[static_cast<size_t>(*column)] = static_cast<int>(i);
    }
  }
  // Gear and file name are not required; rows without them are still read.
  for (Column column : {Column::kDate, Column::kType, Column::kDistance}) {
    if (header.fieldOf[column] < 0) {
      header.problems.push_back("missing column " + std::string(kColumnNames[column]));
    }
  }
  if (header.fieldOf[Column::kMovingTime] < 0 && header.fieldOf[Column::kElapsedTime] < 0) {
    header.problems.emplace_back("missing column Moving Time");
  }
  // A contradiction is a problem even though the list's own unit is kept below, since one of the
  // two must be wrong.
  if (stated && choice.distances && stated != choice.distances) {
    header.problems.push_back("the list's distances are in " + std::string(UnitWord(*stated)) +
                              ", not in " + std::string(UnitWord(*choice.distances)) +
                              " as --list-units says");
  }
  header.distances = stated ? stated : choice.distances;
  // Without a distance column the missing column is already reported, so the unit is not asked
  // for.
  if (header.fieldOf[Column::kDistance] >= 0 && !header.distances) {
    header.problems.emplace_back(
        "an activity list does not say whether its distances are kilometres or miles: give "
        "--list-units km or --list-units mi as the account that wrote it is set");
  }
  return header;
}

ListRow RideOfListRow(const std::vector<std::string>& fields, const ActivityListHeader& header,
                      ImportLists& lists, const ListChoice& choice) {
  ListRow result;
  ListRowReader row(fields, header, choice);
  const std::string_view dateField = row.Field(Column::kDate);
  const std::optional<ListDate> date = ListDateOf(Trimmed(dateField));
  if (!date) {
    result.message = "activity date " + QuotedField(dateField) +
                     " is not a date such as Jan 5, 2024, 7:00:00 AM or 2024-01-05";
    return result;
  }
  // Rows of other years leave here before their type or figures are looked at, so faults in those
  // are not reported. A date that cannot be read is a problem whichever year was chosen.
  if (choice.year && date->year != *choice.year) {
    result.outcome = ListRowOutcome::OtherYear;
    return result;
  }
  // Year and file are set before the sport is tested, so a row of another sport carries them too.
  result.year = date->year;
  result.file = std::string(Trimmed(row.Field(Column::kFile)));
  const std::string_view type = Trimmed(row.Field(Column::kType));
  if (!IsCyclingType(type) && !choice.anySport) {
    result.outcome = ListRowOutcome::OtherSport;
    result.message = std::string(type);
    return result;
  }
  // Distance and time are both read before either is checked, so that one bad value does not hide
  // the other.
  const std::optional<Real48> miles = row.Miles();
  const std::optional<long long> minutes = row.Minutes();
  // Reached only after the year and sport tests, so the gear of skipped rows never gets to the
  // lists. A guarded "'=Blue" is looked up as "=Blue", while "'Blue" keeps its apostrophe.
  const PlacedName bike =
      PlaceName(lists, 0, WithoutFormulaGuard(Trimmed(row.Field(Column::kGear))));
  // Called even when the bike has no problem, so adding an empty problem must leave the message
  // empty, or no row would become a ride.
  row.Note(bike.problem);
  // Miles and Minutes note a problem whenever they return nothing, so an empty message means both
  // hold values; the dereferences below rest on that.
  if (!row.message().empty()) {
    result.message = row.message();
    return result;
  }
  result.outcome = ListRowOutcome::Ride;
  result.ride.month = static_cast<int16_t>(date->month);
  result.ride.day = static_cast<int16_t>(date->day);
  result.ride.miles = *miles;
  // 135 minutes are stored as 2 hours and 15 minutes.
  result.ride.hours = static_cast<int16_t>(*minutes / 60);
  result.ride.minutes = static_cast<int16_t>(*minutes % 60);
  result.ride.bike = static_cast<int16_t>(bike.position.value_or(0));
  // Judged by the field itself, not by whether a bike position was found.
  result.gearNamed = !Trimmed(row.Field(Column::kGear)).empty();
  return result;
}

}  // namespace spokepad
