#include "linux/terminal_type_check.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>

namespace spokepad {

std::string CannotDriveTerminalLine(const char* term) {
  return std::string("spokepad cannot drive this terminal (TERM=") +
         (term != nullptr && *term != '\0' ? term : "unset") + ")";
}

std::optional<std::string> TerminalTypeProblem(int outFd) {
  const char* term = std::getenv("TERM");
  const std::string named = CannotDriveTerminalLine(term);
  if (term == nullptr || *term == '\0') return named;
  int error = 0;
  TERMINAL* previous = cur_term;
  if (setupterm(term, outFd, &error) != OK) return named;
  // A terminal that cannot place the cursor (TERM=dumb, say) would take the
  // screens as a stream of text that shows nothing usable.
  const char* cup = tigetstr("cup");
  const bool placesCursor = cup != nullptr && cup != reinterpret_cast<char*>(-1) && *cup != '\0';
  del_curterm(cur_term);
  set_curterm(previous);
  if (!placesCursor) return named + ": it cannot place the cursor";
  return std::nullopt;
}

}  // namespace spokepad
