#include "reports/text_report_printout.h"

#include "reports/text_report_lines.h"
#include "rides/ride_figures.h"

namespace spokepad {

std::vector<std::string> TextReportPrintout(const RideTable& rides, const RideSelection& selection,
                                            const TextReportNames& names,
                                            std::string_view pageCodes, std::string_view title) {
  std::vector<std::string> lines;
  RunningTotals totals;
  int rowsOnPage = 0;
  int pageCount = 0;
  for (const RideRecord& ride : rides.slots) {
    if (!IsSelected(ride, selection)) continue;
    if (rowsOnPage == 0) {
      ++pageCount;
      for (std::string& line : PrintedPageOpening(pageCount, pageCodes, title))
        lines.push_back(std::move(line));
    }
    ++rowsOnPage;
    totals.Add(ride);
    PrintedNames printed{NameAt(names.starts, ride.start),
                         NameAt(names.destinations, ride.destination),
                         NameAt(names.routes, ride.route), names.bikes.PrintedName(ride.bike)};
    lines.push_back(PrintedLine(ride, totals, printed));
    if (rowsOnPage >= kPrintedRowsPerPage) rowsOnPage = 0;
  }
  return lines;
}

}  // namespace spokepad
