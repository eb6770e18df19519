#include "cli/ride_export.h"

#include <charconv>
#include <iterator>
#include <span>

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

namespace {

// The CSV made a run of rides at a time and handed on in pieces of about
// kPiece bytes, so that the CSV of a long diary is never held whole; the
// rides can come from a table or straight from the ride file's pieces.
class RideCsvWriter {
 public:
  RideCsvWriter(const DiaryNames& names, DistanceUnit unit,
                const std::function<void(std::string_view)>& write)
      : write_(write),
        bikes_(names.lists[0]),
        starts_(names.lists[1]),
        destinations_(names.lists[2]),
        routes_(names.lists[3]),
        distances_(unit == DistanceUnit::Kilometres ? KilometreTextCache() : MilesTextCache()) {
    std::vector<std::string> header(kRideCsvColumns.begin(), kRideCsvColumns.end());
    if (unit == DistanceUnit::Kilometres)
      header[kRideCsvMilesColumn] = std::string(kRideCsvKilometresColumn);
    csv_ = CsvLine(header);
    csv_.reserve(kPiece + 4096);
  }

  void Add(std::span<const RideRecord> rides) {
    for (const RideRecord& ride : rides) {
      AppendInteger(csv_, ride.month);
      csv_.push_back(',');
      AppendInteger(csv_, ride.day);
      csv_.push_back(',');
      csv_.append(bikes_.FieldOf(ride.bike));
      csv_.push_back(',');
      // Distances are digits and a point: no CSV field of one needs quotes.
      csv_.append(distances_.TextOf(ride.miles));
      csv_.push_back(',');
      AppendInteger(csv_, ride.hours);
      csv_.push_back(',');
      AppendInteger(csv_, ride.minutes);
      csv_.push_back(',');
      csv_.append(starts_.FieldOf(ride.start));
      csv_.push_back(',');
      csv_.append(destinations_.FieldOf(ride.destination));
      csv_.push_back(',');
      csv_.append(routes_.FieldOf(ride.route));
      csv_.append(kCsvLineEnd);
      if (csv_.size() >= kPiece) {
        write_(csv_);
        csv_.clear();
      }
    }
  }

  // Hands on what is left, the header at least.
  void Finish() {
    if (!csv_.empty()) write_(csv_);
    csv_.clear();
  }

 private:
  static constexpr size_t kPiece = 1 << 20;
  const std::function<void(std::string_view)>& write_;
  const NameFields bikes_;
  const NameFields starts_;
  const NameFields destinations_;
  const NameFields routes_;
  DistanceTextCache distances_;
  std::string csv_;
};

}  // namespace

void WriteRidesAsCsv(const RideTable& rides, const DiaryNames& names,
                     const std::function<void(std::string_view)>& write, DistanceUnit unit) {
  RideCsvWriter csv(names, unit, write);
  csv.Add(rides.slots);
  csv.Finish();
}

void WriteDiaryAsCsv(DataFolder& folder, const DiaryNames& names,
                     const std::function<void(std::string_view)>& write, DistanceUnit unit) {
  // A short last record is refused before a byte is handed on, as when the
  // table was read whole first; the rides then come straight from the
  // file's pieces, with no table of a long diary.
  RefuseShortRideRecord(folder);
  RideCsvWriter csv(names, unit, write);
  ReadDiaryRideRuns(folder, [&csv](std::span<const RideRecord> run) { csv.Add(run); });
  csv.Finish();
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
  WriteDiaryAsCsv(
      folder, names,
      [&](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      },
      unit);
}

}  // namespace spokepad
