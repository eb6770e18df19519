/*
 * Matches whole names only, so an entry such as "xterm-color" gives an empty text and TERM stays.
 */
#include "terminal/richer_terminal_entry.h"

namespace spokepad {

std::string TerminalTypeWithAllColours(const char* term) {
  if (term == nullptr) return {};
  const std::string name = term;
  if (name == "xterm" || name == "screen" || name == "tmux") return name + "-256color";
  if (name == "screen-bce") return "screen-256color-bce";
  return {};
}

}  // namespace spokepad
