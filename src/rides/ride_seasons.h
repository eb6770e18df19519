// The seasons (years) an import's activities were ridden in. A diary holds
// one season, so rides of several years are never put in one silently.
#pragma once
#include <cstddef>
#include <map>
#include <vector>

#include "rides/incoming_ride.h"

namespace spokepad {

// How many rides each year holds, an activity read twice counted once; a
// diary's CSV rows, which carry no year, are not counted (an activity
// list's rows are, by the year of their date).
std::map<int, size_t> CountSeasons(const std::vector<IncomingRide>& incoming);

// The rides of each year, in import order. Only for activities: a CSV row
// has no year to be filed under.
std::map<int, std::vector<IncomingRide>> SplitBySeason(const std::vector<IncomingRide>& incoming);

}  // namespace spokepad
