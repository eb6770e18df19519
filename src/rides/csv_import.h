// Rides from a CSV file: the columns found by their names in the header,
// every row checked, the names found in their lists or added to them.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/piece_source.h"
#include "rides/activity_list.h"
#include "rides/import_names.h"
#include "rides/ride_record.h"

namespace spokepad {

struct ImportProblem {
  int line = 0;
  std::string message;
};

// What the import keeps of a file: the choices of its command line that a
// CSV's rows can answer to. Only an activity list's rows have a year and a
// sport; a diary's rows are rides of the diary's own year.
struct CsvChoice {
  std::optional<int> year;            // an activity list's rows of that year alone
  bool anySport = false;              // an activity list's rows of other sports too
  std::optional<ListUnit> listUnits;  // the unit of an activity list's distances
  // Where given, every ride of an activity list is offered here first,
  // with the row as read (its year, the activity file it names); false
  // sends it on to onRide. So is a row of another sport that names its
  // activity file; false counts it among the reading's other sports.
  std::function<bool(const ListRow&)> onListedRide;
};

// What reading one CSV found besides its rides and problems.
struct CsvReading {
  std::vector<std::string> ignoredColumns;  // header names that are no column of a ride
  int headerLine = 0;
  bool activityList = false;                  // the header was an activity list's
  size_t otherYears = 0;                      // a list's rows that --year left out
  std::map<std::string, size_t> otherSports;  // a list's rows left out, by their type
  // The first line names no column of a ride, or there is none: the file
  // is no CSV of rides at all.
  bool namesNoColumn = false;
};

// Reads the rows of a CSV one at a time from the pieces of the file, giving
// each good ride to onRide and each bad line's problem to onProblem, in line
// order. The header's names may be in any letter case with spaces around
// them; unknown columns are ignored and the start, destination and route
// columns may be left out. Numbers may have spaces around them, but nothing
// that could be read two ways (a sign, the other decimal mark, an exponent).
// A header that splits into the known names by semicolons rather than by
// commas makes a file of semicolons, whose numbers have a decimal comma.
// A header with an activity's date and type is an activity list's
// (rides/activity_list.h): its cycling rows are the rides.
CsvReading ReadCsvRides(const PieceSource& pieces, ImportLists& lists,
                        const std::function<void(const RideRecord&)>& onRide,
                        const std::function<void(ImportProblem)>& onProblem,
                        const CsvChoice& choice = {});

// "FILE:LINE: message", as the import tells a problem of a row.
std::string CsvProblemLine(std::string_view fileName, const ImportProblem& problem);

}  // namespace spokepad
