// The full-screen form that adds a ride or changes a recorded one.
#pragma once
#include "rides/ride_context.h"

namespace spokepad {

// The form's mode is one number, as the main loop has always passed it: 1
// adds a new ride; n + 10 edits ride n of the ride file as loaded.
inline constexpr int kEditModeOffset = 10;
constexpr int AddRideMode() {
  return 1;
}
constexpr int EditRideMode(int position) {
  return position + kEditModeOffset;
}
constexpr bool IsEditMode(int mode) {
  return mode > kEditModeOffset;
}
constexpr int EditedPosition(int mode) {
  return mode - kEditModeOffset;
}

void EnterRide(RideContext& ctx, int mode);

// The miles as the form keeps them: rounded to one decimal, the way they
// look written with one decimal.
long double MilesToOneDecimal(long double miles);

}  // namespace spokepad
