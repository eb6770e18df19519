// Places on the 80x25 text screen, in its 1-based cells: a cell, a span of
// columns, a rectangle. The toolkit's operations take these rather than rows
// of bare integers, so a column cannot be passed where a row is wanted.
#pragma once
#include <algorithm>

#include "platform/cell_screen.h"

namespace spokepad {

struct ScreenPos {
  int col = 1;
  int row = 1;
  bool operator==(const ScreenPos&) const = default;
};

// The columns from left to right, both included.
struct ColumnSpan {
  int left = 1;
  int right = kScreenCols;
  int Width() const { return right - left + 1; }
};

// The cells from (left, top) to (right, bottom), edges included. A rectangle
// whose right lies left of its left (or bottom above its top) holds no cell.
struct Rect {
  int left = 1;
  int top = 1;
  int right = kScreenCols;
  int bottom = kScreenRows;

  bool operator==(const Rect&) const = default;

  bool Empty() const { return right < left || bottom < top; }
  int Width() const { return Empty() ? 0 : right - left + 1; }
  int Height() const { return Empty() ? 0 : bottom - top + 1; }
  bool Contains(ScreenPos p) const {
    return p.col >= left && p.col <= right && p.row >= top && p.row <= bottom;
  }
  // The rectangle one cell in from every edge: what a frame encloses.
  Rect Inside() const { return {left + 1, top + 1, right - 1, bottom - 1}; }
  // The part that lies on the screen; empty when none does.
  Rect OnScreen() const {
    return {std::max(left, 1), std::max(top, 1), std::min(right, kScreenCols),
            std::min(bottom, kScreenRows)};
  }
  ColumnSpan Columns() const { return {left, right}; }
};

inline constexpr Rect kWholeScreen{1, 1, kScreenCols, kScreenRows};

}  // namespace spokepad
