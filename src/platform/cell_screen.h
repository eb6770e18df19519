// The in-memory 80x25 text screen: the toolkit writes here, like direct video
// writes on the PC, and the console device shows it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc_colour_names.h"

namespace spokepad {

inline constexpr int kScreenCols = 80;
inline constexpr int kScreenRows = 25;

// One character cell: a PC character code and its colours (0-15 each).
struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

struct CursorState {
  int col = 1;  // 1-based
  int row = 1;
  bool visible = true;
  bool operator==(const CursorState&) const = default;
};

class CellScreen {
 public:
  CellScreen() { cells_.fill(Cell{}); }

  static bool InRange(int col, int row) {
    return col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
  }
  // Cells are addressed 1-based; writes outside the screen are dropped.
  const Cell& At(int col, int row) const { return cells_[Index(col, row)]; }
  void Put(int col, int row, uint8_t ch, uint8_t fg, uint8_t bg) {
    if (InRange(col, row)) cells_[Index(col, row)] = Cell{ch, fg, bg};
  }
  void PutCell(int col, int row, Cell cell) {
    if (InRange(col, row)) cells_[Index(col, row)] = cell;
  }
  // The PC characters of one row (80 bytes), or of columns from..to.
  std::string RowText(int row) const { return RowText(row, 1, kScreenCols); }
  std::string RowText(int row, int fromCol, int toCol) const;

  CursorState cursor;
  // The console's current text colours, used by console writes and ClearScreen.
  uint8_t textFg = pc_colour::kLightGray;
  uint8_t textBg = pc_colour::kBlack;

  bool operator==(const CellScreen&) const = default;

 private:
  static int Index(int col, int row) { return (row - 1) * kScreenCols + (col - 1); }
  std::array<Cell, static_cast<size_t>(kScreenCols) * kScreenRows> cells_;
};

}  // namespace spokepad
