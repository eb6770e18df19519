// Lines, depth bars and elliptic arcs in the current drawing colour.
#include <algorithm>

#include "graphics/graphics.h"
#include "graphics/pixel_value.h"
#include "graphics/raster.h"

namespace spokepad {

void MovePenTo(GraphicsContext& ctx, Point to) {
  ctx.graphics.penX = to.x;
  ctx.graphics.penY = to.y;
}

void DrawLineTo(GraphicsContext& ctx, Point to) {
  GraphicsLibrary& g = ctx.graphics;
  RasterLine(g.frame, {g.penX, g.penY}, {to.x, to.y}, PixelValue(g, g.drawColour));
  g.penX = to.x;
  g.penY = to.y;
}

void DrawLine(GraphicsContext& ctx, Point from, Point to) {
  GraphicsLibrary& g = ctx.graphics;
  RasterLine(g.frame, {from.x, from.y}, {to.x, to.y}, PixelValue(g, g.drawColour));
}

void DrawDepthBar(GraphicsContext& ctx, Point corner, Point oppositeCorner, int depth, BarTop top) {
  GraphicsLibrary& g = ctx.graphics;
  const int64_t left = std::min(corner.x, oppositeCorner.x);
  const int64_t right = std::max(corner.x, oppositeCorner.x);
  const int64_t high = std::min(corner.y, oppositeCorner.y);
  const int64_t low = std::max(corner.y, oppositeCorner.y);
  const int64_t d = depth;
  const uint8_t line = PixelValue(g, g.drawColour);

  // The outline covers the face's edge pixels, so only the inside is filled.
  // Lines that would set pixels another line of the bar sets anyway (a face
  // one pixel wide or high has edges that coincide) are drawn once: a bar
  // chart of many rides is made of such bars.
  if (right - left >= 2 && low - high >= 2) {
    RasterFill(g.frame, {left + 1, high + 1}, {right - 1, low - 1}, PixelValue(g, g.fillColour));
  }
  const bool oneColumn = left == right;
  const bool oneRow = high == low;
  if (oneColumn || oneRow) {
    RasterLine(g.frame, {left, high}, {right, low}, line);
  } else {
    RasterLine(g.frame, {left, high}, {right, high}, line);
    RasterLine(g.frame, {right, low}, {left, low}, line);
    RasterLine(g.frame, {right, high}, {right, low}, line);
    RasterLine(g.frame, {left, low}, {left, high}, line);
  }
  if (d == 0) return;
  // The side: back from the face's right edge, up and to the right.
  RasterLine(g.frame, {right, low}, {right + d, low - d}, line);
  if (!oneRow) {
    RasterLine(g.frame, {right + d, low - d}, {right + d, high - d}, line);
    RasterLine(g.frame, {right, high}, {right + d, high - d}, line);
  }
  // The top, from the left edge; a face of one column has it in its side.
  if (top == BarTop::kWith && !oneColumn) {
    RasterLine(g.frame, {left, high}, {left + d, high - d}, line);
    RasterLine(g.frame, {left + d, high - d}, {right + d, high - d}, line);
  }
}

void DrawEllipseArc(GraphicsContext& ctx, Point centre, ArcAngles angles, Radii radii) {
  GraphicsLibrary& g = ctx.graphics;
  RasterEllipseArc(g.frame, {centre.x, centre.y}, angles, {radii.x, radii.y},
                   PixelValue(g, g.drawColour));
}

}  // namespace spokepad
