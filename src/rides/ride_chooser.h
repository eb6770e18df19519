// Finding a recorded ride by month, and deleting one.
#pragma once
#include <string>

#include "rides/ride_context.h"
#include "rides/ride_record.h"

namespace spokepad {

// The month 1 to 12, or 0 when left with Escape.
int MonthChooser(RideContext& ctx);

// The position in ctx.rides (as read from the file) of the chosen ride, or 0.
// Every ride of the month can be chosen, however many there are.
int ChooseRide(RideContext& ctx);

// Rewrites the ride file without ride `position`.
void DeleteRide(RideContext& ctx, int position);

// A ride's line in the chooser: "7/4 for  23.5 miles." cut to 20 characters.
std::string RideLineText(const RideRecord& ride);

}  // namespace spokepad
