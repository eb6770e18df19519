// The terminal modes the text screen runs in: keys one at a time, unechoed,
// eight bits each, read and decoded by the console and never by curses.
#pragma once

namespace spokepad {

// Sets them on the terminal read from `inFd` and records them as curses'
// program mode (what a continue after a stop sets again). Curses must have
// started. Throws std::runtime_error saying which mode the terminal refused.
void SetUpTerminalModes(int inFd);

}  // namespace spokepad
