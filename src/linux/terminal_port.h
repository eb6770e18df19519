// The terminal the program runs on, as the streams curses reads and writes.
#pragma once
#include <cstdio>

namespace spokepad {

struct TerminalPort {
  FILE* in = nullptr;
  FILE* out = nullptr;
  int inFd = -1;
  int outFd = -1;
  bool ownsStreams = false;  // true when the port opened the controlling terminal
};

// Standard input and output when both are a terminal; otherwise the
// controlling terminal, so that the screen still works when output is
// redirected. Throws std::runtime_error when there is no terminal at all.
TerminalPort OpenTerminalPort();

// Closes what OpenTerminalPort opened (nothing for standard input and output).
void CloseTerminalPort(TerminalPort& port);

}  // namespace spokepad
