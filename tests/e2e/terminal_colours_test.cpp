// The main screen on terminals with fewer colours: 8 colours show bright
// text bold, a terminal without colours shows normal, bright and reverse.
// (xterm-color is an 8-colour entry kept as it is.)
#include <gtest/gtest.h>

#include "e2e/support/program_steps.h"
#include "e2e/support/vterm_terminal.h"

namespace spokepad::e2e {
namespace {

VtermTerminal::Options WithTerm(const std::string& term) {
  VtermTerminal::Options options;
  options.term = term;
  return options;
}

TEST(TerminalColourDepth, EightColoursShowBrightColoursAsBoldOfTheirDarkPartner) {
  VtermTerminal terminal(WithTerm("xterm-color"));
  ASSERT_EQ(ReachMainMenu(terminal), "");
  // The yellow banner on blue: brown (the dark partner of yellow), bold.
  ShownCell banner = terminal.CellAt(24, 24);
  EXPECT_EQ(banner.ch, U'N');
  EXPECT_EQ(banner.fg, 6);
  EXPECT_TRUE(banner.bold);
  EXPECT_EQ(banner.bg, 1);
  // White shade on blue: grey, bold.
  ShownCell shade = terminal.CellAt(1, 2);
  EXPECT_EQ(shade.ch, U'▒');
  EXPECT_EQ(shade.fg, 7);
  EXPECT_TRUE(shade.bold);
  // Black entry text on green: not bold.
  ShownCell entry = terminal.CellAt(32, 9);
  EXPECT_EQ(entry.fg, 0);
  EXPECT_EQ(entry.bg, 2);
  EXPECT_FALSE(entry.bold);
  // The dark grey shadow on black has no dark grey to show: it is black.
  EXPECT_EQ(terminal.CellAt(21, 10).bg, 0);
  EXPECT_NE(terminal.CellAt(21, 10).ch, U'▒');
}

// tmux and screen announce themselves with 8-colour entries but show all
// sixteen: the program drives them through their 256-colour entries.
TEST(TerminalColourDepth, PlainScreenAndTmuxNamesGetSixteenColours) {
  for (const char* term : {"screen", "tmux", "xterm"}) {
    VtermTerminal terminal(WithTerm(term));
    ASSERT_EQ(ReachMainMenu(terminal), "") << term;
    ShownCell banner = terminal.CellAt(24, 24);
    EXPECT_EQ(banner.fg, 14) << term;
    EXPECT_EQ(banner.bg, 1) << term;
    EXPECT_EQ(terminal.CellAt(21, 10).fg, 8) << term;  // the dark grey shadow
  }
}

TEST(TerminalColourDepth, WithoutColoursDarkOnLightIsReverseAndBrightTextBold) {
  VtermTerminal terminal(WithTerm("vt100"));
  ASSERT_EQ(ReachMainMenu(terminal), "");
  for (auto [col, row] : {std::pair{24, 24}, {1, 2}, {31, 8}, {32, 9}}) {
    ShownCell cell = terminal.CellAt(col, row);
    EXPECT_EQ(cell.fg, 7) << col << "," << row << " uses a colour";
    EXPECT_EQ(cell.bg, 0) << col << "," << row << " uses a colour";
  }
  // Yellow banner and white shade on blue: bright.
  EXPECT_TRUE(terminal.CellAt(24, 24).bold);
  EXPECT_FALSE(terminal.CellAt(24, 24).reverse);
  EXPECT_TRUE(terminal.CellAt(1, 2).bold);
  // The highlighted entry (white on blue) stands out from the others (black
  // on green, shown reverse).
  EXPECT_FALSE(terminal.CellAt(33, 8).reverse);
  EXPECT_TRUE(terminal.CellAt(33, 8).bold);
  EXPECT_TRUE(terminal.CellAt(32, 9).reverse);
  EXPECT_EQ(terminal.RowText(9, 29, 44), "  Edit Ride Data");
}

}  // namespace
}  // namespace spokepad::e2e
