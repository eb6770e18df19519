/*
 * Turns the text of a ride CSV into a plan without changing the diary: the new rides, the grown
 * name lists and the problems by line. The header is first mapped from columns to field positions,
 * and each row is then read through that map, so a header problem ends the work before any row.
 * Names are resolved against four lists that grow row by row, so a name one row adds is found by
 * the next. A row with a problem gives no ride, and its message is merged by line with those of
 * the CSV parser.
 */
#include "cli/ride_import.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "cli/csv.h"
#include "cli/miles_text.h"
#include "cli/pc_text.h"
#include "lists/name_list.h"
#include "rides/ride_file.h"

namespace spokepad {

namespace {

// This array, kListWords, kNameColumns and the plan's lists share one index: 0 bike, 1 start, 2
// destination, 3 route. A change of order must be made in all of them, or names land in the wrong
// list.
constexpr ListKind kKinds[] = {ListKind::Bike, ListKind::Start, ListKind::Destination,
                               ListKind::Route};
constexpr std::string_view kListWords[] = {"bike", "start", "destination", "route"};
constexpr int kMaxMiles = 99999;
constexpr int kColumnCount = static_cast<int>(kRideCsvColumns.size());

// The order must be that of kRideCsvColumns, because a Column is used as an index both into that
// array and into Header::fieldOf.
enum Column { kMonth, kDay, kBike, kMiles, kHours, kMinutes, kStart, kDestination, kRoute };
constexpr Column kNameColumns[] = {kBike, kStart, kDestination, kRoute};

// A field as it may be shown on a terminal: control characters (C0, DEL and
// C1) become \xHH, so a crafted file cannot drive the terminal that shows its
// errors.
std::string Shown(std::string_view text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // U+0080 to U+009F take two bytes in UTF-8, C2 and then 80 to 9F, so the pair is recognised
    // together; C2 before any other byte is copied as it is.
    const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || c1) {
      // The second byte of the pair equals the code point, so C2 85 is shown as \x85. The
      // increment steps over that byte, which would otherwise be copied raw after the escape.
      const unsigned value = c1 ? static_cast<unsigned char>(text[++i]) : byte;
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", value);
      shown += hex;
    } else {
      shown.push_back(text[i]);
    }
  }
  return "'" + shown + "'";
}

// None means that the text is empty or holds something besides digits, a sign or a space included.
// Digits too many for an int still count as a number: 99999999999 gives 1000000, which the
// caller's range check then refuses.
std::optional<int> WholeNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return 1'000'000;  // past any range
  return value;
}

// Expects a month already known to be 1 to 12. February has 29 days because the columns carry no
// year to tell leap years by.
int LastDayOf(int month) {
  if (month == 2) return 29;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return 31;
}

