// The program from start-up to the farewell screens.
#pragma once
#include "app/context.h"

namespace spokepad {

// Start-up in its order, the title screen, the main loop and the farewells.
// Gives the exit code (0 after Quit, 1 when graphics cannot be used).
// `diaryReadOnly`: the folder cannot be written (a read-only mount, a folder
// not this user's), which the user is told once after the title screen.
int RunProgram(Context& ctx, bool diaryReadOnly = false);

}  // namespace spokepad
