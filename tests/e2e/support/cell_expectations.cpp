/*
 * Both checks share one comparison: it reads the cell from the emulated terminal and, on a
 * mismatch, builds a message from the cell found, the cell wanted and the text of the whole row.
 */
#include "e2e/support/cell_expectations.h"

#include "support/utf8_of.h"

namespace spokepad::e2e {
namespace {

::testing::AssertionResult Compare(const VtermTerminal& terminal, int col, int row, char32_t ch,
                                   int fg, int bg, bool checkFg) {
  ShownCell cell = terminal.CellAt(col, row);
  if (cell.ch == ch && (!checkFg || cell.fg == fg) && cell.bg == bg) {
    return ::testing::AssertionSuccess();
  }
  auto failure = ::testing::AssertionFailure();
  failure << "cell (" << col << "," << row << ") is '" << test::Utf8Of(cell.ch) << "' " << cell.fg
          << " on " << cell.bg << ", expected '" << test::Utf8Of(ch) << "' ";
  if (checkFg) failure << fg;
  failure << " on " << bg << "\nrow " << row << ": " << terminal.RowText(row);
  return failure;
}

}  // namespace

::testing::AssertionResult CellIs(const VtermTerminal& terminal, int col, int row, char32_t ch,
                                  int fg, int bg) {
  return Compare(terminal, col, row, ch, fg, bg, true);
}

::testing::AssertionResult CellHas(const VtermTerminal& terminal, int col, int row, char32_t ch,
                                   int bg) {
  // The 0 only fills the foreground's place: with checkFg false it is neither compared nor printed
  // among the expected values.
  return Compare(terminal, col, row, ch, 0, bg, false);
}

}  // namespace spokepad::e2e
