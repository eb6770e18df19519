// A user's walk through the program in a real terminal: title screen, main
// screen and menu, the menu help, Quit and both farewells.
#include <gtest/gtest.h>

#include "e2e/support/cell_expectations.h"
#include "e2e/support/program_steps.h"
#include "e2e/support/vterm_terminal.h"

namespace spokepad::e2e {
namespace {

constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kBrown = 6, kDarkGrey = 8, kYellow = 14,
              kWhite = 15;

// The menu help whole: its frame down to the bottom line with its prompt.
bool HelpShown(const VtermTerminal& terminal) {
  return terminal.RowText(15, 1, 50).find(" H E L P ") != std::string::npos &&
         terminal.RowText(21, 1, 50).find(" press any key ... ") != std::string::npos &&
         terminal.CellAt(50, 21).ch == U'┘';
}

TEST(ProgramWalk, TitleScreenShowsItsBoxesAndPrompt) {
  VtermTerminal terminal;
  ASSERT_TRUE(terminal.WaitFor("the title screen", [&] { return TitleScreenShown(terminal); }));
  // "press any key to continue" starts at column 40 - 25 / 2, black on blue.
  EXPECT_EQ(terminal.RowText(22, 28, 52), kTitlePrompt);
  EXPECT_TRUE(CellIs(terminal, 28, 22, U'p', kBlack, kBlue));
  // Row 1 stays black; the black frame spans rows 2 to 25, the white box 6 to 12.
  EXPECT_TRUE(CellHas(terminal, 40, 1, U' ', kBlack));
  EXPECT_TRUE(CellIs(terminal, 1, 2, U'┌', kBlack, kBlue));
  EXPECT_TRUE(CellIs(terminal, 80, 25, U'┘', kBlack, kBlue));
  EXPECT_TRUE(CellIs(terminal, 10, 6, U'┌', kWhite, kBlue));
  EXPECT_TRUE(CellIs(terminal, 70, 12, U'┘', kWhite, kBlue));
  EXPECT_TRUE(CellHas(terminal, 40, 9, U' ', kBlue));
}

TEST(ProgramWalk, MainScreenAndMenuLookAsDesigned) {
  VtermTerminal terminal;
  ASSERT_EQ(ReachMainMenu(terminal), "");

  EXPECT_EQ(terminal.RowText(24, 24, 56), kMainBanner);
  EXPECT_TRUE(CellIs(terminal, 24, 24, U'N', kYellow, kBlue));
  EXPECT_TRUE(CellHas(terminal, 1, 24, U' ', kBlue));
  EXPECT_TRUE(CellHas(terminal, 80, 23, U' ', kBlue));
  EXPECT_TRUE(CellHas(terminal, 80, 25, U' ', kBlue));
  EXPECT_EQ(terminal.RowText(1, 29, 50), kMenuHelpHint);
  EXPECT_TRUE(CellIs(terminal, 29, 1, U'P', kYellow, kBlue));
  // The medium shade fills rows 1 to 22 around the menu.
  EXPECT_TRUE(CellIs(terminal, 1, 1, U'▒', kWhite, kBlue));
  EXPECT_TRUE(CellIs(terminal, 1, 2, U'▒', kWhite, kBlue));
  EXPECT_TRUE(CellIs(terminal, 80, 22, U'▒', kWhite, kBlue));

  // The menu window: columns 22 to 57, rows 3 to 19, green.
  for (int col : {22, 40, 57}) {
    EXPECT_EQ(terminal.CellAt(col, 3).ch, U'▀') << col;
    EXPECT_EQ(terminal.CellAt(col, 3).fg, kBrown) << col;
    EXPECT_TRUE(CellIs(terminal, col, 6, U'─', kBrown, kGreen)) << col;
  }
  EXPECT_NE(terminal.RowText(4, 22, 57).find("SPOKEPAD"), std::string::npos);
  EXPECT_NE(terminal.RowText(5, 22, 57).find("Main Menu"), std::string::npos);
  EXPECT_EQ(terminal.CellAt(36, 4).fg, kWhite);
  EXPECT_TRUE(CellHas(terminal, 22, 19, U' ', kGreen));
  EXPECT_TRUE(CellHas(terminal, 57, 19, U' ', kGreen));

  // Entry n on row 7 + n from column 29; the first is highlighted, with the
  // marker beside it.
  EXPECT_EQ(terminal.RowText(8, 29, 43), "  Add Ride Data");
  EXPECT_EQ(terminal.RowText(18, 29, 34), "  Quit");
  EXPECT_EQ(terminal.RowText(15, 29, 52), "  edIt destination list ");
  EXPECT_EQ(terminal.CellAt(28, 8).ch, U'►');
  EXPECT_EQ(terminal.CellAt(28, 8).fg, kBrown);
  EXPECT_TRUE(CellIs(terminal, 31, 8, U'A', kWhite, kBlue));
  EXPECT_TRUE(CellIs(terminal, 33, 8, U'd', kWhite, kBlue));
  // Other entries black on green, the hot letter white.
  EXPECT_NE(terminal.CellAt(28, 9).ch, U'►');
  EXPECT_TRUE(CellIs(terminal, 31, 9, U'E', kWhite, kGreen));
  EXPECT_TRUE(CellIs(terminal, 32, 9, U'd', kBlack, kGreen));
  EXPECT_TRUE(CellIs(terminal, 33, 15, U'I', kWhite, kGreen));

  // The dark grey shadow: one column to the left and one row below.
  for (auto [col, row] : {std::pair{21, 4}, {21, 10}, {21, 20}, {40, 20}, {56, 20}}) {
    EXPECT_EQ(terminal.CellAt(col, row).ch, U'█') << col << "," << row;
    EXPECT_EQ(terminal.CellAt(col, row).fg, kDarkGrey) << col << "," << row;
  }
  EXPECT_TRUE(CellIs(terminal, 58, 10, U'▒', kWhite, kBlue));
}

TEST(ProgramWalk, ArrowKeysMoveTheHighlightAndF1ShowsHelpOfIt) {
  VtermTerminal terminal;
  ASSERT_EQ(ReachMainMenu(terminal), "");

  terminal.SendKeys(xterm::kDown);
  ASSERT_TRUE(terminal.WaitFor("the highlight on the second entry, the first one plain", [&] {
    return terminal.CellAt(28, 9).ch == U'►' && terminal.CellAt(28, 8).ch != U'►' &&
           CellIs(terminal, 32, 9, U'd', kWhite, kBlue) &&
           CellIs(terminal, 32, 8, U'd', kBlack, kGreen);
  }));

  terminal.PressF(1);
  ASSERT_TRUE(
      terminal.WaitFor("the help of the second entry", [&] { return HelpShown(terminal); }));
  // The help window: columns 1 to 50, rows 15 to 21, white frame on blue.
  EXPECT_TRUE(CellIs(terminal, 1, 15, U'┌', kWhite, kBlue));
  EXPECT_TRUE(CellIs(terminal, 50, 21, U'┘', kWhite, kBlue));
  EXPECT_NE(terminal.RowText(15, 1, 50).find(" H E L P "), std::string::npos);
  EXPECT_NE(terminal.RowText(17, 1, 50).find("Edit Ride Data"), std::string::npos);
  EXPECT_NE(terminal.RowText(18, 1, 50).find("use this option to edit information about"),
            std::string::npos);
  EXPECT_NE(terminal.RowText(19, 1, 50).find("a ride that has already been input"),
            std::string::npos);
  EXPECT_NE(terminal.RowText(21, 1, 50).find(" press any key ... "), std::string::npos);
  size_t heading = terminal.RowText(17, 1, 50).find("Edit");
  EXPECT_EQ(terminal.CellAt(static_cast<int>(heading) + 1, 17).fg, kYellow);

  // A key closes the help; the menu is as it was, same entry highlighted.
  terminal.SendKeys("x");
  ASSERT_TRUE(terminal.WaitFor("the menu where the help stood", [&] {
    return CellIs(terminal, 1, 15, U'▒', kWhite, kBlue) &&
           CellIs(terminal, 50, 21, U'▒', kWhite, kBlue);
  }));
  EXPECT_EQ(terminal.CellAt(28, 9).ch, U'►');
  EXPECT_EQ(terminal.RowText(15, 29, 52), "  edIt destination list ");
  EXPECT_TRUE(CellIs(terminal, 1, 15, U'▒', kWhite, kBlue));
}

TEST(ProgramWalk, QuitShowsBothFarewellsEndsWithZeroAndRestoresTheTerminal) {
  VtermTerminal terminal;
  ASSERT_EQ(ReachMainMenu(terminal), "");

  terminal.SendKeys("q");
  ASSERT_TRUE(terminal.WaitFor("the text farewell", [&] { return TextFarewellShown(terminal); }));
  EXPECT_TRUE(CellIs(terminal, 1, 1, U'▓', kWhite, kBlue));
  EXPECT_TRUE(CellIs(terminal, 80, 22, U'▓', kWhite, kBlue));
  EXPECT_TRUE(CellIs(terminal, 10, 3, U'┌', kWhite, kBlue));
  EXPECT_EQ(terminal.RowText(5, 31, 49), "Thank you for using");
  EXPECT_TRUE(CellIs(terminal, 31, 5, U'T', kYellow, kBlue));
  EXPECT_EQ(terminal.RowText(8, 36, 43), "SPOKEPAD");
  EXPECT_TRUE(CellHas(terminal, 40, 24, U' ', kBlue));

  // A key ends the text farewell early; the graphic farewell then waits for
  // a key of its own.
  terminal.SendKeys(" ");
  ASSERT_TRUE(
      terminal.WaitFor("the graphic farewell", [&] { return GraphicFarewellShown(terminal); }));
  ASSERT_TRUE(terminal.Running()) << "ended without waiting in the graphic farewell";
  terminal.SendKeys(" ");

  auto status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value()) << terminal.ScreenText();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(terminal.TerminalProblems(), "");
}

TEST(ProgramWalk, EscapeAnswersAtOnce) {
  VtermTerminal terminal;
  ASSERT_EQ(ReachMainMenu(terminal), "");
  terminal.PressF(1);
  ASSERT_TRUE(terminal.WaitFor("the help", [&] { return HelpShown(terminal); }));
  // The help waits twenty seconds for a key; Escape alone must count as one,
  // well inside that wait. How soon it counts (the decoder's short delay, not
  // a terminal's usual second) is checked on a virtual clock in the decoder's
  // own tests, where a loaded machine cannot make it flaky.
  terminal.SendKeys(xterm::kEscape);
  EXPECT_TRUE(terminal.WaitForTextGone(" H E L P ", 10000));
}

TEST(ProgramWalk, ClickOnAMenuEntryChoosesIt) {
  VtermTerminal terminal;
  ASSERT_EQ(ReachMainMenu(terminal), "");
  ASSERT_NE(terminal.MouseMode(), 0) << "the program asked for no mouse reports";
  terminal.Click(32, 18);  // "  Quit"
  EXPECT_TRUE(terminal.WaitForText("Thank you for using"));
}

}  // namespace
}  // namespace spokepad::e2e
