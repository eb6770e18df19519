// Pixel rules of the drawing operations, on a framebuffer, clipped at its edges.
// Coordinates are 64-bit so no sum of screen values can overflow.
#pragma once
#include <cstdint>

#include "platform/framebuffer.h"

namespace spokepad {

// Both end points included. The pixels do not depend on which end comes first:
// along the longer axis every pixel is set, across it the exact position is
// rounded, halves towards the far end.
void RasterLine(Framebuffer& frame, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t value);

// Every pixel of the rectangle between the corners, edges included.
void RasterFill(Framebuffer& frame, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t value);

// The outline of an ellipse about (cx, cy) where the point's parametric angle
// (cos a * xRadius, -sin a * yRadius), in degrees anticlockwise from 3 o'clock,
// lies from startAngle to endAngle. An end at or beyond a full turn past the
// start gives the whole ellipse.
void RasterEllipseArc(Framebuffer& frame, int64_t cx, int64_t cy, int startAngle, int endAngle,
                      int64_t xRadius, int64_t yRadius, uint8_t value);

}  // namespace spokepad
