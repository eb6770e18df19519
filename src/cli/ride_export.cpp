#include "cli/ride_export.h"

#include <charconv>
#include <iterator>

#include "cli/diary_folder.h"
#include "platform/pc_text.h"
#include "rides/csv.h"
#include "rides/distance_text_cache.h"

namespace spokepad {

namespace {

// The CSV field of every name of one list, made once for the run: a diary of
// a million rides names the same few dozen places over and over. A number
// with no name in the list is an empty field.
class NameFields {
 public:
  explicit NameFields(const std::optional<std::vector<std::string>>& names) {
    const size_t count = names ? names->size() : 0;
    fields_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      const int position = static_cast<int>(i) + 1;
      fields_.push_back(CsvField(FormulaGuarded(PcTextToUtf8(NameAtPosition(names, position)))));
    }
  }

  std::string_view FieldOf(int position) const {
    if (position < 1 || static_cast<size_t>(position) > fields_.size()) return {};
    return fields_[static_cast<size_t>(position - 1)];
  }

 private:
  std::vector<std::string> fields_;
};

void AppendInteger(std::string& out, int value) {
  // Months, days, hours and minutes: one or two digits nearly always.
  if (value >= 0 && value < 10) {
    out.push_back(static_cast<char>('0' + value));
    return;
  }
  if (value >= 10 && value < 100) {
    const char digits[2] = {static_cast<char>('0' + value / 10),
                            static_cast<char>('0' + value % 10)};
    out.append(digits, 2);
    return;
  }
  char digits[8];
  char* const end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  out.append(digits, end);
}

}  // namespace

void WriteRidesAsCsv(const RideTable& rides, const DiaryNames& names,
                     const std::function<void(std::string_view)>& write, DistanceUnit unit) {
  // Handed on in pieces of about this size, so that the CSV of a long diary
  // is never held whole.
  constexpr size_t kPiece = 1 << 20;
  std::vector<std::string> header(kRideCsvColumns.begin(), kRideCsvColumns.end());
  const bool kilometres = unit == DistanceUnit::Kilometres;
  if (kilometres) header[kRideCsvMilesColumn] = std::string(kRideCsvKilometresColumn);
  std::string csv = CsvLine(header);
  csv.reserve(kPiece + 4096);
  const NameFields bikes(names.lists[0]);
  const NameFields starts(names.lists[1]);
  const NameFields destinations(names.lists[2]);
  const NameFields routes(names.lists[3]);
  // Distances are digits and a point: no CSV field of one needs quotes.
  DistanceTextCache distances = kilometres ? KilometreTextCache() : MilesTextCache();
  for (const RideRecord& ride : rides.slots) {
    AppendInteger(csv, ride.month);
    csv.push_back(',');
    AppendInteger(csv, ride.day);
    csv.push_back(',');
    csv.append(bikes.FieldOf(ride.bike));
    csv.push_back(',');
    csv.append(distances.TextOf(ride.miles));
    csv.push_back(',');
    AppendInteger(csv, ride.hours);
    csv.push_back(',');
    AppendInteger(csv, ride.minutes);
    csv.push_back(',');
    csv.append(starts.FieldOf(ride.start));
    csv.push_back(',');
    csv.append(destinations.FieldOf(ride.destination));
    csv.push_back(',');
    csv.append(routes.FieldOf(ride.route));
    csv.append(kCsvLineEnd);
    if (csv.size() >= kPiece) {
      write(csv);
      csv.clear();
    }
  }
  if (!csv.empty()) write(csv);
}

std::string RidesAsCsv(const RideTable& rides, const DiaryNames& names, DistanceUnit unit) {
  std::string csv;
  WriteRidesAsCsv(
      rides, names, [&](std::string_view piece) { csv.append(piece); }, unit);
  return csv;
}

std::string ExportDiary(DataFolder& folder, DistanceUnit unit) {
  DiaryNames names = ReadAllDiaryNames(folder);
  return RidesAsCsv(ReadDiaryRides(folder), names, unit);
}

void ExportDiary(DataFolder& folder, std::ostream& out, DistanceUnit unit) {
  DiaryNames names = ReadAllDiaryNames(folder);
  WriteRidesAsCsv(
      ReadDiaryRides(folder), names,
      [&](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      },
      unit);
}

}  // namespace spokepad
