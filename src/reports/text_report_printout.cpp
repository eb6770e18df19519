#include "reports/text_report_printout.h"

#include <string>
#include <utility>
#include <vector>

#include "reports/printed_rides.h"
#include "reports/text_report_lines.h"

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
  return ForEachPrintedRide(
      rides, selection, names, shown,
      [&](int pageNumber) {
        for (std::string& used : page) spareLines.push_back(std::move(used));
        page = PrintedPageOpening(pageNumber, pageCodes, title, shown);
      },
      [&](const RideRecord& ride, const RunningTotals& totals, const NamesText& printed,
          std::string_view rideDistance) {
        std::string& line = page.emplace_back();
        if (!spareLines.empty()) {
          line = std::move(spareLines.back());
          spareLines.pop_back();
          line.clear();
        }
        line.reserve(136);
        AppendPrintedFigures(line, ride, totals, shown, rideDistance);
        line += printed.text;
      },
      [&] { takePage(page); });
}

}  // namespace spokepad
