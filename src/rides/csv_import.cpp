/*
 * Turns the records of one CSV into rides and line-numbered problems. ReadCsvRides feeds a single
 * CsvRideReading through callbacks: the separator is chosen from the first line, the first record
 * is taken as the header, and later records are rows read by that header's column positions. A
 * diary's row goes through RideOfRow and RowChecker, an activity list's through RideOfListRow, and
 * both share the caller's ImportLists. A bad row is told and reading goes on, while a refused
 * header silences the rows after it. Finish comes last, as it alone can tell that no header came.
 */
#include "rides/csv_import.h"

#include <charconv>
#include <optional>
#include <utility>

#include "platform/problem_lines.h"
#include "platform/shown_text.h"
#include "rides/csv.h"
#include "rides/decimal_mark.h"
#include "rides/header_words.h"
#include "rides/miles_text.h"
#include "rides/month_names.h"
#include "rides/ride_csv_columns.h"
#include "rides/ride_limits.h"
#include "rides/ride_refusals.h"
#include "rides/shown_distance.h"

namespace spokepad {

namespace {

constexpr int kColumnCount = static_cast<int>(kRideCsvColumns.size());

// The values index kRideCsvColumns and Header::fieldOf, so their order has to be that of
// kRideCsvColumns.
enum Column { kMonth, kDay, kBike, kMiles, kHours, kMinutes, kStart, kDestination, kRoute };
// A column's place here is also the list number given to PlaceName and the index into RideOfRow's
// positions, so a reordering has to change all three together.
constexpr Column kNameColumns[] = {kBike, kStart, kDestination, kRoute};
// Columns a file may leave out: their names are then empty.
constexpr bool IsOptional(int column) {
  return column == kStart || column == kDestination || column == kRoute;
}

// Digits alone are taken: an empty text, a sign, a point or an inner space gives none, while
// leading zeros are fine ("007" is 7). Callers trim first.
std::optional<int> WholeNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // With nothing but digits left, the failure to expect is overflow. A large value instead of none
  // makes Number say that 99999999999 is out of range, not that it is no whole number.
  if (error != std::errc{} || end != text.data() + text.size()) return 1'000'000;  // past any range
  return value;
}

std::string HeaderText() {
  std::string text;
  for (std::string_view column : kRideCsvColumns) {
    if (!text.empty()) text += ",";
    text += column;
  }
  return text;
}

// What a first line that names no known column must be, and what it is.
std::string NoHeaderText(std::string_view found) {
  return "no header line: the first line must name the columns " + HeaderText() +
         " (start, destination and route may be left out), or an activity list's Activity "
         "Date, Activity Type, Moving Time, Distance and Activity Gear; " +
         std::string(found);
}
// The fields are joined again with the file's own separator, so the message shows the line much as
// it stands in the file, though without the quotes the reader took off.
std::string NoHeaderText(const std::vector<std::string>& fields, char separator) {
  std::string line;
  for (const std::string& field : fields) {
    if (!line.empty()) line.push_back(separator);
    line += field;
  }
  return NoHeaderText("it holds " + QuotedField(line));
}

// The column a header's name stands for, or -1: the distance's column is
// named miles, or km for a file written in kilometres.
int ColumnNamed(std::string_view name) {
  // Names are compared exactly, so callers pass them already trimmed and in lower case.
  if (name == kRideCsvKilometresColumn) return kMiles;
  for (int c = 0; c < kColumnCount; ++c) {
    if (name == kRideCsvColumns[static_cast<size_t>(c)]) return c;
  }
  return -1;
}

int KnownRideColumns(const std::vector<std::string>& fields) {
  int known = 0;
  for (const std::string& field : fields)
    known += ColumnNamed(Lowered(Trimmed(field))) >= 0 ? 1 : 0;
  return known;
}

// How many of a header's names the import knows, read with `separator`.
int KnownColumns(std::string_view firstLine, char separator) {
  const CsvDocument header = ReadCsv(firstLine, separator);
  // A first line that is blank or not well formed under this separator yields no record and counts
  // as knowing nothing.
  if (header.records.empty()) return 0;
  const std::vector<std::string>& fields = header.records.front().fields;
  // An activity list's names need not be ride columns; the 2 lets the separator that splits such a
  // header properly win over the one that leaves it whole.
  return KnownRideColumns(fields) + (IsActivityListHeader(fields) ? 2 : 0);
}

// Commas, unless the header names more known columns split by semicolons.
char SeparatorOfHeader(std::string_view firstLine) {
  // "month;day;bike" knows three names split by semicolons and none by commas, so it gives ';'. A
  // tie, such as the single name "miles" with one each way, stays with commas.
  return KnownColumns(firstLine, ';') > KnownColumns(firstLine, ',') ? ';' : ',';
}

// The columns of the header: where each field of a row goes, or the problems.
struct Header {
  std::array<int, kColumnCount> fieldOf{};  // column -> field index, -1 when left out
  size_t fieldCount = 0;
  std::vector<std::string> problems;
  std::vector<std::string> ignored;
  bool namesNone = false;
  bool kilometres = false;  // the distance's column is km
};

// Maps each known name to the first field that bears it: "Day, Month, Bike" puts 0 at kDay, 1 at
// kMonth and 2 at kBike. Repeated and missing columns are gathered rather than stopping at the
// first, and the caller refuses the header if there is any problem.
Header ReadHeader(const std::vector<std::string>& fields, char separator) {
  Header header;
  header.fieldOf.fill(-1);
  header.fieldCount = fields.size();
  int known = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string name = Lowered(Trimmed(fields[i]));
    const int column = ColumnNamed(name);
    const bool kilometres = name == kRideCsvKilometresColumn;
    if (column < 0) {
      header.ignored.push_back(fields[i]);
    } else if (header.fieldOf[static_cast<size_t>(column)] >= 0) {
      ++known;
      // Miles and km side by side could disagree, and neither says which
      // is meant.
      header.problems.push_back(column == kMiles && kilometres != header.kilometres
                                    ? "columns miles and km both given: a ride has one distance"
                                    : "column " + name + " given twice");
    } else {
      // Set by the first distance column alone, so that a later one can be compared with it:
      // "miles,km" is told as two units, "miles,miles" as a name given twice.
      if (column == kMiles) header.kilometres = kilometres;
      ++known;
      header.fieldOf[static_cast<size_t>(column)] = static_cast<int>(i);
    }
  }
  // With no known name the line is probably no header, so one message replaces a list of missing
  // columns, and its fields are not reported as ignored too.
  if (known == 0) {
    header.namesNone = true;
    header.problems = {NoHeaderText(fields, separator)};
    header.ignored.clear();
    return header;
  }
  for (int c = 0; c < kColumnCount; ++c) {
    if (header.fieldOf[static_cast<size_t>(c)] < 0 && !IsOptional(c)) {
      header.problems.push_back("missing column " +
                                std::string(kRideCsvColumns[static_cast<size_t>(c)]));
    }
  }
  return header;
}

