// The full-screen form that adds a ride or changes a recorded one.
#pragma once
#include "rides/ride_context.h"

namespace spokepad {

// 1 adds a new ride; n + 10 edits ride n of the ride file as loaded.
void EnterRide(RideContext& ctx, int mode);

// The miles as the form keeps them: rounded to one decimal, the way they
// look written with one decimal.
long double MilesToOneDecimal(long double miles);

}  // namespace spokepad
