// The walk over the rides a printed text report lists, shared by the pages
// handed to the printer and the text written by the command line: the
// selected rides in table order, 56 to a page, each with the totals after it,
// its names looked up and its own distance as the printed line shows it.
#pragma once
#include "reports/printed_names_text.h"
#include "reports/text_report_lines.h"
#include "reports/text_report_names.h"
#include "rides/distance_text_cache.h"
#include "rides/ride_figures.h"
#include "rides/ride_selection.h"
#include "rides/ride_table.h"
#include "rides/totals_by_units.h"

namespace spokepad {

// Calls `openPage(pageNumber)` before the first ride of each page,
// `takeRide(ride, totalsAfter, namesText, rideDistance)` for each ride and
// `closePage()` once a page is full or the rides end. Gives the number of
// pages.
template <typename OpenPage, typename TakeRide, typename ClosePage>
int ForEachPrintedRide(const RideTable& rides, const RideSelection& selection,
                       const TextReportNames& names, const DisplayChoice& shown,
                       OpenPage&& openPage, TakeRide&& takeRide, ClosePage&& closePage) {
  // Grown by whole units while they can be: a long diary adds millions of rides.
  RunningTotalsByUnits totals;
  int rowsOnPage = 0;
  int pageCount = 0;
  // A diary holds few distinct distances; the text of each is made once.
  DistanceTextCache distances(
      [&shown](const Real48& miles) { return PrintedRideDistance(miles, shown.units); });
  // So do the names of places, routes and bikes.
  PrintedNamesTexts namesTexts(names);
  for (const RideRecord& ride : rides.slots) {
    if (!IsSelected(ride, selection)) continue;
    if (rowsOnPage == 0) openPage(++pageCount);
    ++rowsOnPage;
    totals.Add(ride);
    takeRide(ride, totals.Totals(), namesTexts.TextOf(ride), distances.TextOf(ride.miles));
    if (rowsOnPage >= kPrintedRowsPerPage) {
      closePage();
      rowsOnPage = 0;
    }
  }
  if (rowsOnPage != 0) closePage();
  return pageCount;
}

}  // namespace spokepad
