// Every ride of a diary as CSV, in table order, for a spreadsheet or for
// import into another diary.
#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"
#include "rides/ride_table.h"

namespace spokepad {

// The header line's columns, in the order export writes them.
inline constexpr std::array<std::string_view, 9> kRideCsvColumns = {
    "month", "day", "bike", "miles", "hours", "minutes", "start", "destination", "route"};

// The names of the four lists (bike, start, destination, route), as the
// list files hold them (PC characters); none for a missing file.
struct DiaryNames {
  std::array<std::optional<std::vector<std::string>>, 4> lists;
};

// The CSV text: the header, then one line per ride. Names are UTF-8; miles
// the shortest decimal that reads back to the same Real48.
std::string RidesAsCsv(const RideTable& rides, const DiaryNames& names);

// The diary in the folder as CSV.
std::string ExportDiary(DataFolder& folder);

DiaryNames ReadAllDiaryNames(DataFolder& folder);

}  // namespace spokepad
