// The program in terminals of other sizes than 80x25: larger ones show the
// screen at the top left, smaller ones a notice until they are large enough.
#include <gtest/gtest.h>
#include <signal.h>

#include "e2e/support/cell_expectations.h"
#include "e2e/support/program_steps.h"
#include "e2e/support/vterm_terminal.h"
#include "support/utf8_of.h"

namespace spokepad::e2e {
namespace {

constexpr const char* kSizeNotice = "at least 80 columns";

// Every cell of the 80x25 area, characters and colours, as text for
// comparing two screens.
std::string Cells(const VtermTerminal& terminal) {
  std::string all;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      ShownCell cell = terminal.CellAt(col, row);
      all += test::Utf8Of(cell.ch) + "/" + std::to_string(cell.fg) + "/" + std::to_string(cell.bg) +
             " ";
    }
    all += "\n";
  }
  return all;
}

std::string MainMenuCellsOfAnEightyByTwentyFiveTerminal() {
  VtermTerminal reference;
  EXPECT_EQ(ReachMainMenu(reference), "");
  return Cells(reference);
}

TEST(TerminalSize, LargerTerminalShowsTheScreenAtTheTopLeft) {
  VtermTerminal terminal(VtermTerminal::Options::OfSize(100, 40));
  ASSERT_EQ(ReachMainMenu(terminal), "");
  EXPECT_EQ(terminal.RowText(24, 24, 56), kMainBanner);
  EXPECT_TRUE(CellIs(terminal, 80, 22, U'▒', 15, 1));
  // Outside the 80x25 area nothing is drawn.
  EXPECT_TRUE(CellHas(terminal, 81, 1, U' ', 0));
  EXPECT_TRUE(CellHas(terminal, 100, 40, U' ', 0));
  EXPECT_TRUE(CellHas(terminal, 1, 26, U' ', 0));
  EXPECT_EQ(Cells(terminal), MainMenuCellsOfAnEightyByTwentyFiveTerminal());
}

TEST(TerminalSize, SmallerTerminalShowsANoticeAndTheScreenComesBackWhenResized) {
  VtermTerminal terminal(VtermTerminal::Options::OfSize(60, 20));
  ASSERT_TRUE(terminal.WaitForText(kSizeNotice, 5000));
  EXPECT_TRUE(terminal.WaitForText("60 x 20"));
  // A key pressed while the screen cannot be seen is not taken as an answer.
  terminal.SendKeys(" ");
  terminal.Pump(200);
  EXPECT_TRUE(terminal.Running());

  terminal.Resize(80, 25);
  ASSERT_TRUE(terminal.WaitFor("the title screen", [&] { return TitleScreenShown(terminal); }));
  VtermTerminal reference;
  ASSERT_TRUE(reference.WaitFor("the title screen of an 80x25 terminal",
                                [&] { return TitleScreenShown(reference); }));
  const std::string expected = Cells(reference);
  EXPECT_TRUE(terminal.WaitFor("the title screen cell for cell as on an 80x25 terminal",
                               [&] { return Cells(terminal) == expected; }));
}

// The 80x24 most terminals open with: one that carries out the program's
// request becomes 80x25 and shows the screen at once, and is given back its
// 24 rows at the end; one that does not shows the notice, with the way to
// get 25 rows, and no size is asked back.
TEST(TerminalSize, AnEightyByTwentyFourTerminalIsAskedForTheTwentyFifthRow) {
  struct Case {
    const char* terminal;
    bool grants;
  };
  for (const Case& c : {Case{"one that grants it", true}, Case{"one that does not", false}}) {
    SCOPED_TRACE(c.terminal);
    VtermTerminal::Options options = VtermTerminal::Options::OfSize(80, 24);
    options.grantsSizeRequests = c.grants;
    VtermTerminal terminal(options);
    EXPECT_TRUE(terminal.WaitUntil(
        [&] { return terminal.Output().find("\x1b[8;25;80t") != std::string::npos; }));
    if (c.grants) {
      ASSERT_EQ(ReachMainMenu(terminal), "");
      EXPECT_EQ(terminal.Rows(), 25);
      ASSERT_EQ(QuitFromMainMenu(terminal), "");
      ASSERT_TRUE(terminal.WaitForExit().has_value());
      EXPECT_EQ(terminal.Rows(), 24);
      EXPECT_EQ(terminal.Cols(), 80);
      EXPECT_EQ(terminal.TerminalProblems(), "");
    } else {
      ASSERT_TRUE(terminal.WaitForText(kSizeNotice, 5000));
      EXPECT_TRUE(terminal.WaitForText("80 x 24"));
      EXPECT_TRUE(terminal.WaitForText("To get 25 rows: resize -s 25 80"));
      terminal.Resize(80, 25);
      ASSERT_TRUE(terminal.WaitFor("the title screen", [&] { return TitleScreenShown(terminal); }));
      terminal.Signal(SIGTERM);
      ASSERT_TRUE(terminal.WaitForExit().has_value());
      EXPECT_EQ(terminal.Output().find("\x1b[8;24;80t"), std::string::npos);
    }
  }
}

// Inside tmux, which keeps its panes' sizes, nothing is asked for.
TEST(TerminalSize, InsideTmuxNoSizeIsAskedFor) {
  VtermTerminal::Options options = VtermTerminal::Options::OfSize(80, 24);
  options.environment = {"TMUX=/tmp/tmux-0/default,1,0"};
  options.grantsSizeRequests = true;
  VtermTerminal terminal(options);
  ASSERT_TRUE(terminal.WaitForText("To get 25 rows: resize -s 25 80", 5000));
  EXPECT_EQ(terminal.Output().find("\x1b[8;"), std::string::npos);
}

TEST(TerminalSize, ShrinkingAndGrowingOnTheMainMenuBringsItBackWhole) {
  VtermTerminal terminal;
  ASSERT_EQ(ReachMainMenu(terminal), "");
  std::string before = Cells(terminal);

  terminal.Resize(70, 22);
  ASSERT_TRUE(terminal.WaitForText(kSizeNotice));
  terminal.Resize(120, 30);
  ASSERT_TRUE(terminal.WaitFor("the main menu on the larger terminal",
                               [&] { return MainMenuShown(terminal); }));
  terminal.Resize(80, 25);
  EXPECT_TRUE(terminal.WaitFor("the main menu cell for cell as before",
                               [&] { return Cells(terminal) == before; }));

  // The menu still answers.
  terminal.SendKeys(xterm::kDown);
  EXPECT_TRUE(terminal.WaitUntil([&] { return terminal.CellAt(28, 9).ch == U'►'; }))
      << terminal.ScreenText();
}

}  // namespace
}  // namespace spokepad::e2e
