// Plain "xterm", "screen" and "tmux" entries claim 8 colours, yet the
// terminals behind them show 16 and more; their -256color entries describe
// the same terminal (same keys) with its colours.
#pragma once
#include <string>

namespace spokepad {

// That entry's name for TERM `term` (null when unset), or an empty text to
// keep TERM as it is.
std::string TerminalTypeWithAllColours(const char* term);

}  // namespace spokepad
