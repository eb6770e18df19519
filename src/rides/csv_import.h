// Rides from a CSV file: the columns found by their names in the header,
// every row checked, the names found in their lists or added to them.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/piece_source.h"
#include "rides/import_names.h"
#include "rides/ride_record.h"

namespace spokepad {

struct ImportProblem {
  int line = 0;
  std::string message;
};

// What reading one CSV found besides its rides and problems.
struct CsvReading {
  std::vector<std::string> ignoredColumns;  // header names that are no column of a ride
  int headerLine = 0;
  // The first line names no column of a ride, or there is none: the file
  // is no CSV of rides at all.
  bool namesNoColumn = false;
};

// Reads the rows of a CSV one at a time from the pieces of the file, giving
// each good ride to onRide and each bad line's problem to onProblem, in line
// order. The header's names may be in any letter case with spaces around
// them; unknown columns are ignored and the start, destination and route
// columns may be left out. Numbers may have spaces around them, but nothing
// that could be read two ways (a sign, a decimal comma, an exponent).
CsvReading ReadCsvRides(const PieceSource& pieces, ImportLists& lists,
                        const std::function<void(const RideRecord&)>& onRide,
                        const std::function<void(ImportProblem)>& onProblem);

// "FILE:LINE: message", as the import tells a problem of a row.
std::string CsvProblemLine(std::string_view fileName, const ImportProblem& problem);

}  // namespace spokepad
