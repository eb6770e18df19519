/*
 * Looks up terminfo entries through curses' low-level calls and turns them into plain answers.
 * TerminalTypeProblem and DirectColourEntry load entries of their own and free them again, while
 * TerminalCapability reads whichever entry is current. Only TerminalTypeProblem puts the earlier
 * entry back, so DirectColourEntry has to run before curses holds an entry that is still needed.
 */
#include "linux/terminal_description.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

#include <cstdlib>
#include <cstring>

namespace spokepad {

// What tigetstr gives for a capability the entry cancels: terminfo's own
// marker, the address -1.
// NOLINTNEXTLINE(performance-no-int-to-ptr): the library defines it so.
const char* const kCancelledCapability = reinterpret_cast<const char*>(-1);

std::string CannotDriveTerminalLine(const char* term) {
  return std::string("spokepad cannot drive this terminal (TERM=") +
         (term != nullptr && *term != '\0' ? term : "unset") + ")";
}

std::optional<std::string> TerminalTypeProblem(int outFd) {
  const char* term = std::getenv("TERM");
  const std::string named = CannotDriveTerminalLine(term);
  if (term == nullptr || *term == '\0') return named;
  int error = 0;
  // setupterm replaces cur_term, so the entry in use is kept here and made current again once the
  // loaded one is freed.
  TERMINAL* previous = cur_term;
  // With an error pointer setupterm returns on failure; given null it would print a message and
  // end the process.
  if (setupterm(term, outFd, &error) != OK) return named;
  // A terminal that cannot place the cursor (TERM=dumb, say) would take the
  // screens as a stream of text that shows nothing usable.
  const char* cup = tigetstr("cup");
  const bool placesCursor = cup != nullptr && cup != kCancelledCapability && *cup != '\0';
  del_curterm(cur_term);
  set_curterm(previous);
  if (!placesCursor) return named + ": it cannot place the cursor";
  return std::nullopt;
}

std::string TerminalCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == kCancelledCapability) return {};
  return value;
}

bool TerminalColoursWanted() {
  const char* wanted = std::getenv("SPOKEPAD_TERMINAL_COLOURS");
  return wanted != nullptr && std::strcmp(wanted, "1") == 0;
}

bool ColourTermSaysDirect() {
  const char* colourTerm = std::getenv("COLORTERM");
  return colourTerm != nullptr &&
         (std::strcmp(colourTerm, "truecolor") == 0 || std::strcmp(colourTerm, "24bit") == 0);
}

std::string DirectColourEntry(const std::string& name, int fd, bool terminalColoursWanted) {
  if (terminalColoursWanted || name.empty()) return {};
  int found = 0;
  if (setupterm(name.c_str(), fd, &found) != OK) return {};
  // tigetflag gives -1 for a name that is no boolean capability, hence the test for above zero.
  const bool saysDirect = ColourTermSaysDirect() || tigetflag(const_cast<char*>("RGB")) > 0 ||
                          tigetflag(const_cast<char*>("Tc")) > 0;
  const int colours = tigetnum(const_cast<char*>("colors"));
  del_curterm(cur_term);
  if (!saysDirect || colours >= (1 << 24)) return {};
  std::string base = name;
  for (const char* suffix : {"-256color-bce", "-256color", "-88color", "-16color", "-color"}) {
    const std::string tail = suffix;
    // The strict comparison keeps the base from becoming empty. "screen-256color-bce" gives
    // "screen-direct", and a name without such a suffix, like "xterm", gives "xterm-direct".
    if (base.size() > tail.size() &&
        base.compare(base.size() - tail.size(), tail.size(), tail) == 0) {
      base.erase(base.size() - tail.size());
      break;
    }
  }
  std::string direct = base + "-direct";
  // The name was only put together from text, so it counts only if the terminfo database can load
  // it.
  if (setupterm(direct.c_str(), fd, &found) != OK) return {};
  del_curterm(cur_term);
  return direct;
}

}  // namespace spokepad
