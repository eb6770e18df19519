// The window title while the program runs: "SPOKEPAD" and the diary's
// folder, so a rider sees which diary is open. Only where the terminal keeps
// a stack of titles (xterm and the terminals that speak its protocol) is the
// title set: the terminal's own title is pushed first and popped at the end,
// so it comes back as it was. Terminals without the stack, and tmux and
// screen, which keep their own titles, are left alone.
#pragma once
#include <string>
#include <string_view>

namespace spokepad {

struct WindowTitleBytes {
  std::string show;     // push the terminal's title, then set ours
  std::string putBack;  // pop the terminal's title
  bool empty() const { return show.empty(); }
};

// `term` as TERM says (null when unset); `underMultiplexer` when TMUX or STY
// is set. Control characters of the folder's name (and bytes that are no
// UTF-8) are shown as '?', so no name can end the title early.
WindowTitleBytes WindowTitleFor(const char* term, bool underMultiplexer,
                                std::string_view dataFolder);

}  // namespace spokepad
