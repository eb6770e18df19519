// The text report: the rides of a month or the year, for a bike or all bikes,
// with running totals, on screen in pages of 16 and, on P, on 132-column
// paper in pages of 56.
#pragma once
#include "rides/ride_context.h"

namespace spokepad {

void ShowTextReport(RideContext& ctx);

}  // namespace spokepad
