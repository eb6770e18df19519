// Rides from a CSV file: the columns found by their names in the header,
// every row checked, the names found in their lists or added to them.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/import_names.h"
#include "cli/piece_source.h"
#include "cli/ride_export.h"
#include "rides/ride_table.h"

namespace spokepad {

struct ImportProblem {
  int line = 0;
  std::string message;
};

// What reading one CSV found besides its rides and problems.
struct CsvReading {
  std::vector<std::string> ignoredColumns;  // header names that are no column of a ride
  int headerLine = 0;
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

// What importing one CSV would do to a diary.
struct ImportPlan {
  std::vector<RideRecord> rides;  // the new rides, in the order of the file
  // The four lists (bike, start, destination, route) after the import, in
  // PC characters, and whether each gained a name.
  std::array<std::vector<std::string>, 4> lists;
  std::array<bool, 4> listGrew{};
  std::vector<ImportProblem> problems;  // one per bad line, in line order
  std::vector<std::string> ignoredColumns;
};

ImportPlan PlanImport(std::string_view csv, const DiaryNames& names);

// "FILE:LINE: message" for each problem.
std::vector<std::string> ImportProblemLines(const ImportPlan& plan, std::string_view fileName);

// The diary's rides with the new ones after them, sorted by date as the
// entry form sorts when it saves.
RideTable RidesAfterImport(const RideTable& present, const ImportPlan& plan);

}  // namespace spokepad
