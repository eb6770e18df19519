#include "linux/window_title.h"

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
  std::string title = "SPOKEPAD - ";
  for (char c : dataFolder) {
    const auto byte = static_cast<unsigned char>(c);
    title += (byte < 0x20 || byte == 0x7f || byte == 0x9c) ? '?' : c;
  }
  // Push the icon and window titles (22;0), set the window title (OSC 2),
  // pop them again (23;0).
  return {"\x1b[22;0t\x1b]2;" + title + "\x1b\\", "\x1b[23;0t"};
}

}  // namespace spokepad
