// What each main menu entry does.
#pragma once
#include "app/context.h"

namespace spokepad {

// Carries out main menu entry `choice` (1 to 10; 11 is Quit, handled by the loop).
void CarryOutMenuEntry(Context& ctx, int choice);

}  // namespace spokepad
