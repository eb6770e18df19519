/*
 * Tries newterm on terminal descriptions from the richest to the plainest and returns the first
 * screen that starts, after making it current with set_term. An empty name skips its attempt and a
 * null result falls through to the next, so the exception comes only once TERM's own entry has
 * failed too.
 */
#include "linux/curses_entry_choice.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "linux/terminal_description.h"
#include "terminal/richer_terminal_entry.h"

namespace spokepad {

::screen* StartCursesOnRichestEntry(const TerminalPort& port) {
  const char* term = std::getenv("TERM");
  const std::string richer = TerminalTypeWithAllColours(term);
  // An unset TERM becomes an empty string here, since a std::string cannot be built from null.
  const std::string direct = DirectColourEntry(!richer.empty() ? richer : (term ? term : ""),
                                               port.outFd, TerminalColoursWanted());
  ::screen* curses = nullptr;
  if (!direct.empty()) curses = newterm(direct.c_str(), port.out, port.in);
  if (curses == nullptr && !richer.empty()) curses = newterm(richer.c_str(), port.out, port.in);
  if (curses == nullptr) curses = newterm(nullptr, port.out, port.in);
  if (curses == nullptr) throw std::runtime_error(CannotDriveTerminalLine(term));
  // A terminal that cannot place the cursor was refused before (main asks
  // TerminalTypeProblem before the console is made).
  set_term(curses);
  return curses;
}

}  // namespace spokepad
