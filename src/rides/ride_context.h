// The toolkit's context with the program-wide ride table: what the ride
// screens, the list editor and the charts work on.
#pragma once
#include "rides/display_choice.h"
#include "rides/ride_table.h"
#include "toolkit/toolkit_context.h"

namespace spokepad {

struct RideContext : ToolkitContext {
  using ToolkitContext::ToolkitContext;

  RideTable rides;
  // Kilometres or miles, day or month first: what every screen and printout
  // shows, never what the files hold.
  DisplayChoice display;
};

}  // namespace spokepad
