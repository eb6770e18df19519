#include "terminal/window_title.h"

#include "platform/utf8.h"

namespace spokepad {

namespace {

// The terminals whose TERM names them as speaking xterm's window
// operations, title stack included.
bool KeepsATitleStack(std::string_view term) {
  for (std::string_view prefix : {"xterm", "kitty", "foot", "alacritty", "wezterm", "contour"}) {
    if (term.substr(0, prefix.size()) == prefix) return true;
  }
  return false;
}

}  // namespace

WindowTitleBytes WindowTitleFor(const char* term, bool underMultiplexer,
                                std::string_view dataFolder) {
  if (term == nullptr || underMultiplexer || !KeepsATitleStack(term)) return {};
  const std::string title = "SPOKEPAD - " + PrintableUtf8(dataFolder);
  // Push the icon and window titles (22;0), set the window title (OSC 2),
  // pop them again (23;0).
  return {"\x1b[22;0t\x1b]2;" + title + "\x1b\\", "\x1b[23;0t"};
}

}  // namespace spokepad
