/*
 * Copies one row's character codes, clipping the columns because At checks no range; an off-screen
 * row gives empty text.
 */
#include "platform/cell_screen.h"

namespace spokepad {

std::string CellScreen::RowText(int row, int fromCol, int toCol) const {
  std::string text;
  if (row < 1 || row > kScreenRows) return text;
  for (int col = fromCol < 1 ? 1 : fromCol; col <= toCol && col <= kScreenCols; ++col) {
    text.push_back(static_cast<char>(At(col, row).ch));
  }
  return text;
}

}  // namespace spokepad
