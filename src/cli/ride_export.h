// Every ride of a diary as CSV, in table order, for a spreadsheet or for
// import into another diary.
#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/filled_buffers.h"
#include "lists/diary_names.h"
#include "platform/data_folder.h"
#include "rides/display_choice.h"
#include "rides/ride_csv_columns.h"
#include "rides/ride_table.h"

namespace spokepad {

// The CSV text: the header, then one line per ride. Names are UTF-8, with
// the formula guard where they need it (FormulaGuarded); miles the shortest
// decimal that reads back to the same Real48. In kilometres the column is
// named km in place of miles and holds the shortest decimal of kilometres
// that the import reads back to the same Real48.
std::string RidesAsCsv(const RideTable& rides, const DiaryNames& names,
                       DistanceUnit unit = DistanceUnit::Miles);
// The same text handed to `write` a piece at a time, in order.
void WriteRidesAsCsv(const RideTable& rides, const DiaryNames& names,
                     const std::function<void(std::string_view)>& write,
                     DistanceUnit unit = DistanceUnit::Miles);

// The CSV of the diary in the folder handed to `write` a piece at a time, the
// rides read from the ride file as they are written. A short last record is
// the run-time error 100 before anything is handed on.
void WriteDiaryAsCsv(DataFolder& folder, const DiaryNames& names,
                     const std::function<void(std::string_view)>& write,
                     DistanceUnit unit = DistanceUnit::Miles);
// The same handed on a filled buffer at a time, each taken whole.
void WriteDiaryAsCsv(DataFolder& folder, const DiaryNames& names, FilledBuffers& out,
                     DistanceUnit unit = DistanceUnit::Miles);

// The diary in the folder as CSV.
std::string ExportDiary(DataFolder& folder, DistanceUnit unit = DistanceUnit::Miles);
// The same, written to `out` as it is made.
void ExportDiary(DataFolder& folder, std::ostream& out, DistanceUnit unit = DistanceUnit::Miles);

}  // namespace spokepad
