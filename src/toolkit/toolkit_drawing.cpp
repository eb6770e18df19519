// Boxes, frames, centred text and the console's cursor writes.
#include <algorithm>

#include "toolkit/toolkit.h"

namespace spokepad {

namespace {

struct FrameChars {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

FrameChars FrameCharsOf(int style) {
  switch (style) {
    case 0:
      return {' ', ' ', ' ', ' ', ' ', ' '};
    case 1:
      return {218, 191, 192, 217, 196, 179};
    case 2:
      return {201, 187, 200, 188, 205, 186};
    case 3:  // double sides, single top and bottom
      return {214, 183, 211, 189, 196, 186};
    case 4:  // single sides, double top and bottom
      return {213, 184, 212, 190, 205, 179};
    default: {
      auto ch = static_cast<uint8_t>(style);
      return {ch, ch, ch, ch, ch, ch};
    }
  }
}

uint8_t Colour(int c) {
  return static_cast<uint8_t>(c & 0x0f);
}

}  // namespace

void FillArea(ToolkitContext& ctx, int left, int top, int right, int bottom, int fg, int bg,
              int ch) {
  right = std::min(right, kScreenCols);
  bottom = std::min(bottom, kScreenRows);
  for (int row = std::max(top, 1); row <= bottom; ++row)
    for (int col = std::max(left, 1); col <= right; ++col)
      ctx.screen.Put(col, row, static_cast<uint8_t>(ch), Colour(fg), Colour(bg));
}

void ClearArea(ToolkitContext& ctx, int left, int top, int right, int bottom, int fg, int bg) {
  FillArea(ctx, left, top, std::min(right, kScreenCols), bottom, fg, bg, ' ');
}

void DrawFrame(ToolkitContext& ctx, int left, int top, int right, int bottom, int fg, int bg,
               int style) {
  FrameChars f = FrameCharsOf(style);
  uint8_t cf = Colour(fg), cb = Colour(bg);
  CellScreen& s = ctx.screen;
  for (int col = left + 1; col < right; ++col) {
    s.Put(col, top, f.horizontal, cf, cb);
    s.Put(col, bottom, f.horizontal, cf, cb);
  }
  for (int row = top + 1; row < bottom; ++row) {
    s.Put(left, row, f.vertical, cf, cb);
    s.Put(right, row, f.vertical, cf, cb);
  }
  s.Put(left, top, f.topLeft, cf, cb);
  s.Put(right, top, f.topRight, cf, cb);
  s.Put(left, bottom, f.bottomLeft, cf, cb);
  s.Put(right, bottom, f.bottomRight, cf, cb);
}

void ClearFramedArea(ToolkitContext& ctx, int left, int top, int right, int bottom, int fg, int bg,
                     int style) {
  ClearArea(ctx, left + 1, top + 1, right - 1, bottom - 1, fg, bg);
  DrawFrame(ctx, left, top, right, bottom, fg, bg, style);
}

void DrawFilledBox(ToolkitContext& ctx, int left, int top, int right, int bottom, int fg, int bg,
                   int style) {
  ClearFramedArea(ctx, left, top, right, bottom, fg, bg, style);
}

void WriteAt(ToolkitContext& ctx, int col, int row, int fg, int bg, std::string_view text) {
  for (unsigned char ch : text) {
    ctx.screen.Put(col, row, ch, Colour(fg), Colour(bg));
    ++col;
  }
}

void WriteCentered(ToolkitContext& ctx, int row, int fg, int bg, std::string_view text) {
  // A text wider than the screen (a report line of huge values from a file
  // written elsewhere) starts at column 1 and is cut at the right edge, so
  // that its beginning stays readable.
  WriteAt(ctx, std::max(1, 40 - static_cast<int>(text.size()) / 2), row, fg, bg, text);
}

void WriteCenteredBetween(ToolkitContext& ctx, int left, int right, int row, int fg, int bg,
                          std::string_view text) {
  int span = right - left + 1;
  int col = left + std::max(0, (span - static_cast<int>(text.size())) / 2);
  WriteAt(ctx, col, row, fg, bg, text);
}

void MoveCursor(ToolkitContext& ctx, int col, int row) {
  ctx.screen.cursor.col = std::clamp(col, 1, kScreenCols);
  ctx.screen.cursor.row = std::clamp(row, 1, kScreenRows);
}

void SetTextColours(ToolkitContext& ctx, int fg, int bg) {
  ctx.screen.textFg = Colour(fg);
  ctx.screen.textBg = Colour(bg);
}

void SetTextBackground(ToolkitContext& ctx, int bg) {
  ctx.screen.textBg = Colour(bg);
}

void ConsoleWrite(ToolkitContext& ctx, std::string_view text) {
  CursorState& cur = ctx.screen.cursor;
  for (unsigned char ch : text) {
    ctx.screen.Put(cur.col, cur.row, ch, ctx.screen.textFg, ctx.screen.textBg);
    if (cur.col < kScreenCols) {
      ++cur.col;
    } else if (cur.row < kScreenRows) {
      cur.col = 1;
      ++cur.row;
    }
  }
}

void ClearScreen(ToolkitContext& ctx) {
  ClearArea(ctx, 1, 1, kScreenCols, kScreenRows, ctx.screen.textFg, ctx.screen.textBg);
  MoveCursor(ctx, 1, 1);
}

}  // namespace spokepad
