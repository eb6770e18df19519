// The symbol form of a picture, as a grid of terminal cells: each cell of
// the picture a block glyph over its 2x2 sub-cells in two PC colours, and
// every text shown as characters on the cells it covers, since glyphs of
// eight pixels cannot be told apart as blocks and a stroked title at a few
// cells high cannot be read either (titles in bold).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"
#include "terminal/picture_layout.h"

namespace spokepad {

// Sub-cells of a cell, as the bits of a block glyph's mask.
namespace quadrant {
inline constexpr uint8_t kUpperLeft = 1;
inline constexpr uint8_t kUpperRight = 2;
inline constexpr uint8_t kLowerLeft = 4;
inline constexpr uint8_t kLowerRight = 8;
}  // namespace quadrant

struct SymbolCell {
  uint8_t mask = 0;  // sub-cells in the foreground colour
  uint8_t fg = 0;    // PC colours
  uint8_t bg = 0;
  char32_t text = 0;  // a character of a text, shown in fg on bg; 0 for a block
  bool bold = false;  // the character of a title (a stroked text)
  bool operator==(const SymbolCell&) const = default;
};

struct SymbolPicture {
  int cols = 0;  // the whole area: cells around the picture are black
  int rows = 0;
  PictureLayout picture;          // the cells the picture itself covers
  std::vector<SymbolCell> cells;  // row-major, cols * rows

  const SymbolCell& At(int col, int row) const {
    return cells[static_cast<size_t>(row) * cols + col];
  }
};

// One sub-cell of the picture: the colour it shows, and whether that colour
// came from a line one pixel thin (which wins over a fill when a cell can
// show only two colours).
struct SubCell {
  uint8_t colour = 0;
  bool thin = false;
};

// Each sub-cell takes the colour of the thin lines crossing it (the one with
// most pixels there) or else the commonest colour other than black, so a
// one-pixel line across a filled area stays visible. Pixels where `ignore`
// is set (texts shown as characters) count as black.
std::vector<SubCell> ReduceKeepingThinLines(const Framebuffer& frame,
                                            const std::vector<bool>& ignore, int subCols,
                                            int subRows);

// Two colours out of a cell's four sub-cells (upper left, upper right,
// lower left, lower right): thin lines first, then the commoner colour.
SymbolCell CellOfSubCells(const SubCell (&sub)[4]);

// The picture as large as the area allows with its 4:3 shape, made a little
// smaller when that is what it takes for the texts to fit the area, and the
// whole centred. Where two texts would share a cell the later one is left
// out, as is one that would not fit whole.
SymbolPicture BuildSymbolPicture(const Framebuffer& frame, const PictureArea& area);

}  // namespace spokepad
