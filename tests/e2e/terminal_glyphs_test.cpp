// Bytes from data files reach the terminal only as glyphs: a name holding
// control characters cannot move the cursor, change colours or ring the bell.
#include <gtest/gtest.h>

#include "e2e/support/program_steps.h"
#include "e2e/support/vterm_terminal.h"

namespace spokepad::e2e {
namespace {

TEST(TerminalGlyphs, ControlBytesInANameShowAsPcSymbols) {
  VtermTerminal::Options options;
  options.files = {{"BICYCLES.SP", "\x1b[31mRED\x07\r\n\x9b\x32J\x01Tandem\r\n"}};
  VtermTerminal terminal(options);
  ASSERT_EQ(ReachMainMenu(terminal), "");
  terminal.SendKeys("b");  // edit Bike list
  ASSERT_TRUE(terminal.WaitForText("←[31mRED•"));
  EXPECT_TRUE(terminal.WaitForText("¢2J☺Tandem"));
  EXPECT_EQ(terminal.Bells(), 0);
  // The name keeps one colour throughout: the escape changed nothing.
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col + 5 <= 80; ++col) {
      if (terminal.CellAt(col, row).ch != U'←') continue;
      EXPECT_EQ(terminal.CellAt(col + 5, row).fg, terminal.CellAt(col, row).fg);
      EXPECT_EQ(terminal.CellAt(col + 5, row).bg, terminal.CellAt(col, row).bg);
    }
  }
}

}  // namespace
}  // namespace spokepad::e2e
