// Which terminal description to drive the text screen with, for colours.
#pragma once
#include <string>

namespace spokepad {

// SPOKEPAD_TERMINAL_COLOURS=1: the text screen keeps the terminal's own
// sixteen colours (its theme) instead of the PC's exact ones.
bool TerminalColoursWanted();

// COLORTERM says the terminal shows 24-bit colours.
bool ColourTermSaysDirect();

// The direct-colour entry of the same terminal ("xterm-256color" gives
// "xterm-direct") when the terminal shows 24-bit colours (COLORTERM, or the
// entry's RGB or Tc flag) although entry `name` lists a palette; empty when
// there is no such entry, the entry is direct already, or the terminal's own
// colours are wanted. Reads the descriptions for terminal `fd`.
std::string DirectColourEntry(const std::string& name, int fd, bool terminalColoursWanted);

}  // namespace spokepad