// Counts the bytes that are not of the form 10xxxxxx, the form of a UTF-8 continuation byte: "é"
// is C3 A9 and counts once. The text must be valid UTF-8 for the count to mean characters.
size_t CharacterCount(std::string_view utf8) {
  size_t count = 0;
  for (char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string HeaderText() {
  std::string text;
  for (std::string_view column : kRideCsvColumns) {
    if (!text.empty()) text += ",";
    text += column;
  }
  return text;
}

// One list as the import grows it.
struct GrowingList {
  std::vector<std::string> names;
  std::unordered_map<std::string, int> positions;  // first position of each name
  int room = 0;                                    // names it may hold
  bool grew = false;

  // Positions count from 1, as 0 stands for an empty name. A present list that already has `room`
  // names or more keeps them all but takes no new one.
  GrowingList(const std::optional<std::vector<std::string>>& present, ListKind kind)
      : room(NameListCapacity(kind) - 1) {
    if (present) names = *present;
    for (size_t i = 0; i < names.size(); ++i) {
      // emplace leaves an existing key alone, so a name that stands twice in the list keeps its
      // first position.
      positions.emplace(names[i], static_cast<int>(i) + 1);
    }
  }

  // The name's position, appending it when new; none when the list is full.
  std::optional<int> PositionOf(const std::string& name) {
    if (name.empty()) return 0;
    // Looked up before the room is checked, so a full list still serves the names it has and
    // refuses only new ones.
    if (auto found = positions.find(name); found != positions.end()) return found->second;
    if (static_cast<int>(names.size()) >= room) return std::nullopt;
    names.push_back(name);
    grew = true;
    // The size after the append is the position counted from 1: the first name of an empty list
    // gets 1.
    const int position = static_cast<int>(names.size());
    positions.emplace(name, position);
    return position;
  }
};

// The columns of the header: where each field of a row goes, or the problems.
struct Header {
  std::array<int, kColumnCount> fieldOf{};  // column -> field index
  std::vector<std::string> problems;
};

Header ReadHeader(const std::vector<std::string>& fields) {
  Header header;
  // 0 is a valid field index, so a column not yet seen is marked with -1; the checks for repeated
  // and missing columns both rest on this.
  header.fieldOf.fill(-1);
  for (size_t i = 0; i < fields.size(); ++i) {
    int column = -1;
    for (int c = 0; c < kColumnCount; ++c) {
      // The match is exact, letter case and spaces included.
      if (fields[i] == kRideCsvColumns[static_cast<size_t>(c)]) column = c;
    }
    if (column < 0) {
      header.problems.push_back("unknown column " + Shown(fields[i]));
    } else if (header.fieldOf[static_cast<size_t>(column)] >= 0) {
      // The text equals a known column name here, so it needs no Shown. The first field with the
      // name keeps the column.
      header.problems.push_back("column " + fields[i] + " given twice");
    } else {
      header.fieldOf[static_cast<size_t>(column)] = static_cast<int>(i);
    }
  }
  for (int c = 0; c < kColumnCount; ++c) {
    if (header.fieldOf[static_cast<size_t>(c)] < 0) {
      header.problems.push_back("missing column " +
                                std::string(kRideCsvColumns[static_cast<size_t>(c)]));
    }
  }
  return header;
}

// Checks one row and gathers its problems in a single message. It keeps references only, so the
// fields and the header must outlive it.
class RowChecker {
 public:
  RowChecker(const std::vector<std::string>& fields, const Header& header)
      : fields_(fields), header_(header) {}

  // There is no bounds check: the header must be without problems, so that no index is -1, and the
  // row must have as many fields as the header. PlanImport makes sure of both first.
  const std::string& Field(Column column) const {
    return fields_[static_cast<size_t>(header_.fieldOf[static_cast<size_t>(column)])];
  }

  // A whole number within [low, high], or a problem noted.
  std::optional<int> Number(Column column, int low, int high) {
    const std::string& text = Field(column);
    const std::string name(kRideCsvColumns[column]);
    std::optional<int> value = WholeNumber(text);
    if (!value) {
      Note(name + " " + Shown(text) + " is not a whole number");
      return std::nullopt;
    }
    if (*value < low || *value > high) {
      // The text is all digits at this point, so it goes into the message unescaped.
      Note(name + " " + text + " is not " + std::to_string(low) + " to " + std::to_string(high));
      return std::nullopt;
    }
    return value;
  }

  std::optional<Real48> Miles() {
    const std::string& text = Field(kMiles);
    std::optional<Real48> miles = MilesFromText(text);
    // A missing value has two causes: text that is no decimal number, told here, and a decimal
    // number that MilesFromText gives no value for, which the next check reports as too high.
    if (!miles && !IsDecimalText(text)) {
      Note("miles " + Shown(text) + " is not a decimal number such as 12.3");
      return std::nullopt;
    }
    if (!miles || miles->ToDouble() > kMaxMiles) {
      Note("miles " + text + " is above " + std::to_string(kMaxMiles));
      return std::nullopt;
    }
    if (miles->ToDouble() <= 0) {
      Note("miles " + text + " is not above 0");
      return std::nullopt;
    }
    return miles;
  }

  // The name in PC characters, or a problem noted.
  std::optional<std::string> Name(size_t list) {
    const std::string& text = Field(kNameColumns[list]);
    const std::string what = std::string(kListWords[list]) + " name " + Shown(text);
    PcTextResult pc = Utf8ToPcText(text);
    if (pc.problem == PcTextProblem::NotUtf8) {
      Note(what + " is not UTF-8 text");
      return std::nullopt;
    }
    if (pc.problem == PcTextProblem::NotInPcSet) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(pc.character));
      Note(what + " holds " + code + ", which the PC character set lacks");
      return std::nullopt;
    }
    // The limit is in characters, not bytes, so accented letters do not shorten the name a user
    // may give. The NotUtf8 case has returned by now, as CharacterCount needs.
    if (CharacterCount(text) > static_cast<size_t>(kNameLength)) {
      Note(what + " is longer than " + std::to_string(kNameLength) + " characters");
      return std::nullopt;
    }
    return pc.pcText;
  }

  // Joins the problems of a row with "; ", which keeps the plan to one problem for each bad row.
  void Note(std::string problem) {
    if (!message_.empty()) message_ += "; ";
    message_ += problem;
  }
  const std::string& message() const { return message_; }

 private:
  const std::vector<std::string>& fields_;
  const Header& header_;
  std::string message_;
};

}  // namespace

