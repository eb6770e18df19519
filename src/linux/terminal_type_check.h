// Whether curses can drive the terminal TERM names, found from the terminal
// description alone: nothing is sent to the terminal, so a terminal that
// cannot be used is told so before any byte (a picture probe, a mode
// change) reaches it.
#pragma once
#include <optional>
#include <string>

namespace spokepad {

// None when the terminal can be driven; else the one line that says why not.
// The terminal console relies on it: main asks before the console is made.
std::optional<std::string> TerminalTypeProblem(int outFd);

// "spokepad cannot drive this terminal (TERM=...)".
std::string CannotDriveTerminalLine(const char* term);

}  // namespace spokepad
