// The program from start-up to the farewell screens.
#pragma once
#include "app/context.h"

namespace spokepad {

// Start-up in its order, the title screen, the main loop and the farewells.
// Gives the exit code (0 after Quit, 1 when graphics cannot be used).
// A diary that is read-only (Machine::diaryReadOnly) is said to be so once,
// after the title screen.
int RunProgram(Context& ctx);

}  // namespace spokepad
