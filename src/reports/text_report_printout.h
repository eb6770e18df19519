// The text report as it goes to paper: the selected rides in table order
// with their running totals and names, in pages of 56 rides, each page
// opened by the printer codes, a form feed from the second page on, the
// title and the heading.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "lists/name_list.h"
#include "reports/report_lists.h"
#include "rides/ride_selection.h"
#include "rides/ride_table.h"

namespace spokepad {

// The lists the printed lines take their names from.
struct TextReportNames {
  const NameList& starts;
  const NameList& destinations;
  const NameList& routes;
  const ReportBikeList& bikes;
};

// Every line of the printout, each without its line end; a page break is a
// line holding only a form feed. Names are in PC characters.
std::vector<std::string> TextReportPrintout(const RideTable& rides, const RideSelection& selection,
                                            const TextReportNames& names,
                                            std::string_view pageCodes, std::string_view title);

}  // namespace spokepad
