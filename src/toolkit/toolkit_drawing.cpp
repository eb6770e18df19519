// Boxes, frames, centred text and the console's cursor writes.
#include <algorithm>

#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

// FrameCharsOf fills these by position, so the order of the members must match its braced lists or
// corners and edges trade places.
struct FrameChars {
  PcGlyph topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

FrameChars FrameCharsOf(FrameStyle style) {
  using enum PcGlyph;
  switch (style) {
    case FrameStyle::kBlank:
      return {kSpace, kSpace, kSpace, kSpace, kSpace, kSpace};
    case FrameStyle::kSingle:
      return {kLightDownRight, kLightDownLeft,   kLightUpRight,
              kLightUpLeft,    kLightHorizontal, kLightVertical};
    case FrameStyle::kDouble:
      return {kDoubleDownRight, kDoubleDownLeft,   kDoubleUpRight,
              kDoubleUpLeft,    kDoubleHorizontal, kDoubleVertical};
    case FrameStyle::kDoubleSides:
      return {kDownDoubleRightSingle, kDownDoubleLeftSingle, kUpDoubleRightSingle,
              kUpDoubleLeftSingle,    kLightHorizontal,      kDoubleVertical};
    case FrameStyle::kDoubleTopBottom:
      return {kDownSingleRightDouble, kDownSingleLeftDouble, kUpSingleRightDouble,
              kUpSingleLeftDouble,    kDoubleHorizontal,     kLightVertical};
  }
  // Any other style is a frame drawn in that one character.
  auto ch = static_cast<PcGlyph>(style);
  return {ch, ch, ch, ch, ch, ch};
}

void Put(CellScreen& screen, ScreenPos at, PcGlyph glyph, ColourPair colours) {
  screen.Put(at.col, at.row, CodeOf(glyph), colours.fg, colours.bg);
}

}  // namespace

void FillArea(ToolkitContext& ctx, Rect area, ColourPair colours, PcGlyph glyph) {
  // Clipping first keeps the loops on the screen: columns 75 to 90 become 75 to 80. An empty
  // rectangle, or one wholly off the screen, leaves a first row or column past its last, and
  // nothing is drawn.
  const Rect shown = area.OnScreen();
  for (int row = shown.top; row <= shown.bottom; ++row)
    for (int col = shown.left; col <= shown.right; ++col)
      Put(ctx.screen, {col, row}, glyph, colours);
}

void ClearArea(ToolkitContext& ctx, Rect area, ColourPair colours) {
  FillArea(ctx, area, colours, PcGlyph::kSpace);
}

// The edges stop one cell short of the corners, which are put last. In a box one row high the
// bottom corners overwrite the top ones, and in one a single column wide the right corners
// overwrite the left. Nothing is clipped here; each cell goes to the screen's Put as it is.
void DrawFrame(ToolkitContext& ctx, Rect box, ColourPair colours, FrameStyle style) {
  const FrameChars f = FrameCharsOf(style);
  CellScreen& s = ctx.screen;
  for (int col = box.left + 1; col < box.right; ++col) {
    Put(s, {col, box.top}, f.horizontal, colours);
    Put(s, {col, box.bottom}, f.horizontal, colours);
  }
  for (int row = box.top + 1; row < box.bottom; ++row) {
    Put(s, {box.left, row}, f.vertical, colours);
    Put(s, {box.right, row}, f.vertical, colours);
  }
  Put(s, {box.left, box.top}, f.topLeft, colours);
  Put(s, {box.right, box.top}, f.topRight, colours);
  Put(s, {box.left, box.bottom}, f.bottomLeft, colours);
  Put(s, {box.right, box.bottom}, f.bottomRight, colours);
}

void ClearFramedArea(ToolkitContext& ctx, Rect box, ColourPair colours, FrameStyle style) {
  // A box narrower or lower than three cells has an empty inside: columns 10 to 11 give 11 to 10,
  // so only the frame is drawn.
  ClearArea(ctx, box.Inside(), colours);
  DrawFrame(ctx, box, colours, style);
}

void DrawFilledBox(ToolkitContext& ctx, Rect box, ColourPair colours, FrameStyle style) {
  ClearFramedArea(ctx, box, colours, style);
}

void WriteAt(ToolkitContext& ctx, ScreenPos at, ColourPair colours, std::string_view text) {
  // Taken as unsigned char so that PC codes from 128 up do not turn negative where char is signed.
  for (unsigned char ch : text) {
    ctx.screen.Put(at.col, at.row, ch, colours.fg, colours.bg);
    ++at.col;
  }
}

// Ten characters start at 40 - 5 = 35 and end at 44. The length is made an int before the
// subtraction, since an unsigned result would wrap to a huge column instead of going below 1.
void WriteCentered(ToolkitContext& ctx, int row, ColourPair colours, std::string_view text) {
  // A text wider than the screen (a report line of huge values from a file
  // written elsewhere) starts at column 1 and is cut at the right edge, so
  // that its beginning stays readable.
  WriteAt(ctx, {std::max(1, 40 - static_cast<int>(text.size()) / 2), row}, colours, text);
}

void WriteCenteredBetween(ToolkitContext& ctx, ColumnSpan span, int row, ColourPair colours,
                          std::string_view text) {
  // In columns 11 to 30, five characters leave 15 spare, so the text starts at 11 + 7 = 18. A text
  // wider than the span starts at its left column and runs on past its right one.
  int col = span.left + std::max(0, (span.Width() - static_cast<int>(text.size())) / 2);
  WriteAt(ctx, {col, row}, colours, text);
}

// Clamping keeps the cursor on a real cell, which ConsoleWrite relies on when it steps from there.
void MoveCursor(ToolkitContext& ctx, ScreenPos at) {
  ctx.screen.cursor.col = std::clamp(at.col, 1, kScreenCols);
  ctx.screen.cursor.row = std::clamp(at.row, 1, kScreenRows);
}

// Affects later ConsoleWrite and ClearScreen calls; cells already drawn keep their background.
void SetTextBackground(ToolkitContext& ctx, pc_colour::PcColour bg) {
  ctx.screen.textBg = bg;
}

void ConsoleWrite(ToolkitContext& ctx, std::string_view text) {
  CursorState& cur = ctx.screen.cursor;
  for (unsigned char ch : text) {
    ctx.screen.Put(cur.col, cur.row, ch, ctx.screen.textFg, ctx.screen.textBg);
    // After column 80 the cursor goes to column 1 of the next row. In the last cell of the last
    // row it stays put: nothing scrolls, and further characters overwrite that cell.
    if (cur.col < kScreenCols) {
      ++cur.col;
    } else if (cur.row < kScreenRows) {
      cur.col = 1;
      ++cur.row;
    }
  }
}

void ClearScreen(ToolkitContext& ctx) {
  ClearArea(ctx, kWholeScreen,
            {pc_colour::PcColourOf(ctx.screen.textFg), pc_colour::PcColourOf(ctx.screen.textBg)});
  MoveCursor(ctx, {1, 1});
}

}  // namespace spokepad
