// The pick lists the text and graphic reports open with: the bike, then the
// time (a month or the whole year). Each gives the chosen entry, counted from
// 1, or none after Escape.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "rides/ride_context.h"

namespace spokepad {

// The bike question sits where each report has always had it.
struct BikeChooserPlace {
  int promptRow = 3;
  int listLeft = 30;
};

// "Choose BIKE ridden" over the bike entries (the last one stands for every
// bike), on whatever the screen shows.
std::optional<int> ChooseReportBike(RideContext& ctx, const std::vector<std::string>& entries,
                                    BikeChooserPlace place);

// "Choose time for report" over the text report's time list, on the shaded
// background; kWholeYear is the year.
std::optional<int> ChooseReportTime(RideContext& ctx);

}  // namespace spokepad
