// The --time and --bike names of the report and chart commands, turned into
// the positions the reports choose by.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "choosing/report_lists.h"
#include "platform/data_folder.h"

namespace spokepad {

// 1 to 12 for "Jan" to "Dec", 13 for "Year" (also when no name is given);
// none for any other name.
std::optional<int> TimeIndexOf(const std::optional<std::string>& name);

// The position of a bike name (UTF-8) in the list, the first of equal names;
// allBikesIndex for "All Bikes" and when no name is given; none for a name
// the list lacks.
std::optional<int> BikeIndexOf(const ReportBikeList& bikes, const std::optional<std::string>& name);

// The line for a --time name TimeIndexOf does not know, naming the times
// there are, so that the next try can be right.
std::string UnknownTimeLine(const std::string& name);
// The line for a --bike name BikeIndexOf does not find, naming the diary's
// bikes as it holds them.
std::string UnknownBikeLine(const ReportBikeList& bikes, const std::string& name);

}  // namespace spokepad
