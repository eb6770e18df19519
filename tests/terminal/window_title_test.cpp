#include "terminal/window_title.h"

#include <gtest/gtest.h>

#include <string>

namespace spokepad {
namespace {

TEST(WindowTitle, SetOnlyWhereTheTerminalKeepsATitleStack) {
  struct Case {
    const char* term;
    bool underMultiplexer;
    bool set;
  };
  for (const Case& c : {Case{"xterm-256color", false, true}, Case{"xterm", false, true},
                        Case{"xterm-kitty", false, true}, Case{"foot", false, true},
                        Case{"xterm-256color", true, false}, Case{"screen-256color", false, false},
                        Case{"tmux-256color", false, false}, Case{"linux", false, false},
                        Case{"dumb", false, false}, Case{nullptr, false, false}}) {
    SCOPED_TRACE(std::string(c.term ? c.term : "(unset)") + (c.underMultiplexer ? " in tmux" : ""));
    WindowTitleBytes bytes = WindowTitleFor(c.term, c.underMultiplexer, "/home/rider/rides");
    EXPECT_EQ(!bytes.empty(), c.set);
    if (!c.set) continue;
    EXPECT_EQ(bytes.show, "\x1b[22;0t\x1b]2;SPOKEPAD - /home/rider/rides\x1b\\");
    EXPECT_EQ(bytes.putBack, "\x1b[23;0t");
  }
}

// A folder's name may hold any byte but the slash: none of them may end the
// title and reach the terminal as a sequence of its own.
TEST(WindowTitle, ControlCharactersOfTheFolderShowAsQuestionMarks) {
  WindowTitleBytes bytes = WindowTitleFor("xterm", false, "/tmp/a\x1b]0;x\x07\nb\x9c");
  EXPECT_EQ(bytes.show, "\x1b[22;0t\x1b]2;SPOKEPAD - /tmp/a?]0;x??b?\x1b\\");
}

// A folder's name in UTF-8 is shown as it is, however its bytes look; only
// control characters are replaced, a C1 one (here U+009C, which would end
// the title) as well as those of C0.
TEST(WindowTitle, AUtf8FolderNameIsShownWholeAndItsControlCharactersAreNot) {
  EXPECT_EQ(WindowTitleFor("xterm", false, "/home/\xc5\x9c\xc3\xa9").show,
            "\x1b[22;0t\x1b]2;SPOKEPAD - /home/\xc5\x9c\xc3\xa9\x1b\\");
  EXPECT_EQ(WindowTitleFor("xterm", false, "/home/a\xc2\x9c\x7f").show,
            "\x1b[22;0t\x1b]2;SPOKEPAD - /home/a??\x1b\\");
}

}  // namespace
}  // namespace spokepad
