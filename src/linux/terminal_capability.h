// A string capability of the terminal description curses drives.
#pragma once
#include <string>

namespace spokepad {

// The capability's bytes ("smcup", "sgr0"...), empty when the description
// lacks it. Curses must have started.
std::string TerminalCapability(const char* name);

}  // namespace spokepad
