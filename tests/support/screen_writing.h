// Ways for a test to set up the text screen that the program itself has no
// use for: a row of text put straight into the cells, the console's text
// colours set in one go, and a frame drawn all round in one character.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/cell_screen.h"
#include "platform/pc_glyph.h"
#include "toolkit/colour_pair.h"
#include "toolkit/frame_style.h"
#include "toolkit/toolkit_context.h"

namespace spokepad::test {

// Writes PC text starting at (col, row), clipped at the right edge.
inline void PutText(CellScreen& screen, int col, int row, std::string_view pcText, uint8_t fg,
                    uint8_t bg) {
  for (unsigned char ch : pcText) {
    screen.Put(col, row, ch, fg, bg);
    ++col;
    if (col > kScreenCols) break;
  }
}

inline void SetTextColours(ToolkitContext& ctx, ColourPair colours) {
  ctx.screen.textFg = colours.fg;
  ctx.screen.textBg = colours.bg;
}

// A frame drawn all round in one character; the styles keep their codes
// (0 to 4), so that character must be none of them.
constexpr FrameStyle FrameOf(PcGlyph glyph) {
  return static_cast<FrameStyle>(glyph);
}

}  // namespace spokepad::test
