// The one object that holds the program-wide state and the devices. Each
// layer that keeps state of its own between operations adds it in a context
// of its own (the machine, graphics, the toolkit, the rides); the program as
// a whole keeps nothing beyond them, so its context is the ride context under
// the name the program's own functions use. Nothing else is global.
#pragma once
#include "rides/ride_context.h"

namespace spokepad {

using Context = RideContext;

}  // namespace spokepad
