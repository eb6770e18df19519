// The text report as it goes to paper: the selected rides in table order
// with their running totals and names, in pages of 56 rides, each page
// opened by the printer codes, a form feed from the second page on, the
// title and the heading.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/text_report_names.h"
#include "rides/display_choice.h"
#include "rides/ride_selection.h"
#include "rides/ride_table.h"

namespace spokepad {

// The lines of one printed page, each without its line end; from the second
// page on, one of them holds only a form feed. Names are in PC characters.
using PrintedPage = std::vector<std::string>;

// Makes the printout one page at a time, handing each page to `takePage`
// before the next is made, so that a report of a long diary is never held
// whole in memory. Gives the number of pages.
int PrintTextReportPages(const RideTable& rides, const RideSelection& selection,
                         const TextReportNames& names, std::string_view pageCodes,
                         std::string_view title,
                         const std::function<void(const PrintedPage&)>& takePage,
                         const DisplayChoice& shown = {});

}  // namespace spokepad
