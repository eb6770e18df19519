// The summary report: for a month or the year, each bike's average speed,
// hours, miles and number of rides, one screen per bike and a last one for
// all bikes; P prints a screen's figures.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rides/display_choice.h"
#include "rides/ride_context.h"
#include "rides/ride_figures.h"
#include "rides/ride_table.h"

namespace spokepad {

void ShowSummaryReport(RideContext& ctx);

// The four figure lines of one bike's screen (and of its printout), for the
// rides of `bike` (or every ride when bike is allBikesIndex) in `chosenMonth`
// (13: every month). Empty when no ride counts.
// The speed and distance are shown in `unit`, worked out in miles.
std::vector<std::string> SummaryFigureLines(const RideTable& rides, int bike, int allBikesIndex,
                                            int chosenMonth, std::string_view monthEntry,
                                            DistanceUnit unit = DistanceUnit::Miles);
// The same lines from totals already worked out. Empty when no ride counted.
std::vector<std::string> SummaryFigureLines(const RunningTotals& totals,
                                            std::string_view monthEntry,
                                            DistanceUnit unit = DistanceUnit::Miles);
// The totals of every bike index 1 to allBikesIndex in one pass over the
// rides (entry bike - 1; the last for all bikes), each the same as the pass
// for that bike alone gives.
std::vector<RunningTotals> SummaryTotalsOfEveryBike(const RideTable& rides, int allBikesIndex,
                                                    int chosenMonth);
// The same totals straight from the ride file's bytes, in one pass and
// without a table (a diary of a million rides is summed at the speed of
// reading it). A last record shorter than 22 bytes is run-time error 100, as
// it is for loading.
std::vector<RunningTotals> SummaryTotalsOfEveryBike(std::string_view rideFile, int allBikesIndex,
                                                    int chosenMonth);
// The same, from the file's bytes as they are read, in pieces split anywhere,
// so that a large diary is summed without being held in memory.
class SummaryTotalsFromRideFile {
 public:
  SummaryTotalsFromRideFile(int allBikesIndex, int chosenMonth);
  ~SummaryTotalsFromRideFile();
  SummaryTotalsFromRideFile(const SummaryTotalsFromRideFile&) = delete;
  SummaryTotalsFromRideFile& operator=(const SummaryTotalsFromRideFile&) = delete;
  // The next bytes of the file.
  void Take(std::string_view bytes);
  // The totals of the bytes taken; a last record cut short is run-time error
  // 100.
  std::vector<RunningTotals> Totals() const;

 private:
  struct Pass;
  std::unique_ptr<Pass> pass_;
};

// The nine lines a bike's printout sends (each without its line end): the
// heading with the owner and the month entry, the bike, the four figure lines
// and the single spaces between them.
std::vector<std::string> SummaryPrintout(std::string_view bikeEntry, std::string_view monthEntry,
                                         const std::vector<std::string>& figures);

}  // namespace spokepad
