// The seasons table as the command writes it: a fixed-width text of one line
// a season and one for all seasons, every bike's block below; or CSV with a
// row for each season and bike and the rows of all of them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "reports/season_totals.h"
#include "rides/display_choice.h"

namespace spokepad {

// The row that totals every season, and every bike.
inline constexpr std::string_view kAllSeasonsText = "All years";
inline constexpr std::string_view kAllSeasonsField = "all";

// The text's lines in UTF-8 (the bikes' names from their PC text), each
// without its line end.
std::vector<std::string> SeasonsTableLines(const SeasonsTable& table,
                                           DistanceUnit unit = DistanceUnit::Miles);

// The CSV file: a heading line, then for each season (and last for all of
// them) its row of every bike ("all") and one row for each bike.
std::string SeasonsTableCsv(const SeasonsTable& table, DistanceUnit unit = DistanceUnit::Miles);

}  // namespace spokepad
