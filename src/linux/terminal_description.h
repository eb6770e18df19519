// What the terminal's description (its terminfo entry) says, read through
// curses: whether curses can drive the terminal TERM names, a capability's
// bytes, and whether a richer entry describes the same terminal with its
// 24-bit colours. Which plain entries have a -256color twin is pure logic,
// in terminal/richer_terminal_entry.h.
#pragma once
#include <optional>
#include <string>

namespace spokepad {

// Whether curses can drive the terminal TERM names, found from the terminal
// description alone: nothing is sent to the terminal, so a terminal that
// cannot be used is told so before any byte (a picture probe, a mode change)
// reaches it. None when the terminal can be driven; else the one line that
// says why not. The terminal console relies on it: main asks before the
// console is made.
std::optional<std::string> TerminalTypeProblem(int outFd);

// "spokepad cannot drive this terminal (TERM=...)".
std::string CannotDriveTerminalLine(const char* term);

// The capability's bytes ("smcup", "sgr0"...) in the description curses
// drives, empty when the description lacks it. Curses must have started.
std::string TerminalCapability(const char* name);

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
