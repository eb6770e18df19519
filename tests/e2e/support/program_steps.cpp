/*
 * Walks the program from screen to screen: each step sends a key, then waits until a predicate
 * finds the next screen whole before it sends more. The predicates compare fixed positions on an
 * 80 by 25 screen, so they fail at other sizes. The steps build on each other: ReachMainMenu comes
 * first, and the other two start from the menu it leaves.
 */
#include "e2e/support/program_steps.h"

#include "e2e/support/picture_cells.h"

namespace spokepad::e2e {

namespace {

constexpr int kBrown = 6, kLightGreen = 10;

// Compares colours and attributes but not the character, so two blank cells can be told apart by
// how they were painted.
bool SameLook(const ShownCell& a, const ShownCell& b) {
  return a.fg == b.fg && a.bg == b.bg && a.reverse == b.reverse && a.bold == b.bold;
}

// Turns a wait's result into the steps' convention, where an empty string means success.
std::string Failure(const ::testing::AssertionResult& result) {
  return result ? std::string() : std::string(result.message());
}

}  // namespace

// Characters only, so that terminals with fewer colours are recognised too.
bool TitleScreenShown(const VtermTerminal& terminal) {
  // The column range must be as long as the text: 28 to 52 is 25 cells, the length of the prompt.
  return terminal.RowText(22, 28, 52) == kTitlePrompt && terminal.CellAt(1, 2).ch == U'┌' &&
         terminal.CellAt(70, 12).ch == U'┘' && terminal.CellAt(80, 25).ch == U'┘';
}

bool MainMenuShown(const VtermTerminal& terminal) {
  return terminal.RowText(1, 29, 50) == kMenuHelpHint && terminal.CellAt(28, 8).ch == U'►' &&
         terminal.RowText(8, 31, 43) == "Add Ride Data" &&
         terminal.RowText(18, 29, 34) == "  Quit" && terminal.CellAt(56, 20).ch != U'▒' &&
         terminal.CellAt(80, 22).ch == U'▒' && terminal.RowText(24, 24, 56) == kMainBanner &&
         // The blank last row is drawn last: in the look of the blank row
         // above the banner, whatever colours the terminal has.
         SameLook(terminal.CellAt(80, 25), terminal.CellAt(1, 23));
}

bool TextFarewellShown(const VtermTerminal& terminal) {
  return terminal.RowText(5, 31, 49) == "Thank you for using" &&
         terminal.RowText(8, 36, 43) == "SPOKEPAD" && terminal.CellAt(1, 1).ch == U'▓' &&
         terminal.CellAt(80, 22).ch == U'▓';
}

bool GraphicFarewellShown(const VtermTerminal& terminal) {
  if (!PictureShownWhole(terminal)) return false;
  const std::vector<int> colours = ColoursShown(terminal);
  // Both indexes are in range, as ColoursShown returns sixteen counts.
  return colours[kBrown] > 0 && colours[kLightGreen] > 0;
}

std::string ReachMainMenu(VtermTerminal& terminal) {
  if (auto title = terminal.WaitFor("the title screen", [&] { return TitleScreenShown(terminal); });
      !title) {
    return Failure(title);
  }
  terminal.SendKeys(" ");
  return Failure(terminal.WaitFor("the main menu after the title screen",
                                  [&] { return MainMenuShown(terminal); }));
}

std::string ShowFirstChartOfTheYear(VtermTerminal& terminal) {
  terminal.SendKeys("g");
  if (auto bikes = terminal.WaitForText("All Bikes"); !bikes) return Failure(bikes);
  terminal.SendKeys(xterm::kEnter);
  if (auto time = terminal.WaitForText("Choose time for report"); !time) return Failure(time);
  terminal.SendKeys("y");
  terminal.SendKeys(xterm::kEnter);
  return Failure(terminal.WaitFor(
      "the first chart drawn whole", [&] { return PictureShownWhole(terminal); }, 5000));
}

std::string QuitFromMainMenu(VtermTerminal& terminal) {
  terminal.SendKeys("q");
  if (auto shown = terminal.WaitFor("the text farewell after q",
                                    [&] { return TextFarewellShown(terminal); });
      !shown) {
    return Failure(shown);
  }
  terminal.SendKeys(" ");
  // The graphic farewell waits for a key of its own.
  if (auto shown = terminal.WaitFor("the graphic farewell after a key",
                                    [&] { return GraphicFarewellShown(terminal); });
      !shown) {
    return Failure(shown);
  }
  // The picture stays on the emulated screen after the program has gone, so the screen alone does
  // not prove that it waits for a key.
  if (!terminal.Running()) return "the program ended without waiting in the graphic farewell";
  // Returns straight after this key; a caller that needs the exit status has to wait for it.
  terminal.SendKeys(" ");
  return {};
}

}  // namespace spokepad::e2e
