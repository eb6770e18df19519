#include "terminal/window_size_request.h"

#include <gtest/gtest.h>

#include <string>

namespace spokepad {
namespace {

TEST(WindowSizeRequest, IsXtermsResizeOfTheTextArea) {
  EXPECT_EQ(WindowSizeRequest(25, 80), "\x1b[8;25;80t");
  EXPECT_EQ(WindowSizeRequest(24, 132), "\x1b[8;24;132t");
}

// Only terminals known to carry the request out are asked; a multiplexer,
// which keeps its panes' sizes, never is, whatever TERM says inside it.
TEST(WindowSizeRequest, GoesOnlyToTerminalsThatTakeIt) {
  struct Case {
    const char* term;
    bool underMultiplexer;
    bool asked;
  };
  for (const Case& c : {Case{"xterm-256color", false, true}, Case{"xterm-kitty", false, true},
                        Case{"kitty", false, true}, Case{"vte-256color", false, true},
                        Case{"xterm-256color", true, false}, Case{"screen", false, false},
                        Case{"tmux-256color", false, false}, Case{"linux", false, false},
                        Case{"vt100", false, false}, Case{nullptr, false, false}}) {
    SCOPED_TRACE(std::string(c.term != nullptr ? c.term : "(unset)") +
                 (c.underMultiplexer ? " under a multiplexer" : ""));
    EXPECT_EQ(TakesWindowSizeRequests(c.term, c.underMultiplexer), c.asked);
  }
}

}  // namespace
}  // namespace spokepad
