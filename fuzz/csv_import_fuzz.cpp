// Any bytes as a CSV file to import: the reader and every row's checks. No
// input may crash or reach undefined behaviour; a record the reader takes
// reads back the same once written out; every ride the checks take is one a
// diary can hold, and the accepted rides survive an export and a second
// import unchanged, adding no name to any list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ride_export.h"
#include "rides/csv.h"
#include "rides/csv_import.h"
#include "rides/ride_table.h"

using namespace spokepad;

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// A line of nothing but spaces and tabs is a blank line, which the reader
// skips, and a byte-order mark counts only at the start of a file: neither
// can come back from one record written alone.
bool ReadsBackAlone(const CsvRecord& record) {
  if (record.fields.size() == 1 && record.fields[0].find_first_not_of(" \t") == std::string::npos)
    return false;
  return std::string_view(record.fields[0]).substr(0, 3) != "\xEF\xBB\xBF";
}

void CheckRecordsReadBack(std::string_view bytes) {
  for (const CsvRecord& record : ReadCsv(bytes).records) {
    Check(!record.fields.empty());
    if (!ReadsBackAlone(record)) continue;
    const CsvDocument again = ReadCsv(CsvLine(record.fields));
    Check(again.problems.empty());
    Check(again.records.size() == 1 && again.records[0].fields == record.fields);
  }
}

// Within what the entry form lets a user type and the lists hold.
void CheckRideFitsTheDiary(const RideRecord& ride, const ImportLists& lists) {
  Check(ride.month >= 1 && ride.month <= 12);
  // February has its 29th whatever the year, as on the form.
  constexpr int kLastDay[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  Check(ride.day >= 1 && ride.day <= kLastDay[ride.month - 1]);
  Check(ride.hours >= 0 && ride.hours <= 23);
  Check(ride.minutes >= 0 && ride.minutes <= 59);
  const long double miles = ride.miles.ToLongDouble();
  Check(miles >= 0 && miles <= 99999);
  const int positions[] = {ride.bike, ride.start, ride.destination, ride.route};
  for (size_t list = 0; list < 4; ++list)
    Check(positions[list] >= 0 &&
          positions[list] <= static_cast<int>(lists.lists[list].names().size()));
}

DiaryNames FixedNames() {
  DiaryNames names;
  names.lists[0] = std::vector<std::string>{"Trek", "Cannondale"};
  names.lists[1] = std::vector<std::string>{"Home", "Caf\x82"};
  names.lists[2] = std::vector<std::string>{};
  // No route list file at all.
  return names;
}

// One CSV read as the import command reads it: the rides its rows give, and
// whether any row was refused.
struct CsvRead {
  explicit CsvRead(const DiaryNames& names) : lists(names) {}
  std::vector<RideRecord> rides;
  bool refused = false;
  ImportLists lists;
};

CsvRead Read(std::string_view bytes, const DiaryNames& names) {
  CsvRead read(names);
  // An activity list's rows are read only when its distances' unit is known.
  CsvChoice choice;
  choice.listUnits = ListUnit::Kilometres;
  ReadCsvRides(
      PiecesOf(bytes), read.lists, [&](const RideRecord& ride) { read.rides.push_back(ride); },
      [&](const ImportProblem&) { read.refused = true; }, choice);
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckRecordsReadBack(bytes);

  const CsvRead first = Read(bytes, FixedNames());
  for (const RideRecord& ride : first.rides) CheckRideFitsTheDiary(ride, first.lists);
  // A name a list gains is one a list file holds: 20 PC characters at most.
  for (const GrowingList& list : first.lists.lists)
    for (const std::string& name : list.names()) Check(name.size() <= 20);

  DiaryNames after;
  for (size_t list = 0; list < 4; ++list) after.lists[list] = first.lists.lists[list].names();
  RideTable imported;
  imported.slots = first.rides;
  const CsvRead again = Read(RidesAsCsv(imported, after), after);
  Check(!again.refused);
  Check(again.rides == first.rides);
  for (size_t list = 0; list < 4; ++list) {
    Check(!again.lists.lists[list].grew());
    Check(again.lists.lists[list].names() == first.lists.lists[list].names());
  }
  return 0;
}
