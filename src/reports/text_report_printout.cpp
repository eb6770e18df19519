#include "reports/text_report_printout.h"

#include <string>
#include <utility>
#include <vector>

#include "reports/text_report_lines.h"
#include "rides/distance_text_cache.h"
#include "rides/ride_figures.h"

namespace spokepad {

int PrintTextReportPages(const RideTable& rides, const RideSelection& selection,
                         const TextReportNames& names, std::string_view pageCodes,
                         std::string_view title,
                         const std::function<void(const PrintedPage&)>& takePage,
                         const DisplayChoice& shown) {
  PrintedPage page;
  // The lines of the page before, handed on already: their room is used
  // again, so that a report of a million rides does not ask for a million.
  std::vector<std::string> spareLines;
  RunningTotals totals;
  int rowsOnPage = 0;
  int pageCount = 0;
  // A diary holds few distinct distances; the text of each is made once.
  DistanceTextCache distances(
      [&shown](const Real48& miles) { return PrintedRideDistance(miles, shown.units); });
  for (const RideRecord& ride : rides.slots) {
    if (!IsSelected(ride, selection)) continue;
    if (rowsOnPage == 0) {
      ++pageCount;
      for (std::string& used : page) spareLines.push_back(std::move(used));
      page = PrintedPageOpening(pageCount, pageCodes, title, shown);
    }
    ++rowsOnPage;
    totals.Add(ride);
    PrintedNames printed{NameAt(names.starts, ride.start),
                         NameAt(names.destinations, ride.destination),
                         NameAt(names.routes, ride.route), names.bikes.PrintedName(ride.bike)};
    std::string& line = page.emplace_back();
    if (!spareLines.empty()) {
      line = std::move(spareLines.back());
      spareLines.pop_back();
      line.clear();
    }
    line.reserve(136);
    AppendPrintedLine(line, ride, totals, printed, shown, distances.TextOf(ride.miles));
    if (rowsOnPage >= kPrintedRowsPerPage) {
      takePage(page);
      rowsOnPage = 0;
    }
  }
  if (rowsOnPage != 0) takePage(page);
  return pageCount;
}

}  // namespace spokepad