// Reads the fields of one row by column and gathers what is wrong with them in one message, going
// on after a failure so that the rider sees all of a row's problems at once. It holds references
// to the row and the header, so it must not outlive either.
class RowChecker {
 public:
  RowChecker(const std::vector<std::string>& fields, const Header& header, char decimalMark)
      : fields_(fields), header_(header), decimalMark_(decimalMark) {}

  // A column left out of the header gives an empty text. The index is not checked against the row,
  // because TakeRecord has already turned away rows whose field count differs from the header's.
  std::string_view Field(Column column) const {
    const int index = header_.fieldOf[static_cast<size_t>(column)];
    if (index < 0) return {};
    return fields_[static_cast<size_t>(index)];
  }

  // A whole number within [low, high], or a problem noted.
  std::optional<int> Number(Column column, int low, int high) {
    const std::string_view text = Trimmed(Field(column));
    const std::string name(kRideCsvColumns[column]);
    std::optional<int> value = WholeNumber(text);
    if (!value) {
      // The field is quoted untrimmed here, so an empty or blank one can be seen in the message.
      Note(name + " " + QuotedField(Field(column)) + " is not a whole number");
      return std::nullopt;
    }
    if (*value < low || *value > high) {
      Note(name + " " + ShownField(text) + " is not " + std::to_string(low) + " to " +
           std::to_string(high));
      return std::nullopt;
    }
    return value;
  }

  // The stored miles of the distance's column, read as miles or as km.
  std::optional<Real48> Miles() {
    const std::string_view text = Trimmed(Field(kMiles));
    // In a file of semicolons "12,3" becomes "12.3" and "12.3" gives none; in a file of commas it
    // is the other way round.
    const std::optional<std::string> pointed = WithDecimalPoint(text, decimalMark_);
    const bool km = header_.kilometres;
    std::optional<Real48> miles;
    if (pointed) miles = km ? MilesOfKilometreText(*pointed) : MilesFromText(*pointed);
    const std::string word = km ? std::string(kRideCsvKilometresColumn) : "miles";
    // Two failures are told apart: text that is no decimal number ends here, while a proper
    // decimal that could not be turned into miles falls through and is told as above the limit.
    if (!miles && (!pointed || !IsDecimalText(*pointed))) {
      Note(word + " " + QuotedField(Field(kMiles)) + " is not a decimal number such as " +
           DecimalExample(decimalMark_));
      return std::nullopt;
    }
    const std::string shown = ShownField(text);
    // The ride file's limit holds in miles whichever unit the file is in.
    if (!miles || miles->ToLongDouble() > kMaxRideMiles) {
      Note(km ? "km " + shown + " is above " + std::to_string(kMaxRideMiles) + " miles"
              : CsvMilesAboveTheMost(shown));
      return std::nullopt;
    }
    if (miles->ToLongDouble() <= 0) {
      Note(km ? "km " + shown + " is not above 0" : CsvNoMiles(shown));
      return std::nullopt;
    }
    return miles;
  }

