// The shell's own screens: title, main loop, farewell.
#pragma once
#include "app/context.h"

namespace spokepad {

void ShowTitleScreen(Context& ctx);
// Repaints the main screen, shows the main menu and carries out entries until
// Quit; ends with the farewell screens.
void RunMainLoop(Context& ctx);
void ShowFarewell(Context& ctx);

}  // namespace spokepad
