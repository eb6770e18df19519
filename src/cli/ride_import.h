// Rides from a CSV file into a diary: every row is checked first, the names
// are found in their lists or added to them, and only a file without a
// single bad row changes the diary.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ride_export.h"
#include "rides/ride_table.h"

namespace spokepad {

struct ImportProblem {
  int line = 0;
  std::string message;
};

// What an import would do to a diary.
struct ImportPlan {
  std::vector<RideRecord> rides;  // the new rides, in the order of the file
  // The four lists (bike, start, destination, route) after the import, in
  // PC characters, and whether each gained a name.
  std::array<std::vector<std::string>, 4> lists;
  std::array<bool, 4> listGrew{};
  std::vector<ImportProblem> problems;  // one per bad line, in line order
};

// Reads the CSV (columns found by name) against the diary's present names.
// A name is found by exact match, else appended to its list while the list
// has room; an empty name gives position 0, which names nothing.
ImportPlan PlanImport(std::string_view csv, const DiaryNames& names);

// "FILE:LINE: message" for each problem.
std::vector<std::string> ImportProblemLines(const ImportPlan& plan, std::string_view fileName);

// The diary's rides with the new ones after them, sorted by date as the
// entry form sorts when it saves.
RideTable RidesAfterImport(const RideTable& present, const ImportPlan& plan);

}  // namespace spokepad