  // A row counts as good when the message is still empty, and RideOfRow passes on placed.problem
  // untested, so noting an empty problem has to leave the message empty.
  void Note(const std::string& problem) { AddProblem(message_, problem); }
  const std::string& message() const { return message_; }

 private:
  const std::vector<std::string>& fields_;
  const Header& header_;
  char decimalMark_;
  std::string message_;
};

// The ride of one row whose field count is the header's; none, with every
// problem of the row on one line in `problem`, when a field is refused.
std::optional<RideRecord> RideOfRow(const std::vector<std::string>& fields, const Header& header,
                                    char decimalMark, ImportLists& lists, std::string& problem) {
  RowChecker row(fields, header, decimalMark);
  std::optional<int> month = row.Number(kMonth, 1, static_cast<int>(kMonthNames.size()));
  std::optional<int> day = row.Number(kDay, 1, kMaxDayOfMonth);
  // Number has checked each by itself; day 31 with month 4 passes both ranges and fails here.
  // LastDayOfMonth is asked only about a month known to be in range.
  if (month && day && *day > LastDayOfMonth(*month)) {
    row.Note("day " + std::to_string(*day) + " does not exist in month " + std::to_string(*month));
  }
  std::optional<Real48> miles = row.Miles();
  std::optional<int> hours = row.Number(kHours, 0, kMaxRideHours);
  std::optional<int> minutes = row.Number(kMinutes, 0, kMaxRideMinutes);
  // Zero is allowed for either one, as in 0 hours 45 minutes, but not for both.
  if (hours && minutes && *hours == 0 && *minutes == 0) row.Note(std::string(kCsvNoRidingTime));
  std::array<int, 4> positions{};
  for (size_t list = 0; list < 4; ++list) {
    // Names are not trimmed as the numbers are. The apostrophe that export puts before a formula
    // character comes off first, so "'=Loop" is looked up as "=Loop".
    PlacedName placed = PlaceName(lists, list, WithoutFormulaGuard(row.Field(kNameColumns[list])));
    row.Note(placed.problem);
    if (placed.position) positions[list] = *placed.position;
  }
  // The dereferences below rest on this test: Number and Miles note a problem whenever they return
  // none, so an empty message means that all the values are there.
  if (!row.message().empty()) {
    problem = row.message();
    return std::nullopt;
  }
  RideRecord ride;
  ride.month = static_cast<int16_t>(*month);
  ride.day = static_cast<int16_t>(*day);
  ride.miles = *miles;
  ride.hours = static_cast<int16_t>(*hours);
  ride.minutes = static_cast<int16_t>(*minutes);
  ride.bike = static_cast<int16_t>(positions[0]);
  ride.start = static_cast<int16_t>(positions[1]);
  ride.destination = static_cast<int16_t>(positions[2]);
  ride.route = static_cast<int16_t>(positions[3]);
  return ride;
}

// One file's records as they come: the first is its header, which says
// whether the rows are a diary's or an activity list's.
class CsvRideReading {
 public:
  // The lists, callbacks and choice are kept by reference and have to outlive the reading.
  CsvRideReading(ImportLists& lists, const std::function<void(const RideRecord&)>& onRide,
                 const std::function<void(ImportProblem)>& onProblem, const CsvChoice& choice)
      : lists_(lists), onRide_(onRide), onProblem_(onProblem), choice_(choice) {}

  // Has to run before the header is taken: the separator kept here also decides the decimal mark
  // of the rows.
  char ChooseSeparator(std::string_view firstLine) {
    separator_ = SeparatorOfHeader(firstLine);
    return separator_;
  }

  void TakeRecord(const CsvRecord& record) {
    // Without an accepted header no field can be placed, so later records are dropped without a
    // problem each. After a malformed record before the header, the next record may be a ride and
    // must not be taken for the header.
    if (headerRefused_ || formBeforeHeader_) return;
    if (!headerRead_) {
      TakeHeader(record);
      return;
    }
    const size_t headerFields = reading_.activityList ? listFieldCount_ : rideHeader_.fieldCount;
    // Comes before any field is looked up by the header's indexes; a row of 8 fields under a
    // header of 9 is refused whole.
    if (record.fields.size() != headerFields) {
      onProblem_({record.line, std::to_string(record.fields.size()) +
                                   " fields where the header has " + std::to_string(headerFields)});
      return;
    }
    if (reading_.activityList) {
      TakeListRow(record);
      return;
    }
    std::string problem;
    if (std::optional<RideRecord> ride =
            RideOfRow(record.fields, rideHeader_, DecimalMarkOf(separator_), lists_, problem)) {
      onRide_(*ride);
    } else {
      onProblem_({record.line, std::move(problem)});
    }
  }

