// The walk over the rides a printed text report lists, shared by the pages
// handed to the printer and the text written by the command line: the
// selected rides in file order, 56 to a page, each with the totals after it,
// its names looked up and its own distance as the printed line shows it.
#pragma once
#include <span>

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
// `closePage()` once a page is full or the rides end. The rides come a run
// at a time, in their order (as a long ride file is read, with no table of
// it); Finish closes the last page and gives the number of pages.
template <typename OpenPage, typename TakeRide, typename ClosePage>
class PrintedRideWalk {
 public:
  PrintedRideWalk(const RideSelection& selection, const TextReportNames& names,
                  const DisplayChoice& shown, OpenPage& openPage, TakeRide& takeRide,
                  ClosePage& closePage)
      : selection_(selection),
        // A diary holds few distinct distances; the text of each is made once.
        distances_(
            [unit = shown.units](const Real48& miles) { return PrintedRideDistance(miles, unit); }),
        // So do the names of places, routes and bikes.
        namesTexts_(names),
        openPage_(openPage),
        takeRide_(takeRide),
        closePage_(closePage) {}

  void Take(std::span<const RideRecord> rides) {
    for (const RideRecord& ride : rides) {
      if (!IsSelected(ride, selection_)) continue;
      if (rowsOnPage_ == 0) openPage_(++pageCount_);
      ++rowsOnPage_;
      totals_.Add(ride);
      takeRide_(ride, totals_.Totals(), namesTexts_.TextOf(ride), distances_.TextOf(ride.miles));
      if (rowsOnPage_ >= kPrintedRowsPerPage) {
        closePage_();
        rowsOnPage_ = 0;
      }
    }
  }

  int Finish() {
    if (rowsOnPage_ != 0) closePage_();
    rowsOnPage_ = 0;
    return pageCount_;
  }

 private:
  const RideSelection& selection_;
  // Grown by whole units while they can be: a long diary adds millions of rides.
  RunningTotalsByUnits totals_;
  int rowsOnPage_ = 0;
  int pageCount_ = 0;
  DistanceTextCache distances_;
  PrintedNamesTexts namesTexts_;
  OpenPage& openPage_;
  TakeRide& takeRide_;
  ClosePage& closePage_;
};

// The same walk over the rides of a table. Gives the number of pages.
template <typename OpenPage, typename TakeRide, typename ClosePage>
int ForEachPrintedRide(const RideTable& rides, const RideSelection& selection,
                       const TextReportNames& names, const DisplayChoice& shown,
                       OpenPage&& openPage, TakeRide&& takeRide, ClosePage&& closePage) {
  PrintedRideWalk walk(selection, names, shown, openPage, takeRide, closePage);
  walk.Take(rides.slots);
  return walk.Finish();
}

}  // namespace spokepad
