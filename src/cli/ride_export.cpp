#include "cli/ride_export.h"

#include "cli/diary_folder.h"
#include "platform/pc_text.h"
#include "rides/csv.h"
#include "rides/miles_text.h"
#include "rides/shown_distance.h"

namespace spokepad {

void WriteRidesAsCsv(const RideTable& rides, const DiaryNames& names,
                     const std::function<void(std::string_view)>& write, DistanceUnit unit) {
  // Handed on in pieces of about this size, so that the CSV of a long diary
  // is never held whole.
  constexpr size_t kPiece = 1 << 20;
  std::vector<std::string> header(kRideCsvColumns.begin(), kRideCsvColumns.end());
  const bool kilometres = unit == DistanceUnit::Kilometres;
  if (kilometres) header[kRideCsvMilesColumn] = std::string(kRideCsvKilometresColumn);
  std::string csv = CsvLine(header);
  const auto name = [&](size_t list, int position) {
    return FormulaGuarded(PcTextToUtf8(NameAtPosition(names.lists[list], position)));
  };
  for (const RideRecord& ride : rides.slots) {
    csv += CsvLine({std::to_string(ride.month), std::to_string(ride.day), name(0, ride.bike),
                    kilometres ? KilometreText(ride.miles) : MilesText(ride.miles),
                    std::to_string(ride.hours), std::to_string(ride.minutes), name(1, ride.start),
                    name(2, ride.destination), name(3, ride.route)});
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