  void TakeFormProblem(const CsvProblem& problem) {
    if (!headerRead_) formBeforeHeader_ = true;
    onProblem_({problem.line, problem.message});
  }

  CsvReading Finish() {
    // Also true when the first record was malformed; but that problem has been told already, so
    // the message below is kept for a file without any record.
    if (!headerRead_) reading_.namesNoColumn = true;
    if (!headerRead_ && !formBeforeHeader_) {
      onProblem_({1, NoHeaderText("the file holds no line")});
    }
    // The result is moved out, so this is called once, after the last record.
    return std::move(reading_);
  }

 private:
  void TakeHeader(const CsvRecord& record) {
    // Set even if the header is then refused, so no later record is tried as a header.
    headerRead_ = true;
    reading_.headerLine = record.line;
    std::vector<std::string> problems;
    if (IsActivityListHeader(record.fields)) {
      reading_.activityList = true;
      // Built here rather than in the constructor because the decimal mark depends on the
      // separator, which is known only once the first line has been seen.
      listChoice_ = {.year = choice_.year,
                     .anySport = choice_.anySport,
                     .distances = choice_.listUnits,
                     .decimalMark = DecimalMarkOf(separator_)};
      listHeader_ = ReadActivityListHeader(record.fields, listChoice_);
      listFieldCount_ = record.fields.size();
      problems = listHeader_.problems;
    } else {
      rideHeader_ = ReadHeader(record.fields, separator_);
      reading_.ignoredColumns = rideHeader_.ignored;
      reading_.namesNoColumn = rideHeader_.namesNone;
      problems = rideHeader_.problems;
    }
    for (const std::string& problem : problems) onProblem_({record.line, problem});
    headerRefused_ = !problems.empty();
  }

  void TakeListRow(const CsvRecord& record) {
    ListRow row = RideOfListRow(record.fields, listHeader_, lists_, listChoice_);
    switch (row.outcome) {
      case ListRowOutcome::Ride:
        // True from onListedRide means that the callback has taken the ride, and onRide_ does not
        // get it as well.
        if (!choice_.onListedRide || !choice_.onListedRide(row)) {
          onRide_(row.ride);
        }
        break;
      case ListRowOutcome::OtherYear:
        ++reading_.otherYears;
        break;
      case ListRowOutcome::OtherSport:
        // One whose activity file the import may read is counted once,
        // when the import knows whether it did.
        if (row.file.empty() || !choice_.onListedRide || !choice_.onListedRide(row)) {
          // For a row of another sport the message serves as the key of the count. A row that
          // names no activity file is counted without being offered.
          ++reading_.otherSports[row.message];
        }
        break;
      case ListRowOutcome::Problem:
        onProblem_({record.line, std::move(row.message)});
        break;
    }
  }

  ImportLists& lists_;
  const std::function<void(const RideRecord&)>& onRide_;
  const std::function<void(ImportProblem)>& onProblem_;
  const CsvChoice& choice_;
  CsvReading reading_;
  char separator_ = ',';
  bool headerRead_ = false;
  bool headerRefused_ = false;
  bool formBeforeHeader_ = false;
  Header rideHeader_;
  ActivityListHeader listHeader_;
  ListChoice listChoice_;
  size_t listFieldCount_ = 0;
};

}  // namespace

CsvReading ReadCsvRides(const PieceSource& pieces, ImportLists& lists,
                        const std::function<void(const RideRecord&)>& onRide,
                        const std::function<void(ImportProblem)>& onProblem,
                        const CsvChoice& choice) {
  CsvRideReading reading(lists, onRide, onProblem, choice);
  // The reader gives the records and its own problems in line order, and
  // each record is checked as it comes, so every problem is told in line
  // order as it is found.
  ReadCsvRecords(
      pieces, [&](std::string_view firstLine) { return reading.ChooseSeparator(firstLine); },
      [&](CsvRecord& record) { reading.TakeRecord(record); },
      [&](const CsvProblem& problem) { reading.TakeFormProblem(problem); });
  return reading.Finish();
}

std::string CsvProblemLine(std::string_view fileName, const ImportProblem& problem) {
  return std::string(fileName) + ":" + std::to_string(problem.line) + ": " + problem.message;
}

}  // namespace spokepad
