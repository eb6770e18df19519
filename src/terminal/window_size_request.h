// Asking the terminal itself for the 80x25 the screen needs, where a window
// that is a little too small (the 80x24 most terminals open with) can grow:
// the window-size request of xterm's window operations, which xterm, kitty
// and the VTE terminals carry out when their settings allow. tmux and screen
// keep their panes' sizes to themselves and are not asked; other terminals
// may not know the request and are not asked either.
#pragma once
#include <string>

namespace spokepad {

// `term` as TERM says (null when unset); `underMultiplexer` when TMUX or STY
// is set.
bool TakesWindowSizeRequests(const char* term, bool underMultiplexer);

// The request for a text area of `rows` x `cols` cells.
std::string WindowSizeRequest(int rows, int cols);

}  // namespace spokepad
