/*
 * Judges a picture from the emulator's cells alone, read one by one in 1-based columns and rows,
 * with colours as PC numbers 0 to 15. Nothing here waits or changes the terminal, so callers poll
 * these functions until the screen fits.
 */
#include "e2e/support/picture_cells.h"

#include <algorithm>

namespace spokepad::e2e {

bool IsBlock(char32_t ch) {
  return ch >= U'\u2580' && ch <= U'\u259F';
}

std::vector<int> ColoursShown(const VtermTerminal& terminal) {
  std::vector<int> counts(16, 0);
  for (int row = 1; row <= terminal.Rows(); ++row) {
    for (int col = 1; col <= terminal.Cols(); ++col) {
      ShownCell c = terminal.CellAt(col, row);
      int fg = c.reverse ? c.bg : c.fg;
      int bg = c.reverse ? c.fg : c.bg;
      // A colour of -1 is none of the sixteen and must not become an index. A half block in 6 on 0
      // adds one to both counts.
      if (c.ch != U' ' && fg >= 0) ++counts[static_cast<size_t>(fg)];
      if (bg >= 0) ++counts[static_cast<size_t>(bg)];
    }
  }
  return counts;
}

int RightmostInk(const VtermTerminal& terminal) {
  int right = 0;
  for (int row = 1; row <= terminal.Rows(); ++row) {
    for (int col = 1; col <= terminal.Cols(); ++col) {
      ShownCell c = terminal.CellAt(col, row);
      if (IsBlock(c.ch) || (c.bg > 0 && !c.reverse) || (c.reverse && c.fg > 0))
        right = std::max(right, col);
    }
  }
  return right;
}

bool PictureShownWhole(const VtermTerminal& terminal) {
  bool ink = false;
  for (int row = 1; row <= terminal.Rows(); ++row) {
    for (int col = 1; col <= terminal.Cols(); ++col) {
      const char32_t ch = terminal.CellAt(col, row).ch;
      if (ch == U'▒' || ch == U'▓') return false;  // a text screen's shading
      if (IsBlock(ch)) ink = true;
    }
  }
  if (!ink) return false;
  for (int col = 1; col <= terminal.Cols(); ++col) {
    if (IsBlock(terminal.CellAt(col, terminal.Rows()).ch)) return false;
  }
  // On 25 rows and 80 columns this asks for row 24 and a column from 41 on.
  return terminal.CursorRow() == terminal.Rows() - 1 &&
         terminal.CursorCol() > terminal.Cols() / 2 && terminal.PenHasDefaultColours();
}

}  // namespace spokepad::e2e
