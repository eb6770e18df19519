/*
 * Looks up terminfo strings, turning both failure results into empty text.
 */
#include "linux/terminal_capability.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace spokepad {

std::string TerminalCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  // -1 means not a string capability, null means absent.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

}  // namespace spokepad
