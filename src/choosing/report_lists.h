// What the reports choose from: the months (or the whole year) and the bikes
// of BICYCLES.SP followed by "All Bikes".
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"
#include "rides/ride_selection.h"
#include "toolkit/shaded_background.h"

namespace spokepad {

inline constexpr std::string_view kAllBikes = "All Bikes";

// The text report's spelling of the months: "Jan " to "Dec " and "Year". The
// space after each month shows in the report's title ("... Month of Jan  for
// ...") and the chart titles, which have always had it; the summary report
// and the other choosers write the months without it (MonthEntries).
std::vector<std::string> TextReportTimeList();

struct ReportBikeList {
  bool fileFound = false;            // BICYCLES.SP was there
  std::vector<std::string> entries;  // its names, then "All Bikes" (alone without the file)

  // The index that stands for every bike (n + 1 with n names).
  int allBikesIndex() const { return static_cast<int>(entries.size()); }
  // The bike's name for a printed line: empty when the list file is missing
  // or the position lies outside the list.
  std::string_view PrintedName(int bike) const;
};

// The lines of BICYCLES.SP (each cut to 20 characters) followed by
// `allBikesText`, read directly, without the retry box: a file that exists but
// cannot be read is the run-time error. Call only when the file exists.
std::vector<std::string> ReadBikeFileEntries(DataFolder& folder, std::string_view allBikesText);

// Reads BICYCLES.SP directly when it exists (each line cut to 20 characters)
// and appends "All Bikes". A file that exists but cannot be read is the
// run-time error. The screens and the commands without a terminal alike.
ReportBikeList ReadReportBikeList(DataFolder& folder);

}  // namespace spokepad
