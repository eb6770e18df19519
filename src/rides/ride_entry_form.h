// The full-screen form that adds a ride or changes a recorded one.
#pragma once
#include "rides/ride_context.h"

namespace spokepad {

// The form for a new ride, dated today.
void AddRide(RideContext& ctx);

// The form on ride `position` (from 1) of the ride file as it is loaded, the
// position the ride chooser gave. A file that no longer has that ride leaves
// nothing to edit: the form closes at once.
void EditRide(RideContext& ctx, int position);

// The miles as the form keeps them: rounded to one decimal, the way they
// look written with one decimal.
long double MilesToOneDecimal(long double miles);

}  // namespace spokepad
