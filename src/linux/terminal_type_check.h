// Whether curses can drive the terminal TERM names, found from the terminal
// description alone: nothing is sent to the terminal, so a terminal that
// cannot be used is told so before any byte (a picture probe, a mode
// change) reaches it.
#pragma once
#include <optional>
#include <string>

namespace spokepad {

// None when the terminal can be driven; else the one line that says why not.
std::optional<std::string> TerminalTypeProblem(int outFd);

}  // namespace spokepad
