/*
 * Picks the streams the screen runs on and, on closing, gives back just what it opened itself.
 */
#include "linux/terminal_port.h"

#include <unistd.h>

#include <stdexcept>

namespace spokepad {

TerminalPort OpenTerminalPort() {
  TerminalPort port;
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    port.in = stdin;
    port.out = stdout;
  } else {
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (tty == nullptr) {
      throw std::runtime_error(
          "spokepad needs a terminal: standard input and output are not one, and there is no "
          "controlling terminal");
    }
    // One stream serves both directions, so both descriptors are equal and closing `out` alone is
    // enough; closing `in` too would free it twice.
    port.in = tty;
    port.out = tty;
    port.ownsStreams = true;
  }
  port.inFd = fileno(port.in);
  port.outFd = fileno(port.out);
  return port;
}

void CloseTerminalPort(TerminalPort& port) {
  if (port.ownsStreams && port.out != nullptr) std::fclose(port.out);
  port = TerminalPort{};
}

}  // namespace spokepad
