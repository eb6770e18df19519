// The red "No Ride Data Found" box on the shaded background, shown when there
// is no ride to list, edit or chart. It goes by itself after a few seconds or
// at a key.
#pragma once
#include <string_view>

#include "toolkit/toolkit_context.h"

namespace spokepad {

// Where each screen draws the box, and for how long; the message is written
// centred between two blank lines of its own width.
struct NoRideDataBox {
  int left = 25;
  int right = 55;
  std::string_view message = " No Ride Data Found ";
  int waitMs = 4000;
};

void ShowNoRideDataBox(ToolkitContext& ctx, const NoRideDataBox& box);

}  // namespace spokepad
