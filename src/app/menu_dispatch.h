// The carrying out of the main menu's entry that the menu gave, by the
// menu's one table of entries.
#pragma once
#include "app/context.h"

namespace spokepad {

// Carries out main menu entry `choice` (counted from 1). Gives false for the
// entry that ends the main loop; a number that is no entry is a fault.
bool CarryOutMenuEntry(Context& ctx, int choice);

}  // namespace spokepad
