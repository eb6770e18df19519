// Which terminal description curses drives the text screen with: the richest
// one that describes the terminal at hand.
#pragma once

#include "linux/terminal_port.h"

struct screen;  // curses' own terminal record

namespace spokepad {

// Starts curses on `port` with, in this order, the direct-colour entry of the
// terminal when it shows 24-bit colours, the -256color entry of a plain
// xterm, screen or tmux, or TERM's own entry. Throws std::runtime_error with
// the line that tells the user when none of them can drive the terminal.
::screen* StartCursesOnRichestEntry(const TerminalPort& port);

}  // namespace spokepad
