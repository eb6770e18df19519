#include "linux/curses_modes.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <termios.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace spokepad {
namespace {

void Require(int result, const char* what) {
  if (result == ERR) throw std::runtime_error(std::string("spokepad cannot ") + what);
}

[[noreturn]] void ThrowModeError(const char* what) {
  throw std::runtime_error(std::string("spokepad cannot ") + what + ": " + std::strerror(errno));
}

// Eight-bit input for UTF-8, without curses' meta mode: that would make some
// terminals send Alt+letter as an accented letter.
void TakeEightBitInput(int inFd) {
  termios mode{};
  if (tcgetattr(inFd, &mode) != 0) ThrowModeError("read the terminal's mode");
  mode.c_cflag = (mode.c_cflag & ~CSIZE) | CS8;
  mode.c_iflag &= ~ISTRIP;
  while (tcsetattr(inFd, TCSANOW, &mode) != 0) {
    if (errno != EINTR) ThrowModeError("set the terminal to eight-bit input");
  }
}

}  // namespace

void SetUpTerminalModes(int inFd) {
  Require(raw(), "put the terminal in raw mode");
  Require(noecho(), "turn off the terminal's echo");
  Require(nonl(), "turn off the terminal's newline mapping");
  TakeEightBitInput(inFd);
  Require(def_prog_mode(), "record the terminal's mode");
  // Keys are read and decoded by the console, never by curses, and curses
  // never looks at the input to cut an update short.
  Require(typeahead(-1), "stop curses looking ahead at the keys");
  Require(intrflush(stdscr, FALSE), "keep an interrupt from flushing the output");
  Require(leaveok(stdscr, FALSE), "keep the cursor where the screen puts it");
  Require(scrollok(stdscr, FALSE), "keep the screen from scrolling");
}

}  // namespace spokepad
