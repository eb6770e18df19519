// The lines of the text report: its title, the screen line of a ride, and
// the printed page heading and line, in the unit and date order shown. Numbers are right-aligned in
// their widths and never cut, so a value too wide for its field widens the line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/number_line.h"
#include "reports/printed_names_text.h"
#include "rides/display_choice.h"
#include "rides/ride_figures.h"
#include "rides/ride_record.h"

namespace spokepad {

inline constexpr int kScreenRowsPerPage = 16;
inline constexpr int kPrintedRowsPerPage = 56;

// "Report for Entire Year for <owner>" for the whole year, else
// "Monthly Report for Month of <time entry> for <owner>".
std::string TextReportTitle(int chosenTime, std::string_view timeEntry, std::string_view owner);

// The three heading rows above the screen listing.
std::vector<std::string> ScreenHeadingLines(const DisplayChoice& shown = {});
// One ride on screen, with the totals after it (61 characters when every
// value fits its width).
std::string ScreenLine(const RideRecord& ride, const RunningTotals& totalsAfter,
                       const DisplayChoice& shown = {});

// The lines that open printed page `pageNumber` (1 for the first page, which
// has no form feed), each without its line end.
std::vector<std::string> PrintedPageOpening(int pageNumber, std::string_view pageCodes,
                                            std::string_view title,
                                            const DisplayChoice& shown = {});

// One ride on paper, with the totals after it and the names of its places,
// route and bike.
std::string PrintedLine(const RideRecord& ride, const RunningTotals& totalsAfter,
                        const PrintedNames& names, const DisplayChoice& shown = {});

// The ride's own distance as its printed line shows it: the same for every
// ride of the same stored miles, so that a long report can keep it.
std::string PrintedRideDistance(const Real48& miles, DistanceUnit unit);
// The printed line up to its names (PrintedNamesText ends it) appended to
// `line`, with the ride's distance given as PrintedRideDistance makes it.
// Printable ASCII alone, whatever the values.
void AppendPrintedFigures(std::string& line, const RideRecord& ride,
                          const RunningTotals& totalsAfter, const DisplayChoice& shown,
                          std::string_view rideDistance);
// The same figures put on a line being made, for a caller that goes on with it.
void PutPrintedFigures(NumberLine& line, const RideRecord& ride, const RunningTotals& totalsAfter,
                       const DisplayChoice& shown, std::string_view rideDistance);

}  // namespace spokepad