ImportPlan PlanImport(std::string_view csv, const DiaryNames& names) {
  ImportPlan plan;
  CsvDocument document = ReadCsv(csv);
  std::vector<GrowingList> lists;
  for (size_t i = 0; i < 4; ++i) lists.emplace_back(names.lists[i], kKinds[i]);
  // Every return goes through here, so the plan carries the four lists even when the import stops
  // at the header; they are then unchanged.
  const auto finish = [&] {
    for (size_t i = 0; i < 4; ++i) {
      plan.lists[i] = lists[i].names;
      plan.listGrew[i] = lists[i].grew;
    }
    return plan;
  };

  // Problems of form come first in line order with those of content.
  std::vector<ImportProblem> formProblems;
  for (const CsvProblem& problem : document.problems) {
    formProblems.push_back({problem.line, problem.message});
  }
  const int headerLine = document.records.empty() ? 0 : document.records.front().line;
  if (document.records.empty() ||
      (!formProblems.empty() && formProblems.front().line < headerLine)) {
    plan.problems = formProblems;
    if (plan.problems.empty()) {
      plan.problems.push_back({1, "no header line: the first line must be " + HeaderText()});
    }
    return finish();
  }
  Header header = ReadHeader(document.records.front().fields);
  for (const std::string& problem : header.problems) {
    plan.problems.push_back({headerLine, problem});
  }
  // The rows cannot be looked up through an incomplete map, so only the parser's problems are
  // added. The first of them is not above the header line, as the check before made sure.
  if (!header.problems.empty()) {
    for (const ImportProblem& problem : formProblems) plan.problems.push_back(problem);
    return finish();
  }

  std::vector<ImportProblem> rowProblems;
  for (size_t r = 1; r < document.records.size(); ++r) {
    const CsvRecord& record = document.records[r];
    // This must come before any Field call, or a short row would be read past its end. A header
    // without problems has each column exactly once, so fieldOf.size() is also its number of
    // fields.
    if (record.fields.size() != document.records.front().fields.size()) {
      rowProblems.push_back({record.line, std::to_string(record.fields.size()) +
                                              " fields where the header has " +
                                              std::to_string(header.fieldOf.size())});
      continue;
    }
    RowChecker row(record.fields, header);
    RideRecord ride;
    // The checks go on after one fails, so a row with month 13 and minutes 75 tells both at once.
    std::optional<int> month = row.Number(kMonth, 1, 12);
    std::optional<int> day = row.Number(kDay, 1, 31);
    // Day 31 passes the range above but not in month 4, where the last day is 30. Both numbers
    // must be good, so a bad month brings no second complaint about the day.
    if (month && day && *day > LastDayOf(*month)) {
      row.Note("day " + std::to_string(*day) + " does not exist in month " +
               std::to_string(*month));
    }
    std::optional<Real48> miles = row.Miles();
    std::optional<int> hours = row.Number(kHours, 0, 23);
    std::optional<int> minutes = row.Number(kMinutes, 0, 59);
    if (hours && minutes && *hours == 0 && *minutes == 0) {
      row.Note("no riding time: hours and minutes are both 0");
    }
    std::array<int, 4> positions{};
    for (size_t list = 0; list < 4; ++list) {
      std::optional<std::string> name = row.Name(list);
      if (!name) continue;
      std::optional<int> position = lists[list].PositionOf(*name);
      if (!position) {
        row.Note(std::string(kListWords[list]) + " name " + Shown(row.Field(kNameColumns[list])) +
                 " does not fit: the " + std::string(kListWords[list]) + " list holds " +
                 std::to_string(lists[list].room) + " names");
        continue;
      }
      positions[list] = *position;
    }
    // Each missing value above left a note, so an empty message proves that all the optionals read
    // below hold one.
    if (!row.message().empty()) {
      rowProblems.push_back({record.line, row.message()});
      continue;
    }
    ride.month = static_cast<int16_t>(*month);
    ride.day = static_cast<int16_t>(*day);
    ride.miles = *miles;
    ride.hours = static_cast<int16_t>(*hours);
    ride.minutes = static_cast<int16_t>(*minutes);
    ride.bike = static_cast<int16_t>(positions[0]);
    ride.start = static_cast<int16_t>(positions[1]);
    ride.destination = static_cast<int16_t>(positions[2]);
    ride.route = static_cast<int16_t>(positions[3]);
    plan.rides.push_back(ride);
  }
  // Both kinds of problems, in the order of their lines.
  size_t f = 0, w = 0;
  while (f < formProblems.size() || w < rowProblems.size()) {
    if (w == rowProblems.size() ||
        (f < formProblems.size() && formProblems[f].line < rowProblems[w].line)) {
      plan.problems.push_back(formProblems[f++]);
    } else {
      plan.problems.push_back(rowProblems[w++]);
    }
  }
  return finish();
}

std::vector<std::string> ImportProblemLines(const ImportPlan& plan, std::string_view fileName) {
  std::vector<std::string> lines;
  for (const ImportProblem& problem : plan.problems) {
    lines.push_back(std::string(fileName) + ":" + std::to_string(problem.line) + ": " +
                    problem.message);
  }
  return lines;
}

// Works on a copy of `present`. It does not look at plan.problems: the rides of the good rows are
// joined even when other rows failed.
RideTable RidesAfterImport(const RideTable& present, const ImportPlan& plan) {
  RideTable table = present;
  table.slots.insert(table.slots.end(), plan.rides.begin(), plan.rides.end());
  SortRidesByDate(table);
  return table;
}

}  // namespace spokepad
