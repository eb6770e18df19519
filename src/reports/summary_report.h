// The summary report: for a month or the year, each bike's average speed,
// hours, miles and number of rides, one screen per bike and a last one for
// all bikes; P prints a screen's figures.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "rides/ride_context.h"
#include "rides/ride_table.h"

namespace spokepad {

void ShowSummaryReport(RideContext& ctx);

// The four figure lines of one bike's screen (and of its printout), for the
// rides of `bike` (or every ride when bike is allBikesIndex) in `chosenMonth`
// (13: every month). Empty when no ride counts.
std::vector<std::string> SummaryFigureLines(const RideTable& rides, int bike, int allBikesIndex,
                                            int chosenMonth, std::string_view monthEntry);

}  // namespace spokepad
